// The payment receipts on A4: layouts B and E (two copies per supplier, E with the due
// dates), F (the company's formatted numbers, the payments listed and the closing by the
// settled flag) and A (one receipt per title with its amounts). Each receipt shows the
// company of its own titles.

#include "src/payables/titulo_pagar_data_pagamento.h"

#include "src/common/rotinas_globais.h"
#include "src/payables/campo_relatorio.h"

#include "platform/db/field.h"
#include "platform/report/dataset_source.h"
#include "platform/report/graphic_elements.h"
#include "platform/report/report.h"
#include "platform/report/text_elements.h"

#include <QLocale>

namespace quira::payables {

namespace {

// The A4 width of 8.27 inches less the two margins of 0.4 set in novoRelatorio.
constexpr double kLargura = 7.47;
// Only the starting height of the detail band; reciboDuasVias replaces it with the height the copy
// really takes.
constexpr double kCopia = 5.3;  // the height of one copy, in inches
const char *const kQuitacao = "Por ser verdade, firmo o presente recibo, dando ampla, geral e irrevogável quitação, "
                              "nada mais tendo a receber. ";

// Layout A has no value here because reciboPorTitulo builds it without copiaRecibo.
enum class Leiaute { B, C, D, E, F };

} // namespace

// Holds what the reports share: one source per query of the form, the reports built so far and the
// logo. The sources wrap the form's own queries, so this object must go before they do.
struct TF_Titulo_Pagar_DataPagamento::Relatorios {
    explicit Relatorios(TF_Titulo_Pagar_DataPagamento &d)
        : recibo(d.Q_Recibo), empresa(d.Q_Empresa_Report), firma(d.Q_Firma), pagamento(d.Q_Pagamento),
          forma(d.Q_FormaPagamento), leiauteA(d.Q_Recibo_layoutA)
    {
    }
    // Declared ahead of the reports on purpose of lifetime: members are destroyed in reverse
    // order, so the reports, which keep pointers to these sources, go first.
    report::DataSetSource recibo, empresa, firma, pagamento, forma, leiauteA;
    std::unique_ptr<report::Report> b, c, d, e, f, a;
    QImage logotipo;
    // Tells "not read yet" from "read, but there is no picture", which a null image alone could
    // not.
    bool logotipoLido = false;
};

namespace {

// A size of 0 keeps the report's own 9 points. Text above 9 gets the taller box: 14 points are
// about 0.19 inches and would not fit in 0.18.
report::Label *rotulo(report::Band *band, const QString &name, const QString &caption, double left, double top,
                      double width, double size = 0)
{
    auto *l = band->add<report::Label>(name, left, top, width, size > 9 ? 0.25 : 0.18);
    l->caption = caption;
    if (size > 0)
        l->setFontSize(size);
    return l;
}

report::DataField *campo(report::Band *band, const QString &name, report::DataSource *fonte, const char *nome,
                         double left, double top, double width, bool valor = false)
{
    return campoRelatorio(band, name, fonte, nome, left, top, width, 0.18, valor);
}

// The margins are in the unit set just above them, and kLargura depends on their value: a change
// to 0.4 here needs the same change there.
std::unique_ptr<report::Report> novoRelatorio(const char *nome)
{
    auto r = std::make_unique<report::Report>();
    r->name = QLatin1String(nome);
    r->title = QStringLiteral("Recibo");
    r->page.unit = report::Unit::Inches;
    r->page.leftMargin = r->page.rightMargin = r->page.topMargin = r->page.bottomMargin = 0.4;
    r->setFontSize(9);
    return r;
}

} // namespace

// One copy of a receipt of layouts B, E and F, `topo` inches down its band.
static double copiaRecibo(report::Band *band, TF_Titulo_Pagar_DataPagamento::Relatorios &fontes, Leiaute leiaute,
                        int via, double topo)
{
    // The copy number ends the element names, as in ppLabelExtenso1 and ppLabelExtenso2. The
    // beforePrint callbacks look elements up by these exact names, so renaming one here means
    // renaming it there.
    const QString s = QString::number(via);
    const auto n = [&s](const char *nome) { return QLatin1String(nome) + s; };
    auto *logo = band->add<report::Image>(n("ppImage"), 0, topo, 1.4, 0.5);
    logo->stretch = true;
    logo->keepAspect = true;
    rotulo(band, n("ppLabelTitulo"), QStringLiteral("  Recibo"), 2.9, topo + 0.05, 1.6, 14);
    rotulo(band, n("ppLabelVia"), via == 1 ? QStringLiteral("1ª Via") : QStringLiteral("2ª Via"), 6.6, topo, 0.8);
    // From here y runs down the copy, starting at topo, and each row advances it. A new row
    // therefore moves the rest down by itself, and the returned height grows with it.
    double y = topo + 0.6;
    rotulo(band, n("ppLabelFone"), QStringLiteral("Fone/Fax"), 0, y, 0.8);
    campo(band, n("ppDBFax"), &fontes.empresa, "FAX", 0.85, y, 2);
    rotulo(band, n("ppLabelValorRecebido"), QStringLiteral("Valor Recebido"), 4.9, y, 1.1);
    rotulo(band, n("ppLabelRS"), QStringLiteral("R$"), 6.0, y, 0.3);
    // C and D take their amount from the payment history, not from Q_Pagamento. They get empty
    // labels here, which preencheHistorico fills for each receipt, where the other layouts bind a
    // field.
    const bool historico = leiaute == Leiaute::C || leiaute == Leiaute::D;
    if (historico)
        rotulo(band, n("ppLabelValorTitulo"), {}, 6.3, y, 1.15)->alignment = Qt::AlignRight;
    else
        campo(band, n("ppDBValorPago"), &fontes.pagamento, "VALOR_PAGO", 6.3, y, 1.15, true);
    y += 0.2;
    rotulo(band, n("ppLabelEmpresa"), QStringLiteral("Empresa"), 0, y, 0.8);
    campo(band, n("ppDBEmpresa"), &fontes.empresa, "RAZAO_SOCIAL", 0.85, y, 4);
    y += 0.2;
    rotulo(band, n("ppLabelFilial"), leiaute == Leiaute::F ? QStringLiteral("Endereço") : QStringLiteral("Filial"), 0, y,
           0.8);
    campo(band, n("ppDBFilial"), &fontes.empresa, "Filial", 0.85, y, 3);
    campo(band, n("ppDBEndereco"), &fontes.empresa, "Endereço", 3.9, y, 3);
    y += 0.2;
    const bool f = leiaute == Leiaute::F;
    rotulo(band, n("ppLabelInscricao"), f ? QStringLiteral("Inscrição Estadual") : QStringLiteral("Inscr. Est."), 0, y,
           1.2);
    campo(band, n("ppDBInscricao"), &fontes.empresa, f ? "INSCRICAO_ESTADUAL_FORMATADO" : "INSCRICAO_ESTADUAL", 1.25, y,
          1.8);
    rotulo(band, n("ppLabelCnpj"), QStringLiteral("CNPJ"), 3.3, y, 0.5);
    campo(band, n("ppDBCnpj"), &fontes.empresa, f ? "CGC_FORMATADO" : "CGC", 3.8, y, 2);
    y += 0.35;
    // The full width given here is provisional; setGeometry below moves the field to the end of
    // the sentence, on the same row.
    auto *declaro = band->add<report::DataField>(n("ppDBDeclaro"), 0, y, kLargura, 0.18);
    declaro->dataSource = &fontes.firma;
    declaro->fieldName = QStringLiteral("RAZAO_SOCIAL");
    rotulo(band, n("ppLabelDeclaro"),
           f ? QStringLiteral("DECLARO, para os devidos fins de direito, ter recebido da empresa ")
             : QStringLiteral("DECLARO, para os devidos fins de direito, ter recebido da firma"),
           0, y, kLargura);
    // F's sentence is a little longer ("empresa" for "firma"), so the name starts 0.1 further
    // right. A change to either wording needs this position checked again.
    declaro->setGeometry(f ? 4.4 : 4.3, y, 3.1, 0.18);
    y += 0.2;
    rotulo(band, n("ppLabelImportancia"), QStringLiteral("a importância líquida de R$"), 0, y, 2);
    if (historico)
        rotulo(band, n("ppLabelImportanciaTitulo"), {}, 2.0, y, 1.1)->alignment = Qt::AlignRight;
    else
        campo(band, n("ppDBImportancia"), &fontes.pagamento, "VALOR_PAGO", 2.0, y, 1.1, true);
    // Filled before each receipt with the amount in words. The step of 0.4 after it, twice the
    // usual row, leaves room for the text to wrap.
    rotulo(band, n("ppLabelExtenso"), {}, 3.2, y, 4.27)->wordWrap = true;
    y += 0.4;
    // For C and D the sentence from the history query goes here. preencheHistorico also uses this
    // label to tell whether a copy exists, so it has to be created for them even though it is
    // empty.
    rotulo(band, n("ppLabelReferente"), historico ? QString() : QStringLiteral("referente ao pagamento do(s):"), 0, y,
           4);
    y += 0.2;
    rotulo(band, n("ppLabelTitulos"), QStringLiteral("Título(s):"), 0, y, 1.2);
    campo(band, n("ppDBTitulos"), &fontes.recibo, "NUMERO_TITULO", 1.25, y, 6.2);
    y += 0.2;
    rotulo(band, n("ppLabelEmissoes"), f ? QStringLiteral("Data de Emissão:") : QStringLiteral("Emissão(ões):"), 0, y,
           1.2);
    campo(band, n("ppDBEmissoes"), &fontes.recibo, "EMISSAO", 1.25, y, 6.2);
    y += 0.2;
    // This row exists just in E, which makes its copy 0.2 taller than B's: 4.42 inches against
    // 4.22.
    if (leiaute == Leiaute::E) {
        rotulo(band, n("ppLabelVencimentos"), QStringLiteral("Vencimento(s):"), 0, y, 1.2);
        campo(band, n("ppDBVencimentos"), &fontes.recibo, "VENCIMENTO", 1.25, y, 6.2);
        y += 0.2;
    }
    if (historico) {
        const bool c = leiaute == Leiaute::C;
        rotulo(band, n("ppLabelFormas"), QStringLiteral("Através das formas de pagamento:"), 0, y, 3);
        if (c)
            rotulo(band, n("ppLabelObservacoes"), QStringLiteral("Observações:"), 3.8, y, 1);
        y += 0.2;
        // A long form of payment ("... do Banco 399 - HSBC BANK BRASIL SA no valor de ...")
        // wraps within its box, in smaller type when the lines would not fit its height,
        // and never runs into the remarks at its right.
        auto *formas = band->add<report::Memo>(n("ppMemoFormas"), 0.1, y, c ? 3.6 : 7.3, 0.7);
        formas->shrinkToFit = true;
        if (c) {
            // Each title beside its remark: a long number prints smaller, on its remark's row.
            auto *titulos = band->add<report::Memo>(n("ppMemoTitulosObs"), 3.8, y, 1.15, 0.7);
            titulos->wordWrap = false;
            titulos->shrinkToFit = true;
            band->add<report::Memo>(n("ppMemoObs"), 5.0, y, 2.45, 0.7)->wordWrap = false;
        }
        // The 0.7 of the memos plus a gap of 0.05; a taller memo needs a larger step.
        y += 0.75;
    }
    if (f) {
        rotulo(band, n("ppLabelFormas"), QStringLiteral("Através das formas de Pagamento:"), 0, y, 3);
        y += 0.2;
        auto *formas = band->add<report::Memo>(n("ppMemoFormas"), 0.2, y, 7.2, 0.6);
        // Without wrapping each payment stays on one line, in the order the detail callback adds
        // them.
        formas->wordWrap = false;
        y += 0.65;
        rotulo(band, n("ppLabelObservacao"), QStringLiteral("Observação:"), 0, y, 1);
        campo(band, n("ppDBObservacao"), &fontes.recibo, "OBSERVACAO", 1.05, y, 6.4);
        y += 0.2;
    }
    y += 0.15;
    // In F this text is only the default: the detail callback sets it again for each receipt from
    // the settled flag.
    rotulo(band, n("ppLabelQuitacao"), QString::fromUtf8(kQuitacao), 0, y, kLargura);
    y += 0.25;
    // Three elements read as one phrase, "city, date": the city is right-aligned and ends at 3.2 +
    // 1.6 = 4.8, the comma sits at 4.82 and the date starts at 4.95.
    campo(band, n("ppDBCidade"), &fontes.firma, f ? "CIDADE_UF" : "CIDADE", 3.2, y, 1.6)->alignment = Qt::AlignRight;
    rotulo(band, n("ppLabelVirgula"), QStringLiteral(","), 4.82, y, 0.1);
    campo(band, n("ppDBEmissao"), &fontes.recibo, "ATUAL_EMISSAO", 4.95, y, 2.5);
    y += 0.45;
    band->add<report::Shape>(n("ppLineAssinatura"), 2.5, y, 3.5, 0.02)->kind = report::Shape::Kind::HorizontalLine;
    rotulo(band, n("ppLabelAssinatura"), QStringLiteral("Assinatura"), 3.9, y + 0.02, 1);
    y += 0.22;
    // The signer, two by two.
    const std::pair<const char *, const char *> assinatura[] = {{"Nome", "RAZAO_SOCIAL_FORNECEDOR"},
                                                                 {"Endereço", "ENDERECO_FORNECEDOR"},
                                                                 {"Cidade", "CIDADE_FORNECEDOR"},
                                                                 {"CPF/CNPJ:", "CGC"}};
    for (int i = 0; i < 4; ++i) {
        const auto &[titulo, coluna] = assinatura[i];
        // Even entries go left and odd ones right, and y moves on after the right one. Nome and
        // Endereço share the first row, Cidade and CPF/CNPJ the second; the right field ends at
        // 4.6 + 2.85 = 7.45, inside kLargura.
        const double x = i % 2 ? 3.8 : 0;
        // The copy number lands before the column here, as in ppLabel1CGC, unlike the other names
        // of the copy.
        rotulo(band, n("ppLabel") + QLatin1String(coluna), QString::fromUtf8(titulo), x, y, 0.75);
        campo(band, n("ppDB") + QLatin1String(coluna), &fontes.recibo, coluna, x + 0.8, y, 2.85);
        if (i % 2)
            y += 0.2;
    }
    // The height is relative to the copy's own top, so both copies return the same value wherever
    // they are placed.
    return y - topo;
}

// Layouts C and D: the day's payments of the receipt's supplier, their sentence, total
// and words; C keeps the first four payments and up to four remarks.
static void preencheHistorico(TF_Titulo_Pagar_DataPagamento &d, report::Report &rep, Leiaute leiaute)
{
    // Has to run before the loop and before v_valor_titulo is read below, since both depend on the
    // history opened for the current receipt.
    const QString sentenca = d.abreHistoricoPagamento();
    QStringList formas, titulos, observacoes;
    db::TQuery &h = d.Q_HistoricoPagamento;
    // Starts invalid, so the first title with a remark differs from it and gets its number
    // printed.
    QVariant tituloAnterior;
    for (h.First(); !h.Eof(); h.Next()) {
        // The loop goes on after C's fourth payment, because a later row may still bring one of
        // the four remarks.
        if (leiaute == Leiaute::D || formas.size() < 4)
            formas << h.FieldByName(QStringLiteral("DESCRICAO"))->AsString();
        const QString obs = h.FieldByName(QStringLiteral("OBSERVACAO"))->AsString();
        if (leiaute == Leiaute::C && !obs.isEmpty() && observacoes.size() < 4) {
            const QVariant titulo = h.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value();
            // The number is printed once per run of remarks of one title, and blank after that.
            // Remarks of titles 7, 7 and 9 give the number of 7, an empty line and the number of
            // 9. Both lists grow together, so each remark stays beside its title.
            titulos << (titulo != tituloAnterior ? h.FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString() : QString());
            observacoes << obs;
            tituloAnterior = titulo;
        }
    }
    // Formatted here because a label takes plain text: 1234.5 becomes "1.234,50".
    const QString valor = QLocale(QLocale::Portuguese, QLocale::Brazil).toString(d.v_valor_titulo, 'f', 2);
    const QString palavras = d.porExtenso(d.v_valor_titulo);
    for (const char *via : {"1", "2"}) {
        const auto n = [via](const char *nome) { return QLatin1String(nome) + QLatin1String(via); };
        // D has a single copy, so the lookup for copy 2 finds nothing and is skipped. Past this
        // test the labels are used without a check, since copiaRecibo creates each of them for
        // both C and D.
        if (!rep.find<report::Label>(n("ppLabelReferente")))
            continue;
        rep.find<report::Label>(n("ppLabelReferente"))->caption = sentenca;
        rep.find<report::Label>(n("ppLabelValorTitulo"))->caption = valor;
        rep.find<report::Label>(n("ppLabelImportanciaTitulo"))->caption = valor;
        rep.find<report::Label>(n("ppLabelExtenso"))->caption = palavras;
        rep.find<report::Memo>(n("ppMemoFormas"))->lines = formas;
        // The title and remark memos exist only in C, hence the check on each.
        if (auto *m = rep.find<report::Memo>(n("ppMemoTitulosObs")))
            m->lines = titulos;
        if (auto *m = rep.find<report::Memo>(n("ppMemoObs")))
            m->lines = observacoes;
    }
}

// Builds the report for B to F, one detail band per row of Q_Recibo; despite the name, D gets one
// copy. The callbacks keep references to the form and its sources, so the report must not outlive
// either.
static std::unique_ptr<report::Report> reciboDuasVias(TF_Titulo_Pagar_DataPagamento &d,
                                                      TF_Titulo_Pagar_DataPagamento::Relatorios &fontes,
                                                      const char *nome, Leiaute leiaute)
{
    auto r = novoRelatorio(nome);
    r->setDataSource(&fontes.recibo);
    r->beforePrint = [&fontes](report::Report &rep, bool &) {
        if (!fontes.logotipoLido) {
            // Set before the attempt, so a failed read is not repeated at the next printing. The
            // receipt then prints without a logo, and a picture once read is kept as long as the
            // reports are.
            fontes.logotipoLido = true;
            try {
                fontes.logotipo = common::LogotipoEmpresa();
            } catch (...) {
                fontes.logotipo = QImage();
            }
        }
        // D has no ppImage2, so the lookup may return null.
        for (const char *nome : {"ppImage1", "ppImage2"})
            if (auto *logo = rep.find<report::Image>(QLatin1String(nome)); logo && logo->visible)
                logo->picture = fontes.logotipo;
    };
    const bool umaVia = leiaute == Leiaute::D;
    report::Band *detalhe = r->addBand(report::BandType::Detail, QStringLiteral("ppDetailBand1"), kCopia);
    // The 0.1 is the gap between the copies. For B the first copy takes 4.22, the second starts at
    // 4.32 and the band ends at 8.54.
    const double copia = copiaRecibo(detalhe, fontes, leiaute, 1, 0) + 0.1;
    detalhe->height = copia;
    if (!umaVia) {
        // Halfway down the gap between the two copies.
        detalhe->add<report::Shape>(QStringLiteral("ppLineCorte"), 0, copia - 0.05, kLargura, 0.02)->kind =
            report::Shape::Kind::HorizontalLine;
        // F is the tallest: 5.37 + 5.27 = 10.64 inches, against 10.89 printable on A4 (11.69 less
        // two margins of 0.4). Little more than one extra row per copy would no longer fit on the
        // page.
        detalhe->height = copia + copiaRecibo(detalhe, fontes, leiaute, 2, copia);
    }
    // Runs before each receipt with Q_Recibo on its row, and reopens the dependent queries for
    // that row's company and supplier. The raw pointer stays good when the unique_ptr is moved,
    // since the report itself does not move.
    detalhe->beforePrint = [&d, &fontes, leiaute, rep = r.get()](report::Band &, bool &) {
        db::TQuery &recibo = d.Q_Recibo;
        d.abreEmpresa(recibo.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
        if (leiaute == Leiaute::C || leiaute == Leiaute::D) {
            preencheHistorico(d, *rep, leiaute);
            return;
        }
        // The words say the amount the receipt declares received: what this supplier was
        // paid, not the face value of its titles, which differs for a title paid in part.
        d.reabrePorFornecedor(d.Q_Pagamento);
        // Read only after the reopen, or the words would be those of the previous supplier. The
        // printed figure is bound to the same VALOR_PAGO, so figure and words agree.
        const QString palavras = d.porExtenso(d.Q_Pagamento.FieldByName(QStringLiteral("VALOR_PAGO"))->AsFloat());
        // C and D have already returned, and B, E and F have two copies, so both labels exist.
        for (const char *nome : {"ppLabelExtenso1", "ppLabelExtenso2"})
            rep->find<report::Label>(QLatin1String(nome))->caption = palavras;
        if (leiaute != Leiaute::F)
            return;
        // Anything but the text "0" counts as settled and gets the full discharge.
        const bool liquidada = recibo.FieldByName(QStringLiteral("BAIXA_LIQUIDADA"))->AsString() != QLatin1String("0");
        // Set in both cases, because the labels are reused from one receipt to the next and would
        // otherwise keep the last wording.
        for (const char *nome : {"ppLabelQuitacao1", "ppLabelQuitacao2"})
            rep->find<report::Label>(QLatin1String(nome))->caption =
                liquidada ? QString::fromUtf8(kQuitacao) : QStringLiteral("Por ser verdade, firmo o presente recibo. ");
        d.reabrePorFornecedor(d.Q_FormaPagamento);
        QStringList formas;
        db::TQuery &forma = d.Q_FormaPagamento;
        // One line per payment. The first three columns are joined with no separator, so any space
        // between them has to come from the query.
        for (forma.First(); !forma.Eof(); forma.Next())
            formas << forma.FieldByName(QStringLiteral("TIPO"))->AsString() + forma.FieldByName(QStringLiteral("DOCUMENTO"))->AsString()
                          + forma.FieldByName(QStringLiteral("DATA"))->AsString() + QStringLiteral("  ")
                          + forma.FieldByName(QStringLiteral("VALOR"))->AsString();
        for (const char *nome : {"ppMemoFormas1", "ppMemoFormas2"})
            rep->find<report::Memo>(QLatin1String(nome))->lines = formas;
    };
    return r;
}

// Layout A: one copy per title, bound to Q_Recibo_layoutA instead of the supplier's receipt rows,
// with the amounts, the bank account and the name and address below.
static std::unique_ptr<report::Report> reciboPorTitulo(TF_Titulo_Pagar_DataPagamento &d,
                                                       TF_Titulo_Pagar_DataPagamento::Relatorios &fontes)
{
    auto r = novoRelatorio("ppReport4");
    r->setDataSource(&fontes.leiauteA);
    // A fixed height, unlike the other layouts. The last row starts at 3.9 and ends at 4.08, just
    // above the line at 4.1, so a new row needs a taller band. Two such bands fit in the 10.89
    // printable inches.
    report::Band *band = r->addBand(report::BandType::Detail, QStringLiteral("ppDetailBand5"), 4.2);
    report::DataSource *a = &fontes.leiauteA;
    rotulo(band, QStringLiteral("ppLabelTitulo"), QStringLiteral("R E C I B O"), 2.9, 0.05, 2, 14);
    const std::pair<const char *, const char *> valores[] = {{"VALOR .....................", "VALOR"},
                                                              {"ACRÉSCIMOS..........", "ACRESCIMOS"},
                                                              {"DESCONTOS...........", "DESCONTOS"},
                                                              {"LÍQUIDO...................", "VALOR_LIQUIDO"}};
    double y = 0.45;
    // The column name also forms the element names, so VALOR gives ppLabelVALOR, ppLabelRSVALOR
    // and ppDBVALOR.
    for (const auto &[titulo, coluna] : valores) {
        rotulo(band, QStringLiteral("ppLabel") + QLatin1String(coluna), QString::fromUtf8(titulo), 4.3, y, 1.7);
        rotulo(band, QStringLiteral("ppLabelRS") + QLatin1String(coluna), QStringLiteral("R$"), 6.0, y, 0.3);
        campo(band, QStringLiteral("ppDB") + QLatin1String(coluna), a, coluna, 6.3, y, 1.15, true);
        y += 0.2;
    }
    y += 0.1;
    campo(band, QStringLiteral("ppDBRecebemosDe"), a, "RECEBEMOS_DE", 0, y, kLargura);
    y += 0.2;
    rotulo(band, QStringLiteral("ppLabelImportancia"), QStringLiteral("A Importância de :"), 0, y, 1.4);
    rotulo(band, QStringLiteral("ppLabelExtenso"), {}, 1.45, y, 6)->wordWrap = true;
    y += 0.4;
    rotulo(band, QStringLiteral("ppLabelReferente"), QStringLiteral("Referente a:"), 0, y, 1);
    campo(band, QStringLiteral("ppDBNumeroTitulo"), a, "NUMERO_TITULO", 1.05, y, 3);
    y += 0.3;
    // Right-aligned up to the margin: 3.5 + 3.97 = 7.47, the value of kLargura.
    campo(band, QStringLiteral("ppDBVencimentoDesc"), a, "DATA_VENCIMENTO_DESC", 3.5, y, 3.97)->alignment =
        Qt::AlignRight;
    y += 0.35;
    const std::pair<const char *, const char *> conta[] = {
        {"BANCO", "CODIGO_BANCO"}, {"AGENCIA", "CODIGO_AGENCIA"}, {"C/ CORRENTE", "CONTA_CORRENTE_FORNECEDOR"}};
    double x = 0;
    for (const auto &[titulo, coluna] : conta) {
        rotulo(band, QStringLiteral("ppLabel") + QLatin1String(coluna), QString::fromUtf8(titulo), x, y, 1);
        // The value goes under its caption, so the three accounts columns at 0, 1.8 and 3.6 take
        // two rows; the step of 0.5 after the loop covers both.
        campo(band, QStringLiteral("ppDB") + QLatin1String(coluna), a, coluna, x, y + 0.2, 1.5);
        x += 1.8;
    }
    y += 0.5;
    for (const char *coluna : {"RAZAO_SOCIAL", "ENDERECO", "CIDADE", "UF"}) {
        campo(band, QStringLiteral("ppDB") + QLatin1String(coluna), a, coluna, 0, y, 5);
        y += 0.2;
    }
    rotulo(band, QStringLiteral("ppLabelCgc"), QStringLiteral("CNPJ/CPF:"), 0, y, 0.8);
    campo(band, QStringLiteral("ppDBCGC"), a, "CGC", 0.85, y, 2);
    rotulo(band, QStringLiteral("ppLabelFone"), QStringLiteral("FONE:"), 3, y, 0.5);
    campo(band, QStringLiteral("ppDBFONE"), a, "FONE", 3.5, y, 2);
    band->add<report::Shape>(QStringLiteral("ppLineCorte"), 0, 4.1, kLargura, 0.02)->kind =
        report::Shape::Kind::HorizontalLine;
    // Runs for each title, so the words follow the VALOR of the row being printed.
    band->beforePrint = [&d, rep = r.get()](report::Band &, bool &) {
        rep->find<report::Label>(QStringLiteral("ppLabelExtenso"))->caption =
            d.porExtenso(d.Q_Recibo_layoutA.FieldByName(QStringLiteral("VALOR"))->AsFloat());
    };
    return r;
}

// Returns the report of a layout, building it on first use and keeping it. The reference stays
// good until the form is destroyed, and a second call for B returns the same object.
report::Report &TF_Titulo_Pagar_DataPagamento::relatorio(char leiaute)
{
    if (!m_relatorios)
        m_relatorios = std::make_shared<Relatorios>(*this);
    Relatorios &r = *m_relatorios;
    struct Item {
        char leiaute;
        // A pointer to the member that keeps the report, so one loop can test, fill and return the
        // right slot for five layouts.
        std::unique_ptr<report::Report> Relatorios::*membro;
        const char *nome;
        Leiaute duasVias;
    };
    static const Item itens[] = {{'B', &Relatorios::b, "ppReport1", Leiaute::B},
                                 {'C', &Relatorios::c, "ppReport2", Leiaute::C},
                                 {'D', &Relatorios::d, "ppReport3", Leiaute::D},
                                 {'E', &Relatorios::e, "ppReport5", Leiaute::E},
                                 {'F', &Relatorios::f, "ppRLayout_F", Leiaute::F}};
    for (const Item &i : itens)
        if (i.leiaute == leiaute) {
            if (!(r.*i.membro))
                r.*i.membro = reciboDuasVias(*this, r, i.nome, i.duasVias);
            return *(r.*i.membro);
        }
    // Reached for A and for any letter missing from the table, so the function has a report to
    // return in each case.
    if (!r.a)
        r.a = reciboPorTitulo(*this, r);
    return *r.a;
}

TF_Titulo_Pagar_DataPagamento::~TF_Titulo_Pagar_DataPagamento()
{
    // The reports and their sources go first, while the queries they refer to are still there;
    // only then are the queries closed.
    m_relatorios.reset();
    fechaConsultas();
}

} // namespace quira::payables
