/*
 * Prepares small reports and checks where their texts and lines land on the pages. Each test sets
 * up bands, elements and usually some rows, directly or through PaymentListing, calls prepare()
 * and reads the result by page, text and rectangle; one looks at paper sizes alone. Rectangles are
 * in millimetres from the corner of the paper, so expected positions include the margin, even
 * where the report is designed in screen pixels. A Report can be changed and prepared again, and
 * several tests do so to compare two settings of the same report.
 */
#include "report_fixture.h"

#include "platform/report/text_metrics.h"

#include <gtest/gtest.h>

namespace {

const QDateTime kIssued(QDate(2026, 12, 14), QTime(9, 30, 0));

TEST(ReportLayout, groupSumsStartAgainForEachSupplierAndTheSummaryHoldsTheTotal)
{
    // The page footer prints the time of issue, so the clock has to be held before prepare() for
    // the whole list of texts to be comparable.
    rtl::FixedClock clock(kIssued);
    PaymentListing l;
    l.add(10, "ALFA LTDA", "000101", "100.10");
    l.add(10, "ALFA LTDA", "000102", "1200.00");
    l.add(20, "BETA SA", "000103", "0.55");
    l.add(10, "ALFA LTDA", "000104", "3.00");   // not next to its group: a group of its own
    const PreparedReport prepared = l.report.prepare();
    ASSERT_EQ(prepared.pageCount(), 1);
    // The order is that of the bands down the page: title and column heads, then for each group
    // its header, rows and footer with the sum, then the summary and the page footer. 100.10 +
    // 1200.00 gives 1.300,10 for the first ALFA group; the later 3.00 stays out of it, and 1300.10
    // + 0.55 + 3.00 gives 1.303,65.
    const QStringList expected = {
        "Relação Cheques Emitidos", "Cheque", "Valor",
        "ALFA LTDA", "000101", "100,10", "000102", "1.200,00", "ALFA LTDA", "1.300,10",
        "BETA SA", "000103", "0,55", "BETA SA", "0,55",
        "ALFA LTDA", "000104", "3,00", "ALFA LTDA", "3,00",
        "1.303,65",
        "Emissão: 14/12/2026 09:30:00", "Página: 1", "de 1"};
    EXPECT_EQ(prepared.pageTexts(0), expected);
}

TEST(ReportLayout, recordsGoOnTheNextPageWithHeadersFootersAndPageCount)
{
    PaymentListing l;
    // With the group's header and footer off, only detail rows fill the body, so the page a record
    // lands on follows from its number alone.
    l.report.bands(BandType::GroupHeader)[0]->enabled = false;
    l.footerOfGroup->enabled = false;
    for (int i = 1; i <= 60; ++i)
        l.add(1, "ALFA", QString("DOC%1").arg(i), "1");
    const PreparedReport prepared = l.report.prepare();
    // 297 mm less 2 x 10 of margins, 20 of header, 6 of column header and 10 of footer:
    // 241 mm of body, 48 rows of 5 mm.
    ASSERT_EQ(prepared.pageCount(), 2);
    for (int page = 0; page < 2; ++page) {
        const QStringList texts = prepared.pageTexts(page);
        EXPECT_EQ(texts.count("Relação Cheques Emitidos"), 1) << page;
        EXPECT_EQ(texts.count("Cheque"), 1) << page;
        EXPECT_TRUE(texts.contains(QString("Página: %1").arg(page + 1))) << page;
        // The first page already shows the final count, which is not known until the last page is
        // laid out, so this text cannot be settled while page 1 is being filled.
        EXPECT_TRUE(texts.contains("de 2")) << page;
    }
    EXPECT_TRUE(prepared.pageTexts(0).contains("DOC48"));
    EXPECT_FALSE(prepared.pageTexts(0).contains("DOC49"));
    EXPECT_TRUE(prepared.pageTexts(1).contains("DOC49"));
    // The summary follows the last record: 60 amounts of 1. The first page took 48 rows, so 12 are
    // left for this one.
    EXPECT_TRUE(prepared.pageTexts(1).contains("60,00"));
    // The first record under the headers of the second page, the footer at the bottom.
    EXPECT_NEAR(textItem(prepared, 1, "DOC49")->rect.top(), 10 + 20 + 6, 0.01);
    // The 12 rows end far above it, yet the footer keeps its place over the bottom margin: the
    // band starts at 297 - 10 - 10 = 277 and the text lies 2 mm inside it.
    EXPECT_NEAR(textItem(prepared, 1, "Página: 2")->rect.top(), 297 - 10 - 10 + 2, 0.01);
}

TEST(ReportLayout, headerOnFirstPageAndFooterOnLastPageCanBeLeftOut)
{
    PaymentListing l;
    l.report.pageHeaderOnFirstPage = false;
    l.report.pageFooterOnLastPage = false;
    // A new supplier number for each record opens a new group each time, so group bands take room
    // as well. The exact number of pages is left open and the last one is found from pageCount().
    for (int i = 1; i <= 60; ++i)
        l.add(i, "F", QString("DOC%1").arg(i), "1");
    const PreparedReport prepared = l.report.prepare();
    // With a single page, both settings would act on the same page and the checks below would
    // contradict each other.
    ASSERT_GE(prepared.pageCount(), 2);
    const int last = prepared.pageCount() - 1;
    EXPECT_FALSE(prepared.pageTexts(0).contains("Relação Cheques Emitidos"));
    EXPECT_TRUE(prepared.pageTexts(0).contains("Página: 1"));
    EXPECT_TRUE(prepared.pageTexts(last).contains("Relação Cheques Emitidos"));
    EXPECT_FALSE(prepared.pageTexts(last).contains(QString("Página: %1").arg(last + 1)));
}

TEST(ReportLayout, aStretchingMemoGrowsItsBandAndPushesTheNextBandDown)
{
    MemoryDataSource data({"CHAVE", "OBSERVACAO"});
    const QString longText = QString("Título já está liquidado! ").repeated(30);
    data.appendRow({1, longText});
    data.appendRow({2, "Curta"});
    Report r;
    r.setDataSource(&data);
    Band *detail = r.addBand(BandType::Detail, "Detalhe", 6);
    detail->add<DataField>("Chave", 0, 1, 20, 4)->fieldName = "CHAVE";
    auto *memo = detail->add<Memo>("Observacao", 30, 1, 80, 4);
    memo->fieldName = "OBSERVACAO";
    memo->stretch = true;
    const PreparedReport prepared = r.prepare();
    ASSERT_EQ(prepared.pageCount(), 1);
    const QList<PageItem> texts = textsOf(prepared, 0);
    int memoLines = 0;
    double lastMemoBottom = 0;
    // The memo's lines are told from the keys by their left edge: 10 mm of margin plus 30 puts
    // them at 40, while the keys stand at 10. "Curta" is left out because it belongs to the second
    // record.
    for (const PageItem &t : texts)
        if (t.rect.left() > 39 && t.text != "Curta") {
            ++memoLines;
            EXPECT_LE(report::textWidthMm(t.font, t.text), 80.01) << t.text.toStdString();
            lastMemoBottom = t.rect.bottom();
        }
    EXPECT_GT(memoLines, 5);
    // Item 0 is the key of the first record and its memo lines follow directly, so mid(1,
    // memoLines) is the wrapped text. Both sides are simplified because the blanks where lines
    // break need not survive the wrapping.
    EXPECT_EQ(QStringList(allTexts(prepared).mid(1, memoLines)).join(' ').simplified(), longText.simplified());
    // The second record starts where the grown band ends (its 1 mm below the memo kept).
    EXPECT_NEAR(textItem(prepared, 0, "2")->rect.top(), lastMemoBottom + 1 + 1, 0.01);

    memo->stretch = false;   // without stretching only what fits the box prints
    const PreparedReport clipped = r.prepare();
    // Two keys, the one line of the long memo that its 4 mm box holds, and "Curta".
    EXPECT_EQ(textsOf(clipped, 0).size(), 4);
}

TEST(ReportLayout, whatIsUnderAStretchingMemoMovesDownWithItAndTheBandGrows)
{
    MemoryDataSource data({"TITULOS"});
    // Forty repeats need several lines at 100 mm, while the second record's text fits the box as
    // designed, so the first band grows and the second does not.
    data.appendRow({QString("DUP-NF3001, ").repeated(40)});
    data.appendRow({"DUP-NF1201"});
    Report r;
    r.setDataSource(&data);
    Band *detail = r.addBand(BandType::Detail, "Recibo", 30);
    auto *titulos = detail->add<Memo>("Titulos", 20, 2, 100, 5);
    titulos->fieldName = "TITULOS";
    titulos->stretch = true;
    auto *local = detail->add<Label>("LocalData", 50, 10, 60, 5);
    local->caption = "CURITIBA, 05 de MARÇO de 2024";
    // Ties the label to the memo: it moves down by as much as the memo grows, which keeps the
    // designed gap between them.
    local->shiftRelativeTo = titulos;
    auto *assinatura = detail->add<Shape>("Assinatura", 50, 20, 60, 1);
    assinatura->kind = Shape::Kind::HorizontalLine;
    assinatura->shiftRelativeTo = titulos;
    // Beside the memo, not under it: stays where it was designed.
    detail->add<Label>("Referente", 0, 2, 18, 5)->caption = "Referente";
    const PreparedReport prepared = r.prepare();
    const QList<PageItem> texts = textsOf(prepared, 0);
    QList<double> locais, referentes;
    double ultimaLinha = 0;
    for (const PageItem &t : texts) {
        // The breaks fall at blanks, so a wrapped line begins with the number again. The lowest
        // bottom among these lines is where the grown memo ends.
        if (t.text.startsWith("DUP-NF3001") && t.rect.top() < 100)
            ultimaLinha = std::max(ultimaLinha, t.rect.bottom());
        if (t.text == "CURITIBA, 05 de MARÇO de 2024")
            locais << t.rect.top();
        if (t.text == "Referente")
            referentes << t.rect.top();
    }
    ASSERT_EQ(locais.size(), 2);
    ASSERT_EQ(referentes.size(), 2);
    // The band's top is worked out from the label that does not move, designed 2 mm inside it. The
    // memo's box ran from 2 to 7 mm, so the growth is how far the last line ends below 7. With the
    // band at 10 and the last line ending at 62, the growth is 45 and the date is expected at 10 +
    // 10 + 45 = 65.
    const double banda = referentes[0] - 2;                 // the first band's top
    const double cresceu = ultimaLinha - (banda + 2 + 5);   // the memo's growth in it
    ASSERT_GT(cresceu, 5);
    EXPECT_NEAR(locais[0], banda + 10 + cresceu, 0.01);
    // The second record's band starts after the grown one, its own texts where designed.
    EXPECT_NEAR(referentes[1], banda + 30 + cresceu + 2, 0.01);
    EXPECT_NEAR(locais[1], banda + 30 + cresceu + 10, 0.01);
    QList<double> regras;
    for (const PageItem &item : prepared.pages[0].items)
        if (item.kind == PageItem::Kind::Line)
            regras << item.rect.center().y();
    ASSERT_EQ(regras.size(), 2);
    // A horizontal line runs through the middle of its shape's box: set at 20 and 1 mm high, it
    // lies 20.5 mm into the band before the shift.
    EXPECT_NEAR(regras[0], banda + 20 + 0.5 + cresceu, 0.01);
    EXPECT_NEAR(regras[1], banda + 30 + cresceu + 20 + 0.5, 0.01);
}

TEST(ReportLayout, aTextThatShrinksToFitStaysInItsBoxOnItsRow)
{
    Report r;
    Band *band = r.addBand(BandType::Title, "Cabecalho", 60);
    // What should become of the font size: it stays at the 8 points set, ends between 8 and 5, or
    // stops at 5, the floor below which shrinking does not go even if the text is still too wide.
    enum class Fica { Igual, Menor, NoPiso };
    const struct {
        const char *texto;
        double largura, altura;
        bool quebra;
        Fica fica;
    } casos[] = {
        {"Cta.", 20, 5, false, Fica::Igual},
        {"Cta. Contabil", 16.7, 5, false, Fica::Menor},
        {"Local de Pagamento (Pagável preferencialmente em qualquer Agência)", 20, 5, false, Fica::NoPiso},
        // Wrapping, its lines must fit the box's height as well as its width.
        {"Pagamento Eletrônico Nº 7001 do Banco 399 - HSBC BANK BRASIL SA", 60, 5.5, true, Fica::Menor},
    };
    for (size_t i = 0; i < std::size(casos); ++i) {
        // Rows 10 mm apart with boxes no higher than 5.5 mm give each case a strip of its own, so
        // that the loop after prepare() can tell the printed lines apart by their height on the
        // page.
        auto *l = band->add<Label>(QString("Texto%1").arg(i), 10, 10.0 * i, casos[i].largura, casos[i].altura);
        l->caption = QString::fromUtf8(casos[i].texto);
        l->setFontSize(8);
        l->shrinkToFit = true;
        l->wordWrap = casos[i].quebra;
    }
    const PreparedReport prepared = r.prepare();
    const double origem = textItem(prepared, 0, "Cta.")->rect.top();
    for (size_t i = 0; i < std::size(casos); ++i) {
        const auto &c = casos[i];
        SCOPED_TRACE(c.texto);
        double largura = 0, fundo = 0, pontos = 0;
        // A wrapped text comes out as several items, so each case gathers those whose top is in
        // its strip: for i = 3, from 29 up to 39 mm below the first text. The widest line and the
        // lowest bottom are what must fit the box.
        for (const PageItem &t : textsOf(prepared, 0))
            if (t.rect.top() - origem >= 10.0 * i - 1 && t.rect.top() - origem < 10.0 * i + 9) {
                largura = std::max(largura, report::textWidthMm(t.font, t.text));
                fundo = std::max(fundo, t.rect.bottom());
                pontos = t.font.pointSizeF();
            }
        switch (c.fica) {
        case Fica::Igual: EXPECT_EQ(pontos, 8); break;
        case Fica::Menor: EXPECT_LT(pontos, 8); EXPECT_GT(pontos, 5); break;
        case Fica::NoPiso: EXPECT_EQ(pontos, 5); break;
        }
        // At the floor the text may stick out of its box, so the width is checked only for the
        // other cases.
        if (c.fica != Fica::NoPiso) {
            EXPECT_LE(largura, c.largura + 0.01);
        }
        if (c.quebra) {
            EXPECT_LE(fundo - origem, 10.0 * i + c.altura + 0.01);
        }
    }
    // A single line printed smaller keeps its baseline: it reads on the row it was set on.
    const PageItem cabe = *textItem(prepared, 0, "Cta.");
    const PageItem encolhe = *textItem(prepared, 0, "Cta. Contabil");
    // Top plus ascent is the baseline. The second row was set 10 mm lower, which is taken off
    // before comparing. The tops themselves differ, because the smaller font has a smaller ascent.
    EXPECT_NEAR(encolhe.rect.top() + report::ascentMm(encolhe.font) - 10, cabe.rect.top() + report::ascentMm(cabe.font),
                0.01);
}

TEST(ReportLayout, aMemoThatDoesNotWrapPrintsEachOfItsLinesWholeOneUnderTheOther)
{
    Report r;
    // No data source is set, and the band then prints a single time, which is why the memo's lines
    // are expected once.
    Band *detail = r.addBand(BandType::Detail, "Detalhe", 30);
    const QStringList formas = {"Pagamento Eletrônico do Banco 341 - BANCO ITAU SA",
                                "Baixa Bancária Nº 7003 do Banco 237 - BANCO BRADESCO SA", "Cheque"};
    auto *memo = detail->add<Memo>("Formas", 10, 0, 40, 20);
    memo->lines = formas;
    // With wrapping off, the only breaks are those between the entries of lines; the 40 mm width
    // of the box adds none.
    memo->wordWrap = false;
    // A label that does not wrap still prints on one line whatever breaks its caption has.
    detail->add<Label>("Legenda", 10, 25, 40, 5)->caption = "Através das\nformas";
    const PreparedReport prepared = r.prepare();
    QStringList memoLines;
    double lastTop = -1;
    for (const PageItem &t : textsOf(prepared, 0)) {
        if (t.text == "Através das formas")
            continue;
        memoLines << t.text;
        // Starting from -1 lets the first line pass. From there a strictly growing top shows that
        // no two lines share a row.
        EXPECT_GT(t.rect.top(), lastTop) << t.text.toStdString();
        lastTop = t.rect.top();
    }
    EXPECT_EQ(memoLines, formas);
    EXPECT_TRUE(textItem(prepared, 0, "Através das formas").has_value());
}

TEST(ReportLayout, aMemoTallerThanAPageGoesOnOverTheNextPagesWithoutLosingALine)
{
    QStringList lines;
    for (int i = 1; i <= 150; ++i)
        lines << QString("Linha %1").arg(i);
    Report r;
    Band *footer = r.addBand(BandType::PageFooter, "Rodape", 8);
    footer->add<SystemField>("Pagina", 0, 1, 30, 5)->kind = SystemField::Kind::PageNumber;
    Band *detail = r.addBand(BandType::Detail, "Detalhe", 10);
    auto *memo = detail->add<Memo>("Texto", 0, 0, 100, 10);
    memo->lines = lines;
    memo->stretch = true;
    r.addBand(BandType::Summary, "Fim", 5)->add<Label>("Fim", 0, 0, 20, 5)->caption = "FIM";
    const PreparedReport prepared = r.prepare();
    ASSERT_GE(prepared.pageCount(), 2);
    QStringList printed;
    for (int p = 0; p < prepared.pageCount(); ++p)
        for (const PageItem &t : textsOf(prepared, p)) {
            if (t.text.startsWith("Linha")) {
                printed << t.text;
                // The body ends at 297 - 10 of margin - 8 of page footer = 279 mm, so a line that
                // ran on into the footer instead of moving to the next page would end below this
                // limit.
                EXPECT_LE(t.rect.bottom(), 297 - 10 - 8 + 0.01) << t.text.toStdString();
            }
        }
    // Equal lists rule out a line that is lost, printed twice or out of order at a page break.
    EXPECT_EQ(printed, lines);
    EXPECT_TRUE(prepared.pageTexts(prepared.pageCount() - 1).contains("FIM"));
}

TEST(ReportLayout, beforePrintCanHideABandForOneRecordAndDisabledBandsNeverPrint)
{
    PaymentListing l;
    l.add(1, "ALFA", "D1", "1");
    l.add(1, "ALFA", "D2", "2");
    l.add(1, "ALFA", "D3", "3");
    int calls = 0;
    // The event answers through print, and the data source stands on the record about to print, so
    // value() reads that record's own document. The event is called for the hidden record too,
    // hence three calls.
    l.detail->beforePrint = [&](Band &, bool &print) {
        ++calls;
        print = l.data.value("DOCUMENTO") != "D2";
    };
    l.summary->enabled = false;
    const QStringList texts = allTexts(l.report.prepare());
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(texts.contains("D1"));
    EXPECT_FALSE(texts.contains("D2"));
    EXPECT_TRUE(texts.contains("D3"));
    // The sum still counts every record walked, printed or not.
    EXPECT_TRUE(texts.contains("6,00"));
    EXPECT_EQ(texts.count("6,00"), 1);   // the group's; the summary is off
}

TEST(ReportLayout, anEmptyDataSourcePrintsNothingUnlessAskedTo)
{
    PaymentListing l;
    EXPECT_EQ(l.report.prepare().pageCount(), 0);
    // Without records the default is no page at all, not a blank one. This setting brings out the
    // header and the summary without any rows, the sum as 0,00.
    l.report.printIfEmpty = true;
    const PreparedReport prepared = l.report.prepare();
    ASSERT_EQ(prepared.pageCount(), 1);
    EXPECT_TRUE(prepared.pageTexts(0).contains("Relação Cheques Emitidos"));
    EXPECT_TRUE(prepared.pageTexts(0).contains("0,00"));   // the summary
    EXPECT_FALSE(prepared.pageTexts(0).contains("ALFA"));
}

TEST(ReportLayout, theReportEventCanCancelAndRunsAtEveryPreparation)
{
    PaymentListing l;
    l.add(1, "ALFA", "D1", "1");
    int runs = 0;
    bool print = true;
    // The lambda holds print by reference, so changing it below alters the next prepare(). A false
    // go leaves the result without pages, but the event has run and is counted.
    l.report.beforePrint = [&](Report &, bool &go) { ++runs; go = print; };
    EXPECT_EQ(l.report.prepare().pageCount(), 1);
    print = false;
    EXPECT_EQ(l.report.prepare().pageCount(), 0);
    EXPECT_EQ(runs, 2);
}

TEST(ReportLayout, aFormWithoutDataPrintsItsBandsOnceInScreenPixels)
{
    Report r;
    r.page.unit = Unit::ScreenPixels;
    r.page.leftMargin = r.page.topMargin = r.page.rightMargin = r.page.bottomMargin = 0;
    r.printIfEmpty = true;
    Band *delivery = r.addBand(BandType::Title, "QRBandComprovanteEntrega", 187);
    delivery->add<Label>("lblEntrega", 10, 10, 200, 15)->caption = "Comprovante de Entrega";
    // A disabled band takes up no room: the receipt starts at the very top of the page and the
    // last band at 367 pixels, not at 187 + 367.
    delivery->enabled = false;
    Band *receipt = r.addBand(BandType::SubDetail, "QRSubDetail1", 367);
    receipt->add<Label>("txtNomeCedente", 48, 61, 300, 14)->caption = "BENEFICIARIO";
    Band *ficha = r.addBand(BandType::Summary, "bandDetalhe", 378);
    ficha->add<Label>("txtNomeCedente3", 48, 63, 300, 14)->caption = "FICHA";
    const PreparedReport prepared = r.prepare();
    ASSERT_EQ(prepared.pageCount(), 1);
    EXPECT_EQ(prepared.pageTexts(0), QStringList({"BENEFICIARIO", "FICHA"}));
    // Screen pixels count 96 to the inch, so 48 of them are 12.7 mm on the page.
    const double mmPerPixel = 25.4 / 96;
    EXPECT_NEAR(textItem(prepared, 0, "BENEFICIARIO")->rect.left(), 48 * mmPerPixel, 1e-6);
    EXPECT_NEAR(textItem(prepared, 0, "BENEFICIARIO")->rect.top(), 61 * mmPerPixel, 1e-6);
    EXPECT_NEAR(textItem(prepared, 0, "FICHA")->rect.top(), (367 + 63) * mmPerPixel, 1e-6);
    // Named components are found and changed before printing.
    r.find<Label>("txtNomeCedente3")->caption = "OUTRO";
    // find() hands out the report's own element, so the new caption and top are what the next
    // prepare() prints.
    r.find<Label>("txtNomeCedente3")->top = 72;
    EXPECT_NEAR(textItem(r.prepare(), 0, "OUTRO")->rect.top(), (367 + 72) * mmPerPixel, 1e-6);
    EXPECT_EQ(r.find<Label>("naoExiste"), nullptr);
    // In any letter case; the first of a name in the bands' order, and in a band the
    // first in drawing order, as elements come, move and go.
    EXPECT_EQ(r.find<Label>("TXTNOMECEDENTE3")->caption, "OUTRO");
    // This label's band comes before bandDetalhe, so it is found first, although the band is
    // disabled and does not print.
    Label *outro = delivery->add<Label>("txtNomeCedente3", 10, 40, 100, 14);
    EXPECT_EQ(r.find<Label>("txtnomecedente3"), outro);
    Label *segundo = delivery->add<Label>("txtNomeCedente3", 10, 60, 100, 14);
    EXPECT_EQ(r.find<Label>("txtNomeCedente3"), outro);
    // The front is the end of the drawing order, so the label moved there is now the later of the
    // two and segundo is found.
    outro->bringToFront();
    EXPECT_EQ(r.find<Label>("txtNomeCedente3"), segundo);
    delivery->remove(segundo);
    EXPECT_EQ(r.find<Label>("txtNomeCedente3"), outro);
    delivery->remove(outro);
    EXPECT_EQ(r.find<Label>("txtNomeCedente3")->caption, "OUTRO");
}

TEST(ReportLayout, aSubDetailWalksItsOwnRowsAfterEachRecord)
{
    MemoryDataSource suppliers({"CODIGO", "NOME"});
    suppliers.appendRow({1, "ALFA"});
    suppliers.appendRow({2, "BETA"});
    MemoryDataSource payments({"TIPO", "VALOR"});
    Report r;
    r.setDataSource(&suppliers);
    Band *detail = r.addBand(BandType::Detail, "Recibo", 6);
    detail->add<DataField>("Nome", 0, 0, 50, 5)->fieldName = "NOME";
    // The detail's event reopens the payments of the supplier, as receipts do.
    detail->beforePrint = [&](Band &, bool &) {
        // Runs with the source on the current supplier and before the sub-detail walks its rows,
        // so each supplier gets a fresh list: one row of 10 for code 1, rows of 10 and 20 for code
        // 2.
        payments.clear();
        const int code = suppliers.value("CODIGO").toInt();
        for (int i = 1; i <= code; ++i)
            payments.appendRow({QString("Tipo %1.%2").arg(code).arg(i), 10 * i});
    };
    Band *forms = r.addBand(BandType::SubDetail, "Formas", 5);
    // This gives the band the rows to walk; the field below names the same source so that its
    // value comes from them and not from the suppliers.
    forms->dataSource = &payments;
    auto *type = forms->add<DataField>("Tipo", 10, 0, 50, 5);
    type->dataSource = &payments;
    type->fieldName = "TIPO";
    Band *total = r.addBand(BandType::Summary, "Total", 5);
    auto *sum = total->add<Aggregate>("SomaFormas", 0, 0, 30, 5);
    // Amounts are added as the rows are walked, so clearing the source between suppliers takes
    // nothing away: 10 + 10 + 20 = 40,00.
    sum->dataSource = &payments;
    sum->fieldName = "VALOR";
    sum->displayFormat = "#,##0.00";
    auto *count = total->add<Aggregate>("Registros", 40, 0, 30, 5);
    // This element names no source of its own and counts the report's records: two suppliers, not
    // three payments.
    count->function = Aggregate::Function::Count;
    EXPECT_EQ(r.prepare().pageTexts(0),
              QStringList({"ALFA", "Tipo 1.1", "BETA", "Tipo 2.1", "Tipo 2.2", "40,00", "2"}));
}

TEST(ReportLayout, paperAndOrientationGiveThePageSize)
{
    PageSetup setup;
    EXPECT_EQ(setup.paperSizeMm(), QSizeF(210, 297));
    setup.orientation = Orientation::Landscape;
    EXPECT_EQ(setup.paperSizeMm(), QSizeF(297, 210));
    setup.paper = Paper::Letter;
    EXPECT_EQ(setup.paperSizeMm(), QSizeF(279.4, 215.9));
    Report r;
    // The default margins leave 210 - 2 x 10 mm, and 297 - 2 x 10 once the paper is turned.
    EXPECT_NEAR(r.bandWidth(), 190, 1e-9);
    r.page.orientation = Orientation::Landscape;
    EXPECT_NEAR(r.bandWidth(), 277, 1e-9);
    setup.unit = Unit::Inches;
    setup.leftMargin = setup.rightMargin = 0.5;
    // The answer comes in the page's unit: 279.4 mm are 11 inches, less half an inch on each side.
    EXPECT_NEAR(setup.contentWidth(), 10.0, 1e-9);
}

} // namespace
