/*
 * Builds and fills the receipts for cheques, one detail band for each row of `Q_Recibo`. The
 * constructor lays out the band in millimetres and hooks two callbacks; `AbreRecibo` must then
 * load the key list and bind the query before `Preview` or `Print` is called. While the pages are
 * prepared, the report's callback reopens the query and the band's callback writes what a plain
 * field cannot show: the company, the amount in words, the broken title list, the place and date.
 * Element names built from column names tie the layout to the band's callback.
 */
#include "src/printing/cheques/recibo_cheque.h"

#include "src/common/rotinas_globais.h"
#include "src/framework/relatorio_default_base.h"
#include "src/printing/cheques/rel_cheque_emitido.h"
#include "src/printing/print_formats.h"

#include "platform/db/field.h"
#include "platform/report/graphic_elements.h"
#include "platform/report/output_devices.h"
#include "platform/report/printing.h"
#include "platform/report/text_elements.h"
#include "platform/report/text_metrics.h"

namespace quira::printing {

namespace {

// One row a cheque and title description, with the sums of all the cheque's payments of
// that description and the titles they pay, so that the figures, the words and the
// titles listed all speak of the same money; a description gives a receipt when one of
// its titles is the company's, of a kind that takes one ("REC" only of origin "F") and has
// its bank where the configuration asks for one. The movements come through the key
// list; company, account and the bank requirement are bound.
const QString kSqlRecibo = QStringLiteral(
    "select SEQUENCIAL_MOVIMENTO_BANCARIO, CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, DATA, sum(VALOR_BRUTO) VALOR_BRUTO,"
    " sum(ACRESCIMO1) ACRESCIMO1, sum(ACRESCIMO2) ACRESCIMO2, sum(DESCONTO1) DESCONTO1, sum(DESCONTO2) DESCONTO2,"
    " sum(VALOR_LIQUIDO) VALOR_LIQUIDO, LIQUIDO, RAZAO_SOCIAL, ENDERECO, UF, CIDADE, CGC, RAZAO_SOCIAL_EMPRESA,"
    " CIDADE_EMPRESA, listagg(TITULO, ', ') within group (order by ORDEM) RELACAO_TITULOS, NOME_BANCO"
    " from (select m.SEQUENCIAL_MOVIMENTO_BANCARIO, m.CODIGO_ESPECIE_MOVIMENTO, m.DOCUMENTO, m.DATA,"
    " coalesce(p.VALOR_BRUTO, 0) VALOR_BRUTO, coalesce(p.ACRESCIMO1, 0) ACRESCIMO1, coalesce(p.ACRESCIMO2, 0) ACRESCIMO2,"
    " coalesce(p.DESCONTO1, 0) DESCONTO1, coalesce(p.DESCONTO2, 0) DESCONTO2, coalesce(p.VALOR_LIQUIDO, 0) VALOR_LIQUIDO,"
    " m.VALOR LIQUIDO, QUIRA_FIN.DESCRICAO_TITULO(t.SEQUENCIAL_TITULO_PAGAR) RAZAO_SOCIAL,"
    " case when f.CODIGO_FORNECEDOR is null then null else f.ENDERECO || ' ' || f.NUMERO end ENDERECO,"
    " f.UF, f.CIDADE, f.CGC, em.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, em.CIDADE CIDADE_EMPRESA,"
    " trim(e.CODIGO_ESPECIE) || '-' || trim(t.NUMERO_TITULO) TITULO, p.SEQUENCIAL_PAGAMENTO_TITULO ORDEM,"
    " case when t.CODIGO_EMPRESA = :empresa and (coalesce(e.CODIGO_ESPECIE, ' ') <> 'REC' or t.ORIGEM = 'F')"
    " and (:obrigatorio_banco <> 1 or t.CODIGO_BANCO is not null) then 1 else 0 end DA_RECIBO,"
    " b.CODIGO_BANCO || ' - ' || b.NOME NOME_BANCO"
    " from QUIRA_FIN.PAGAMENTO_TITULO p"
    " join QUIRA_FIN.TITULO_PAGAR t on t.SEQUENCIAL_TITULO_PAGAR = p.SEQUENCIAL_TITULO_PAGAR"
    " left join QUIRA_FIN.ESPECIE_TITULO e on e.SEQUENCIAL_ESPECIE_TITULO = t.SEQUENCIAL_ESPECIE_TITULO"
    " join QUIRA_FIN.MOVIMENTO_BANCARIO m on m.SEQUENCIAL_MOVIMENTO_BANCARIO = p.SEQUENCIAL_MOVIMENTO_BANCARIO"
    " left join QUIRA_MAT.FORNECEDOR f on f.CODIGO_FORNECEDOR = t.CODIGO_FORNECEDOR"
    " left join QUIRA_FIS.EMPRESA em on em.CODIGO_EMPRESA = :empresa"
    " left join QUIRA_FIN.CONTA_CORRENTE c on c.SEQUENCIAL_CONTA_CORRENTE = m.SEQUENCIAL_CONTA_CORRENTE"
    " left join QUIRA_FIN.AGENCIA a on a.SEQUENCIAL_AGENCIA = c.SEQUENCIAL_AGENCIA"
    " left join QUIRA_FIN.BANCO b on b.CODIGO_BANCO = a.CODIGO_BANCO"
    " where p.SEQUENCIAL_MOVIMENTO_BANCARIO in (select NUMERO from QUIRA.CLAUSULA_IN where CHAVE = :chave)"
    " and m.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAl_conta_corrente) x"
    " group by SEQUENCIAL_MOVIMENTO_BANCARIO, CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, DATA, LIQUIDO, RAZAO_SOCIAL, ENDERECO,"
    " UF, CIDADE, CGC, RAZAO_SOCIAL_EMPRESA, CIDADE_EMPRESA, NOME_BANCO"
    " having max(DA_RECIBO) = 1"
    " union all"
    " select m.SEQUENCIAL_MOVIMENTO_BANCARIO, m.CODIGO_ESPECIE_MOVIMENTO, m.DOCUMENTO, m.DATA, m.VALOR, 0, 0, 0, 0,"
    " m.VALOR, m.VALOR, m.NOMINAL, null, null, null, null, em.RAZAO_SOCIAL, em.CIDADE,"
    " QUIRA_FIN.F_TITULOS_PAGOS_CHEQUE(m.SEQUENCIAL_MOVIMENTO_BANCARIO), b.CODIGO_BANCO || ' - ' || b.NOME"
    " from QUIRA_FIN.MOVIMENTO_BANCARIO m"
    " left join QUIRA_FIS.EMPRESA em on em.CODIGO_EMPRESA = :empresa"
    " left join QUIRA_FIN.CONTA_CORRENTE c on c.SEQUENCIAL_CONTA_CORRENTE = m.SEQUENCIAL_CONTA_CORRENTE"
    " left join QUIRA_FIN.AGENCIA a on a.SEQUENCIAL_AGENCIA = c.SEQUENCIAL_AGENCIA"
    " left join QUIRA_FIN.BANCO b on b.CODIGO_BANCO = a.CODIGO_BANCO"
    " where m.SEQUENCIAL_MOVIMENTO_BANCARIO in (select NUMERO from QUIRA.CLAUSULA_IN where CHAVE = :chave)"
    " and m.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAl_conta_corrente"
    " and not exists (select 1 from QUIRA_FIN.PAGAMENTO_TITULO y"
    " where y.SEQUENCIAL_MOVIMENTO_BANCARIO = m.SEQUENCIAL_MOVIMENTO_BANCARIO and y.SEQUENCIAL_TITULO_PAGAR > 0)"
    " order by 3, 4");

const QString kMascara = QStringLiteral("##,###,##0.00");
// Indexed by month less one. The text is UTF-8, as "MARÇO" needs, so it is read with `fromUtf8`.
const char *const kMeses[] = {"JANEIRO", "FEVEREIRO", "MARÇO", "ABRIL",    "MAIO",     "JUNHO",
                              "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
// Height in millimetres shared by the labels and fields; the title list starts with it too and
// stretches from there.
constexpr double kAltura = 5;

QFont fonte(const QString &familia, double pontos, bool negrito, bool italico)
{
    QFont f(familia);
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    f.setItalic(italico);
    return f;
}

report::Label *rotulo(report::Band *b, const QString &nome, const QString &texto, double left, double top, double width)
{
    auto *l = b->add<report::Label>(nome, left, top, width, kAltura);
    l->caption = texto;
    return l;
}

// The element's name is the column's with a prefix, and `nomeCampo` builds the same name to find
// it again: change the prefix in both. With `valor` the field takes the money mask and lines up on
// its right edge.
report::DataField *campo(report::Band *b, const QString &nome, double left, double top, double width,
                         bool valor = false)
{
    auto *f = b->add<report::DataField>(QStringLiteral("QRDBText_") + nome, left, top, width, kAltura);
    f->fieldName = nome;
    if (valor) {
        f->displayFormat = kMascara;
        f->alignment = Qt::AlignRight;
    }
    return f;
}

report::Shape *regua(report::Band *b, const QString &nome, double left, double top, double width)
{
    auto *s = b->add<report::Shape>(nome, left, top, width, 0.5);
    s->kind = report::Shape::Kind::HorizontalLine;
    return s;
}

// The six amounts: caption, field, the field's left and width. The dotted lines carry
// on the line above them, a second addition and a second discount: without an amount of
// their own they print nothing, so that no figure stands on the receipt without a name.
struct Valor {
    // Millimetres from the top of the band, shared by caption and amount.
    double top;
    const char *rotulo;
    // Marks a line that `QRBand1BeforePrint` hides when its amount is zero; the other four print a
    // zero.
    bool continuacao;
    const char *campo;
    // These place the amount; the caption's left and width are the same for the six lines and
    // stand in the constructor.
    double left, width;
};
// `campo` has to be a column that `kSqlRecibo` returns: it is the field read, and it also names
// the line's two elements, so no column may appear twice.
const Valor kValores[] = {
    {23.5, "VALOR............... R$", false, "VALOR_BRUTO", 65.4, 21.4},
    {29.9, "ACRÉSCIMOS.......... R$", false, "ACRESCIMO1", 65.1, 21.7},
    {35.5, ".....................R$", true, "ACRESCIMO2", 65.1, 21.7},
    {41.0, "DESCONTOS........... R$", false, "DESCONTO1", 65.1, 21.7},
    {46.6, ".....................R$", true, "DESCONTO2", 65.1, 21.7},
    {52.7, "LÍQUIDO............. R$", false, "VALOR_LIQUIDO", 65.4, 21.4},
};

// The constructor names the caption with this and `QRBand1BeforePrint` looks it up with it, so the
// two cannot drift apart.
QString nomeRotulo(const Valor &v) { return QStringLiteral("QRLabel_") + QLatin1String(v.campo); }
QString nomeCampo(const Valor &v) { return QStringLiteral("QRDBText_") + QLatin1String(v.campo); }

QString texto(const db::TDataSet &q, const char *coluna) { return q.FieldByName(QLatin1String(coluna))->AsString(); }

// The titles broken after their commas, as many a line as its width holds, so that a
// title's kind and number ("DUP-NF3007") never part.
QStringList titulosEmLinhas(const QString &titulos, const QFont &fonte, double larguraMm)
{
    QStringList linhas;
    QString linha;
    // The separator is the one `listagg` writes in `kSqlRecibo`. An empty list leaves no parts, so
    // the result has no lines.
    for (const QString &titulo : titulos.split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
        const QString junto = linha.isEmpty() ? titulo : linha + QStringLiteral(", ") + titulo;
        // The width is measured with a closing comma, which the line gets if another title
        // follows. A title wider than the box still goes in, alone on its line, because an empty
        // line is not broken. With room for two, "DUP-1, DUP-2, DUP-3" gives "DUP-1, DUP-2," and
        // "DUP-3".
        if (!linha.isEmpty() && report::textWidthMm(fonte, junto + u',') > larguraMm) {
            linhas << linha + u',';
            linha = titulo;
        } else {
            linha = junto;
        }
    }
    // The last line is added here, without a comma, as no title follows it.
    if (!linha.isEmpty())
        linhas << linha;
    return linhas;
}

} // namespace

QString LocalDataRecibo(const QString &cidade, const QDate &data)
{
    // The date must be valid. An invalid one gives an empty text, from which no month can be read,
    // and the index into `kMeses` would then be -1; `QRBand1BeforePrint` keeps null dates away.
    const QString d = data.toString(QStringLiteral("dd/MM/yyyy"));
    // For "05/03/2024" the two characters from position 3 are "03", so `mes` is 3 and `kMeses[2]`
    // is "MARÇO".
    const int mes = d.mid(3, 2).toInt();
    return maiusculas(cidade) + QStringLiteral(", ") + d.mid(0, 2) + QStringLiteral(" de ")
         + QString::fromUtf8(kMeses[mes - 1]) + QStringLiteral(" de ") + d.mid(6, 4);
}

// Sets the page and font before adding the band, then keeps pointers to the elements whose text
// changes from row to row. The literal positions below are millimetres, as the unit set here says.
TF_Recibo_Cheque::TF_Recibo_Cheque()
{
    Relatorio.name = QStringLiteral("F_Recibo_Cheque");
    Relatorio.title = QStringLiteral("Recibo de Cheque");
    Relatorio.page.paper = report::Paper::A4;
    Relatorio.page.unit = report::Unit::Millimetres;
    // The layout uses the sheet's full width: the box for the words ends at 48.9 + 161.1 = 210 mm,
    // the width of A4.
    Relatorio.page.leftMargin = Relatorio.page.rightMargin = Relatorio.page.topMargin = Relatorio.page.bottomMargin = 0;
    // Goes with the `isEmpty` tests in `Preview` and `Print`, for cheques that give no row.
    Relatorio.printIfEmpty = false;
    Relatorio.setFont(fonte(QStringLiteral("Courier New"), 10, false, false));
    Relatorio.setDataSource(&m_fonte);
    // The callbacks hold `this`, so the object has to stay where it was built; the deleted copy
    // operations see to that.
    Relatorio.beforePrint = [this](report::Report &, bool &print) { F_Recibo_ChequeBeforePrint(print); };
    Extenso1.setObjectName(QStringLiteral("Extenso1"));
    // Singular before plural, the unit before its cents.
    Extenso1.setCurrency({QStringLiteral("real"), QStringLiteral("reais"), QStringLiteral("centavo"),
                          QStringLiteral("centavos")});

    // Two bands take 267.2 of the 297 mm of an A4 page, which leaves 29.8 mm for title lists that
    // grow.
    QRBand1 = Relatorio.addBand(report::BandType::Detail, QStringLiteral("QRBand1"), 133.6);
    QRBand1->beforePrint = [this](report::Band &b, bool &print) { QRBand1BeforePrint(b, print); };
    report::Band *b = QRBand1;
    rotulo(b, QStringLiteral("QRLabelRecibo"), QStringLiteral("R E C I B O"), 8.7, 10.6, 40)
        ->setFont(fonte(QStringLiteral("Arial"), 16, true, false));
    rotulo(b, QStringLiteral("QRLabelNumero"), QStringLiteral("NUMERO DO CHEQUE:"), 50.8, 13.0, 37)->setBold(true);
    auto *documento = campo(b, QStringLiteral("DOCUMENTO"), 88.9, 13.0, 19.3);
    documento->alignment = Qt::AlignRight;
    documento->setFont(fonte(QStringLiteral("Courier New"), 10, true, true));
    rotulo(b, QStringLiteral("QRLabelBanco"), QStringLiteral("Banco: "), 121.2, 13.0, 14)
        ->setFont(fonte(QStringLiteral("Courier New"), 9, true, false));
    campo(b, QStringLiteral("NOME_BANCO"), 135.5, 13.0, 70.9)->setFont(fonte(QStringLiteral("Courier New"), 9, true, true));
    regua(b, QStringLiteral("QRShape1"), 2.1, 18.3, 204.5);
    // The six lines lie between the rules at 18.3 and 59.3 mm; a seventh would need room made for
    // it.
    for (const Valor &v : kValores) {
        auto *l = rotulo(b, nomeRotulo(v), QString::fromUtf8(v.rotulo), 12.7, v.top, 49);
        // Aligned right, the dotted caption ends at the edge of its box, 12.7 + 49 = 61.7 mm, just
        // before the amount at 65.1.
        if (v.continuacao)
            l->alignment = Qt::AlignRight;
        campo(b, QString::fromLatin1(v.campo), v.left, v.top, v.width, true);
    }
    regua(b, QStringLiteral("QRShape2"), 2.1, 59.3, 203.2);
    // Just the fixed part of the sentence; `QRBand1BeforePrint` adds the company for each row.
    QRLabelRecebemos = rotulo(b, QStringLiteral("QRLabelRecebemos"), QStringLiteral("Recebemos de "), 6.9, 63.8, 198);
    rotulo(b, QStringLiteral("QRLabelImportancia"), QStringLiteral("A Importância de :"), 6.9, 69.8, 40);
    // This box is not set to stretch: it ends at 69.8 + 14.3 = 84.1 mm, above the titles at 86.5.
    // Longer words would need a taller box and the elements below moved.
    QRRichTextExtenso = b->add<report::Memo>(QStringLiteral("QRRichText1"), 48.9, 69.8, 161.1, 14.3);
    rotulo(b, QStringLiteral("QRLabelReferente"), QStringLiteral("Referente a:"), 6.9, 86.5, 27);
    // However many titles the cheque pays, all of them print: the list wraps within its
    // width and what is under it moves down, the band growing with it.
    QRMemoTitulos = b->add<report::Memo>(QStringLiteral("QRDBText_RELACAO_TITULOS"), 35.5, 86.5, 170, kAltura);
    QRMemoTitulos->stretch = true;
    // Empty until `QRBand1BeforePrint` writes the row's place and date.
    QRLabelLocalData = rotulo(b, QStringLiteral("QRLabelLocalData"), QString(), 93.4, 92.6, 106.1);
    // What stands below the titles is tied to their memo, here and in the lines that follow. An
    // element added underneath needs the same, or a list that grows would print over it.
    QRLabelLocalData->shiftRelativeTo = QRMemoTitulos;
    regua(b, QStringLiteral("QRShape3"), 93.9, 104.8, 111.7)->shiftRelativeTo = QRMemoTitulos;
    // The payee's block, with the state beside the city at the same height. For a cheque that pays
    // no title the query gives the payee's name from the movement and nulls for address, city,
    // state and tax number, so just the name is filled.
    const struct {
        const char *campo;
        double left, top, width;
    } assinatura[] = {{"RAZAO_SOCIAL", 100.5, 109.5, 105}, {"ENDERECO", 100.8, 115.4, 105},
                      {"CIDADE", 100.8, 120.9, 65},         {"UF", 167.2, 120.9, 10},
                      {"CGC", 121.4, 126.7, 60}};
    for (const auto &a : assinatura)
        campo(b, QString::fromLatin1(a.campo), a.left, a.top, a.width)->shiftRelativeTo = QRMemoTitulos;
    rotulo(b, QStringLiteral("QRLabelCnpj"), QStringLiteral("CNPJ/CPF"), 100.8, 126.7, 19)->shiftRelativeTo = QRMemoTitulos;
}

// Loads the movements first, because the query finds them through `kChaveMovimentosCheque`. They
// must still be in that list when the receipts are prepared, since `F_Recibo_ChequeBeforePrint`
// opens the query again; `TF_Rel_Cheque_Emitido::AbreRelatorio` fills the same key and would put
// its own movements there.
void TF_Recibo_Cheque::AbreRecibo(const QList<qint64> &movimentos, int empresa, int contaCorrente)
{
    PreencheMovimentos(kChaveMovimentosCheque, movimentos);
    // With the value 1 a title counts towards a receipt just when it has a bank. A missing setting
    // is bound as 0, which asks for none.
    const QVariant obrigatorio = common::ValorConfiguracao(QStringLiteral("OBRIGATORIO_BANCO_PAGAR"));
    Q_Recibo.Close();
    // The text goes in before the parameters are bound, since it is what names them. Key, company
    // and account stand in both halves of the union and are bound once, by name.
    Q_Recibo.SQL.SetText(kSqlRecibo);
    Q_Recibo.ParamByName(QStringLiteral("chave"))->SetAsInteger(kChaveMovimentosCheque);
    Q_Recibo.ParamByName(QStringLiteral("empresa"))->SetAsInteger(empresa);
    // Spelt as in `kSqlRecibo`, odd capitals included; change both together.
    Q_Recibo.ParamByName(QStringLiteral("SEQUENCIAl_conta_corrente"))->SetAsInteger(contaCorrente);
    Q_Recibo.ParamByName(QStringLiteral("obrigatorio_banco"))->SetAsInteger(obrigatorio.isNull() ? 0 : obrigatorio.toInt());
    Q_Recibo.Open();
}

// Closing and opening again runs the query afresh and puts it back on its first row for each
// preparation. SQL and parameters are those left by `AbreRecibo`, which therefore has to come
// first. The flag is left as it came, so this never stops the report.
void TF_Recibo_Cheque::F_Recibo_ChequeBeforePrint(bool &)
{
    Q_Recibo.Close();
    Q_Recibo.Open();
}

// Reads the query's current row, so it relies on the report having moved to the row about to
// print.
void TF_Recibo_Cheque::QRBand1BeforePrint(report::Band &band, bool &)
{
    for (const Valor &v : kValores) {
        if (!v.continuacao)
            continue;
        // Set both ways for each row, as the same elements serve them all: a receipt with
        // `ACRESCIMO2` at zero hides caption and amount, and the next one, with 3.50, has to bring
        // them back.
        const bool mostra = !Q_Recibo.FieldByName(QLatin1String(v.campo))->AsCurrency().isZero();
        band.element(nomeRotulo(v))->visible = mostra;
        band.element(nomeCampo(v))->visible = mostra;
    }
    QRLabelRecebemos->caption = QStringLiteral("Recebemos de ") + maiusculas(texto(Q_Recibo, "RAZAO_SOCIAL_EMPRESA"));
    // The words of the net amount the receipt shows in figures.
    Extenso1.setValue(Q_Recibo.FieldByName(QStringLiteral("VALOR_LIQUIDO"))->AsCurrency());
    // `VALOR_LIQUIDO` is the sum for this row's description, while `LIQUIDO` is the whole cheque.
    // A cheque of 300.00 that pays 100.00 and 200.00 under two descriptions gives two receipts,
    // each with its own amount in words.
    QRRichTextExtenso->lines = QStringList{maiusculas(Extenso1.Text())};
    // Broken with the memo's own font and width, so a change of either in the layout carries over
    // here. The width can be passed as millimetres because that is the report's unit.
    QRMemoTitulos->lines =
        titulosEmLinhas(texto(Q_Recibo, "RELACAO_TITULOS"), QRMemoTitulos->font(), QRMemoTitulos->width);
    // A movement without a date prints neither place nor date.
    const db::TField *data = Q_Recibo.FieldByName(QStringLiteral("DATA"));
    QRLabelLocalData->caption =
        data->IsNull() ? QString() : LocalDataRecibo(texto(Q_Recibo, "CIDADE_EMPRESA"), data->AsDate());
}

// `Preview` and `Print` each call this, so printing after a preview prepares the pages again
// instead of reusing the ones shown.
report::PreparedReport TF_Recibo_Cheque::Prepara() { return framework::PreparaSobre(Relatorio, &Q_Recibo); }

// Cheques that give no receipt row show and print nothing.
void TF_Recibo_Cheque::Preview(QWidget *parent)
{
    const report::PreparedReport paginas = Prepara();
    if (!paginas.isEmpty())
        report::showPreview(paginas, parent);
}

void TF_Recibo_Cheque::Print(QPrinter &printer)
{
    // Without pages `report::print` is not called, so the printer gets no empty job.
    const report::PreparedReport paginas = Prepara();
    if (!paginas.isEmpty())
        report::print(paginas, printer);
}

} // namespace quira::printing
