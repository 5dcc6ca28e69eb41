// The cheque receipts through the screen: rows Ctrl+clicked in the list, "Reci&bo", the
// print dialog's "&Visualiza" or "&Imprime", the printer dialog answered by its runner, and
// the previewed pages written to PDF and read back.

#include "src/printing/cheques/recibo_cheque.h"
#include "src/printing/cheques/relatorio_recibo.h"
#include "tests/printing/cheques/cheque_fixture.h"
#include "tests/printing/cheques/pdf_linhas.h"
#include "tests/printing/cheques/tela_input.h"

#include "platform/report/output_devices.h"
#include "platform/report/pdf_book.h"
#include "platform/report/printing.h"

#include <QPrinter>
#include <QTemporaryDir>

using namespace quira::printing;
using namespace quira::printing::test;

namespace {

// Drives the receipts from the cheque list to a PDF and checks the text and positions read back
// from it. The fixture replaces the preview window and the printer dialog with runners that write
// to one file, so previewed and printed receipts are read by the same code. A test stores cheques
// and the titles they paid, calls recibos() to select rows and press the dialog's buttons, then
// examines texto(). The counters tell which runners were reached. Two tests do without the screen:
// one calls LocalDataRecibo directly and the other runs the receipt report on the demo database.
class RecibosCheque : public ChequeFixture {
protected:
    RecibosCheque()
    {
        // Stands in for the preview window. The hook runs before the export, while the receipt
        // dialog is still busy with its preview, which lets a test click in the middle of it.
        report::setPreviewRunner([this](const report::PreparedReport &r, QWidget *) {
            ++previews;
            if (duranteAVisualizacao)
                duranteAVisualizacao();
            report::exportPdf(r, pdf());
        });
        // Stands in for the printer dialog and turns the printer into a PDF writer on the same
        // file. Its result is the user's answer: false cancels the run.
        report::setPrinterSetupRunner([this](QPrinter &printer, int, QWidget *) {
            ++dialogosImpressora;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf());
            return confirmaImpressora;
        });
    }
    // Both runners capture this fixture, so they must be removed before it goes, or a later test
    // would call into a dead object.
    ~RecibosCheque() override
    {
        vcl::TForm::whenNextShown(nullptr);
        report::setPreviewRunner(nullptr);
        report::setPrinterSetupRunner(nullptr);
    }
    QString pdf() const { return m_dir.filePath("recibos.pdf"); }

    // The Itaú account listed, the rows Ctrl+clicked, "Reci&bo", then the dialog's button.
    void recibos(const std::vector<int> &linhas, bool visualiza = true)
    {
        escolhe(kItau);
        TF_Impressao_Cheque_Orvalen &t = tela();
        bringToFront(&t);
        settle();
        // The first click is plain and drops any earlier selection; the others hold Ctrl to add
        // their row. This lets a test call recibos() more than once.
        for (size_t i = 0; i < linhas.size(); ++i)
            clicaLinha(t.DBGrid1, linhas[i], i == 0 ? Qt::NoModifier : Qt::ControlModifier);
        EXPECT_EQ(t.DBGrid1->SelectedRows().size(), linhas.size());
        // The callback has to be in place before the button is clicked, because the dialog is
        // shown within that click. It finishes with B_Sair so that the click can return.
        vcl::TForm::whenNextShown([this, visualiza](vcl::TForm *f) {
            // The pointer is kept in the fixture for hooks that need the dialog's buttons during
            // the preview.
            dialogo = dynamic_cast<TF_Relatorio_Recibo *>(f);
            ASSERT_NE(dialogo, nullptr) << f->metaObject()->className() << " " << f->windowTitle().toStdString();
            ativa(dialogo);
            EXPECT_EQ(dialogo->windowTitle(), QStringLiteral("Impressão de Recibos"));
            clica(visualiza ? dialogo->B_Visualiza : dialogo->B_Imprime);
            clica(dialogo->B_Sair);
        });
        clica(t.SpeedButton2);
    }
    // Lines of a page are joined by " | " and pages by " || ", so an expected string containing "
    // | " also proves that its parts stand on consecutive lines. Pages count from 1.
    QString texto()
    {
        const PdfProbe p(pdf());
        QStringList paginas;
        for (int i = 1; i <= p.pageCount(); ++i)
            paginas << textoPdf(p, i);
        return paginas.join(" || ");
    }

    int previews = 0;
    int dialogosImpressora = 0;
    bool confirmaImpressora = true;
    std::function<void()> duranteAVisualizacao;
    TF_Relatorio_Recibo *dialogo = nullptr;
    QTemporaryDir m_dir;
};

// One cheque of 61,00 pays two suppliers, and the receipts divide it: Alfa gets 10 + 20 + 2 - 1 =
// 31 and Beta 30.
TEST_F(RecibosCheque, ThreeTitlesUnderTwoDescriptionsGiveTwoReceiptsWithTheirSums)
{
    cheque({1, kItau.chave, "Pagamento Um", 61});
    titulo({11, 1, "NF-A1", 10, 1, 1, ".", 1, 341, "M", 0, 2, 0});
    titulo({12, 1, "NF-B1", 30, 2});
    titulo({13, 1, "NF-A2", 20, 1, 1, ".", 1, 341, "M", 0, 0, 1});
    recibos({0});
    EXPECT_EQ(dialogosImpressora, 1);
    ASSERT_EQ(previews, 1);
    const QString t = texto();
    EXPECT_EQ(t.count("R E C I B O"), 2) << t.toStdString();
    // Alfa: 10 + 20, two of interest, one of discount; Beta: 30. Each receipt's words and
    // titles are those of its own figures.
    const auto recibo = [&t](const char *fornecedor) {
        // Picks the part between two headings that names the supplier. If there is none, the empty
        // string makes the checks that follow fail.
        for (const QString &r : t.split(QStringLiteral("R E C I B O")))
            if (r.contains(QLatin1String(fornecedor)))
                return r;
        return QString();
    };
    const QString alfa = recibo("Fornecedor Alfa"), beta = recibo("Fornecedor Beta");
    EXPECT_TRUE(alfa.contains("VALOR............... R$ 30,00 | ACRÉSCIMOS.......... R$ 2,00"
                              " | DESCONTOS........... R$ 1,00 | LÍQUIDO............. R$ 31,00"))
        << alfa.toStdString();
    EXPECT_TRUE(alfa.contains("A Importância de : TRINTA E UM REAIS")) << alfa.toStdString();
    EXPECT_TRUE(alfa.contains("Referente a: DUP-NF-A1, DUP-NF-A2 |")) << alfa.toStdString();
    EXPECT_TRUE(beta.contains("LÍQUIDO............. R$ 30,00")) << beta.toStdString();
    EXPECT_TRUE(beta.contains("A Importância de : TRINTA REAIS")) << beta.toStdString();
    EXPECT_TRUE(beta.contains("Referente a: DUP-NF-B1 |")) << beta.toStdString();
    // "SESSENTA" would appear if a receipt spelled out the cheque's whole 61,00 instead of its own
    // share.
    EXPECT_FALSE(t.contains("SESSENTA")) << t.toStdString();
    EXPECT_TRUE(t.contains("Fornecedor Alfa Ltda | Rua Um 10 | Campinas SP | CNPJ/CPF 11.111.111/0001-11")) << t.toStdString();
    EXPECT_TRUE(t.contains("Fornecedor Beta S.A. | Avenida Dois 200 | Santos SP")) << t.toStdString();
    EXPECT_TRUE(t.contains("Recebemos de EMPRESA UM")) << t.toStdString();
    EXPECT_TRUE(t.contains("R E C I B O NUMERO DO CHEQUE: - Banco: 341 - BANCO ITAU SA")) << t.toStdString();
    // Every letter in capitals, the accented ones too.
    EXPECT_TRUE(t.contains("SÃO PAULO, 05 de MARÇO de 2024")) << t.toStdString();
}

// Without titles the amount and the name under the date come from the cheque itself, additions and
// discounts are 0,00, and the tax number stays blank after its label. This run uses "&Imprime", so
// the text read comes from the printed file and no preview may be counted.
TEST_F(RecibosCheque, AChequeWithoutTitlesIsReceivedFromItsPayeeWithNothingAddedOrTaken)
{
    cheque({1, kItau.chave, "Construtora Delta", 500});
    recibos({0}, false);
    ASSERT_EQ(previews, 0);
    const QString t = texto();
    EXPECT_TRUE(t.contains("VALOR............... R$ 500,00 | ACRÉSCIMOS.......... R$ 0,00"
                           " | DESCONTOS........... R$ 0,00 | LÍQUIDO............. R$ 500,00"))
        << t.toStdString();
    EXPECT_TRUE(t.endsWith("SÃO PAULO, 05 de MARÇO de 2024 | Construtora Delta | CNPJ/CPF")) << t.toStdString();
}

// The dotted lines under the additions and the discounts are the payments' second
// addition and second discount: each prints with its amount, and not at all without one.
TEST_F(RecibosCheque, TheSecondAdditionAndDiscountPrintOnlyWithTheirAmounts)
{
    // Each case starts from 30 + 2 - 1 = 31. A second addition of 3 gives 34, a second discount of
    // 4 gives 27, and both together give 30. The expected text includes the neighbouring lines, so
    // a dotted line printed without an amount would break the match.
    const struct {
        double acrescimo2, desconto2;
        const char *valores;
    } casos[] = {
        {0, 0, "ACRÉSCIMOS.......... R$ 2,00 | DESCONTOS........... R$ 1,00 | LÍQUIDO............. R$ 31,00"},
        {3, 0, "ACRÉSCIMOS.......... R$ 2,00 | .....................R$ 3,00 | DESCONTOS........... R$ 1,00"
               " | LÍQUIDO............. R$ 34,00"},
        {0, 4, "ACRÉSCIMOS.......... R$ 2,00 | DESCONTOS........... R$ 1,00 | .....................R$ 4,00"
               " | LÍQUIDO............. R$ 27,00"},
        {3, 4, "ACRÉSCIMOS.......... R$ 2,00 | .....................R$ 3,00 | DESCONTOS........... R$ 1,00"
               " | .....................R$ 4,00 | LÍQUIDO............. R$ 30,00"},
    };
    qint64 chave = 1;
    for (const auto &c : casos) {
        Titulo t{chave * 10, chave, QStringLiteral("NF-%1").arg(chave), 30};
        t.acrescimo = 2;
        t.desconto = 1;
        t.acrescimo2 = c.acrescimo2;
        t.desconto2 = c.desconto2;
        // The cheque is made out for the same net value that its receipt should show.
        cheque({chave, kItau.chave, QStringLiteral("Pagamento %1").arg(chave), 30 + 2 - 1 + c.acrescimo2 - c.desconto2});
        titulo(t);
        ++chave;
    }
    recibos({0, 1, 2, 3});
    ASSERT_EQ(previews, 1);
    // The text begins with a heading, so the empty part before it is skipped; otherwise the count
    // would be five.
    const QStringList recibos = texto().split(QStringLiteral("R E C I B O"), Qt::SkipEmptyParts);
    ASSERT_EQ(recibos.size(), 4) << texto().toStdString();
    for (size_t i = 0; i < std::size(casos); ++i) {
        const QString titulo = QStringLiteral("Referente a: DUP-NF-%1 |").arg(i + 1);
        // Receipts are found by their title rather than by position, so the test does not depend
        // on their order. The closing " |" in the searched text makes sure that no other title
        // follows.
        const auto r = std::find_if(recibos.begin(), recibos.end(), [&](const QString &r) { return r.contains(titulo); });
        ASSERT_NE(r, recibos.end()) << titulo.toStdString();
        EXPECT_TRUE(r->contains(QString::fromUtf8(casos[i].valores))) << i << ": " << r->toStdString();
    }
}

// When the only title of a selected cheque is left out, the cheque does not fall back to a receipt
// in its payee's name: nothing is previewed. The bank matters only while the configuration
// requires it, and a title of another company does not count.
TEST_F(RecibosCheque, TitlesThatGiveNoReceipt)
{
    struct Caso {
        const char *nome;
        Titulo titulo;
        const char *config;
        bool recibo;
    };
    const Caso casos[] = {
        {"without a bank, bank required", {11, 1, "NF-1", 10, 1, 1, ".", 1, 0}, "UPDATE QUIRA.CONFIG_QUIRA SET OBRIGATORIO_BANCO_PAGAR = 1", false},
        {"without a bank, not required", {11, 1, "NF-1", 10, 1, 1, ".", 1, 0}, "UPDATE QUIRA.CONFIG_QUIRA SET OBRIGATORIO_BANCO_PAGAR = 0", true},
        {"REC not of origin F", {11, 1, "NF-1", 10, 1, 2, ".", 1, 341, "M"}, "", false},
        {"REC of origin F", {11, 1, "NF-1", 10, 1, 2, ".", 1, 341, "F"}, "", true},
        {"another company's", {11, 1, "NF-1", 10, 1, 1, ".", 2}, "", false},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The configuration is put back to a single row with 0, because a case only updates it and
        // an update needs a row to act on.
        db.exec("DELETE FROM QUIRA_FIN.PAGAMENTO_TITULO; DELETE FROM QUIRA_FIN.TITULO_PAGAR;"
                " DELETE FROM QUIRA_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 1; DELETE FROM QUIRA.CONFIG_QUIRA;"
                " INSERT INTO QUIRA.CONFIG_QUIRA (OBRIGATORIO_BANCO_PAGAR) VALUES (0)");
        if (*caso.config)
            db.exec(caso.config);
        // The screen, the file and the counter are renewed too, so that a case without a receipt
        // cannot pass or fail on what the previous one left.
        m_tela.reset();
        QFile::remove(pdf());
        previews = 0;
        cheque({1, kItau.chave, "Pagamento", 10});
        titulo(caso.titulo);
        recibos({0});
        EXPECT_EQ(previews, caso.recibo ? 1 : 0);
    }
}

// The day has two digits, and capitals apply to the accented letters of the city and the month, as
// in "SÃO PAULO" and "MARÇO".
TEST(LocalDataRecibo, CityInCapitalsDayMonthNameAndYear)
{
    EXPECT_EQ(LocalDataRecibo("Curitiba", QDate(2024, 3, 5)), QStringLiteral("CURITIBA, 05 de MARÇO de 2024"));
    EXPECT_EQ(LocalDataRecibo("São Paulo", QDate(2024, 12, 31)), QStringLiteral("SÃO PAULO, 31 de DEZEMBRO de 2024"));
}

TEST_F(RecibosCheque, ElementsStandWhereTheReceiptPutsThem)
{
    cheque({1, kItau.chave, "Pagamento Um", 10});
    titulo({11, 1, "NF-A1", 10, 1});
    recibos({0});
    const PdfProbe p(pdf());
    // Left edges (right edges for the amounts, right-aligned in their boxes), millimetres.
    const struct {
        const char *palavra;
        double mm;
        bool direita;
    } itens[] = {
        {"R", 8.7, false},         {"NUMERO", 50.8, false},     {"Banco:", 121.2, false},
        {"341", 135.5, false},     {"VALOR...............", 12.7, false}, {"Recebemos", 6.9, false},
        {"A", 6.9, false},         {"Referente", 6.9, false},   {"DUP-NF-A1", 35.5, false},
        {"SÃO", 93.4, false},      {"Fornecedor", 100.5, false}, {"Rua", 100.8, false},
        {"Campinas", 100.8, false}, {"SP", 167.2, false},        {"CNPJ/CPF", 100.8, false},
        {"11.111.111/0001-11", 121.4, false}, {"-", 88.9 + 19.3, true},
    };
    // A word can occur several times on the page, so the occurrence nearest to the expected edge
    // is measured. PDF points are converted to millimetres and half a millimetre is allowed. For
    // the dash the right edge counts: its box starts at 88.9 and is 19.3 wide, so the text ends at
    // 108.2.
    for (const auto &item : itens) {
        const QList<PdfWord> achadas = p.find(QString::fromUtf8(item.palavra), 1);
        ASSERT_FALSE(achadas.isEmpty()) << item.palavra;
        double melhor = 1e9;
        for (const PdfWord &w : achadas)
            melhor = std::min(melhor, std::abs((item.direita ? w.xMax : w.xMin) / kPointsPerMm - item.mm));
        EXPECT_LT(melhor, 0.5) << item.palavra;
    }
    const QList<PdfWord> liquido = p.find("10,00", 1);
    // The two matches are the value and the net amount, equal because nothing was added or taken.
    // Both end at 65.4 + 21.4 = 86.8 mm.
    ASSERT_EQ(liquido.size(), 2);
    for (const PdfWord &w : liquido)
        EXPECT_NEAR(w.xMax / kPointsPerMm, 65.4 + 21.4, 0.5);
    // A4 upright in points.
    EXPECT_EQ(p.pageSizes[0], QSizeF(595, 842));
}

TEST_F(RecibosCheque, NoRowSelectedSaysSoAndOpensNothing)
{
    cheque({1, kItau.chave, "Pagamento Um", 10});
    escolhe(kItau);
    bringToFront(&tela());
    settle();
    // The list's focus may have selected its current row: a Ctrl+click takes it off.
    if (!tela().DBGrid1->SelectedRows().empty())
        clicaLinha(tela().DBGrid1, 0, Qt::ControlModifier);
    ASSERT_TRUE(tela().DBGrid1->SelectedRows().empty());
    bool aberto = false;
    // Should the dialog open after all, the callback records it and closes it, so the test fails
    // instead of waiting in a modal loop.
    vcl::TForm::whenNextShown([&](vcl::TForm *f) {
        aberto = true;
        f->close();
    });
    clica(tela().SpeedButton2);
    // In the expected case the callback was never used and still refers to a local variable, so it
    // is taken off.
    vcl::TForm::whenNextShown(nullptr);
    EXPECT_FALSE(aberto);
    ASSERT_EQ(answerer.count(), 1);
    EXPECT_EQ(answerer.last().text, QStringLiteral("ATENÇÃO: É necessário selecionar os cheques pra emitir o recibo !"));
    EXPECT_EQ(answerer.last().type, vcl::MsgType::Information);
}

// The payees sort as Alfa, Beta, Gama, so rows 0 and 2 are cheques 1 and 3, and NF-2 must be
// missing from the text.
TEST_F(RecibosCheque, TwoRowsSelectedPreviewTheirReceiptsAndASecondClickMeanwhileIsIgnored)
{
    cheque({1, kItau.chave, "Alfa", 10});
    titulo({11, 1, "NF-1", 10, 1});
    cheque({2, kItau.chave, "Beta", 20});
    titulo({21, 2, "NF-2", 20, 2});
    cheque({3, kItau.chave, "Gama", 30});
    titulo({31, 3, "NF-3", 30, 2});
    // The hook clicks "&Imprime" while the preview is running. Had that click been accepted, the
    // printer dialog would have been counted a second time.
    duranteAVisualizacao = [this] { clica(dialogo->B_Imprime); };
    recibos({0, 2});
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(dialogosImpressora, 1);
    const QString t = texto();
    EXPECT_TRUE(t.contains("NF-1") && t.contains("NF-3")) << t.toStdString();
    EXPECT_FALSE(t.contains("NF-2")) << t.toStdString();
}

// The printer dialog comes before the preview as well as before printing, so cancelling stops
// both. Two runs give two dialogs, no preview and no file.
TEST_F(RecibosCheque, ACancelledPrinterDialogShowsAndPrintsNothing)
{
    cheque({1, kItau.chave, "Alfa", 10});
    titulo({11, 1, "NF-1", 10, 1});
    confirmaImpressora = false;
    recibos({0});
    recibos({0}, false);
    EXPECT_EQ(dialogosImpressora, 2);
    EXPECT_EQ(previews, 0);
    EXPECT_FALSE(QFile::exists(pdf()));
}

} // namespace

namespace {

// The demo's cheques of the reproductions through the receipt report: 5003 paying sixteen
// titles, 5005 paying titles of two suppliers, 5007 (printed as cheque 48) paying a
// receipt-kind title and another company's beside its own. Each lists its titles in the
// order they were paid.
TEST(RecibosChequeDemo, EachReceiptStatesWhatItsTitlesPaidAndListsThemAll)
{
    quira::test::DbFixture db(
        quira::test::DbFixtureOptions{true, QStringLiteral("Data_Base"), {"BEGIN QUIRA.PKG_QUIRA.SET_EMPRESA(1); END;"}});
    db.exec("UPDATE QUIRA_FIN.MOVIMENTO_BANCARIO SET DOCUMENTO = '48' WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 5007");
    TF_Recibo_Cheque relatorio;
    // The report takes movement keys directly, without a screen or a selection.
    relatorio.AbreRecibo({5003, 5005, 5007}, 1, 1);
    const report::PreparedReport paginas = relatorio.Prepara();
    QTemporaryDir dir;
    report::exportPdf(paginas, dir.filePath("recibos.pdf"));
    const PdfProbe p(dir.filePath("recibos.pdf"));
    QStringList recibos;
    // Line breaks become blanks here, because a long list of titles or a long amount in words
    // wraps, and the comparison should not depend on where.
    for (int pagina = 1; pagina <= p.pageCount(); ++pagina)
        for (const QString &r : textoPdf(p, pagina).split(QStringLiteral("R E C I B O"), Qt::SkipEmptyParts))
            recibos << QString(r).replace(QStringLiteral(" | "), QStringLiteral(" "));
    // Cheques 5003 and 5007 give one receipt each and 5005 gives two, one for each supplier: four
    // in all.
    ASSERT_EQ(recibos.size(), 4) << recibos.join("\n").toStdString();

    // Builds DUP-NF3001 to DUP-NF3016, with the counter padded to two digits.
    QStringList dezesseis;
    for (int i = 1; i <= 16; ++i)
        dezesseis << QStringLiteral("DUP-NF30%1").arg(i, 2, 10, QLatin1Char('0'));
    const struct {
        QString liquido, palavras, titulos;
    } esperados[] = {
        {"87,35", "OITENTA E SETE REAIS E TRINTA E CINCO CENTAVOS", dezesseis.join(", ")},
        {"1.601,00", "UM MIL, SEISCENTOS E UM REAIS", "DUP-FAT5001, DUP-FAT5002"},
        {"500,00", "QUINHENTOS REAIS", "TIT-CT5003"},
        {"98.765,43",
         QStringLiteral("NOVENTA E OITO MIL, SETECENTOS E SESSENTA E CINCO REAIS E QUARENTA E TRÊS CENTAVOS"),
         "REC-RC7001, DUP-NF7002, DUP-NF7003, DUP-NF7004"},
    };
    // The net amount identifies the receipt. The blank required after the titles proves that the
    // list ends there, since a further title would put a comma in that place.
    for (const auto &e : esperados) {
        const auto r = std::find_if(recibos.begin(), recibos.end(), [&](const QString &x) {
            return x.contains(QStringLiteral("LÍQUIDO............. R$ ") + e.liquido + u' ');
        });
        ASSERT_NE(r, recibos.end()) << e.liquido.toStdString();
        // The words and the titles are matched as one run of text, so nothing may stand between
        // them, and the titles must keep the order of payment.
        EXPECT_TRUE(r->contains(QStringLiteral("A Importância de : ") + e.palavras + QStringLiteral(" Referente a: ")
                                + e.titulos + u' '))
            << r->toStdString();
    }
    // The sixteen titles wrap within the page, and the place and date come after them.
    double ultimoTitulo = 0;
    // Vertical positions grow down the page, so the largest yMax among the sixteen titles is the
    // bottom of their last line. The place and date must begin below it, however many lines the
    // list took.
    for (const PdfWord &w : p.words) {
        EXPECT_LE(w.xMax, p.pageSizes[w.page - 1].width()) << w.text.toStdString();
        if (w.page == 1 && w.text.startsWith(QLatin1String("DUP-NF30")))
            ultimoTitulo = std::max(ultimoTitulo, w.yMax);
    }
    const QList<PdfWord> local = p.find(QStringLiteral("SÃO"), 1);
    ASSERT_FALSE(local.isEmpty());
    EXPECT_GT(local.first().yMin, ultimoTitulo);
}

} // namespace
