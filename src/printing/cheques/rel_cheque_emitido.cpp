/*
 * Lists the cheques issued, grouped by supplier or customer, with a sum for each group and a grand
 * total. `AbreRelatorio` puts the movements in the key list and opens the query, whose rows feed
 * the bands laid out by the constructor. One column table places both the headings and the fields,
 * and its amount column also places the totals. `PreencheMovimentos` serves the cheque receipts
 * too, under the same key.
 */
#include "src/printing/cheques/rel_cheque_emitido.h"

#include "src/common/rotinas_globais.h"

#include "platform/report/graphic_elements.h"
#include "platform/report/text_elements.h"

namespace quira::printing {

namespace {

// The titles each cheque pays under their supplier (or customer); the cheques paying no
// title under their payee. The movements come through the key list, bound by its key.
const QString kSqlRelatorio = QStringLiteral(
    "select m.DOCUMENTO,"
    " case when t.CODIGO_CLIENTE is not null then c.CODIGO_CONTA_CONTABIL else f.CODIGO_CONTA_CONTABIL end"
    " CODIGO_CONTA_CONTABIL,"
    " case when t.CODIGO_FORNECEDOR is not null then f.RAZAO_SOCIAL else c.RAZAO_SOCIAL end RAZAO_SOCIAL_FORNECEDOR,"
    " coalesce(t.CODIGO_FORNECEDOR, t.CODIGO_CLIENTE) CODIGO_FORNECEDOR, m.NOMINAL, p.VALOR_LIQUIDO VALOR,"
    " t.SEQUENCIAL_TITULO_PAGAR, t.NUMERO_TITULO, t.NUMERO_TITULO_BANCO, t.DATA_VENCIMENTO, m.DATA"
    " from QUIRA_FIN.PAGAMENTO_TITULO p"
    " join QUIRA_FIN.TITULO_PAGAR t on t.SEQUENCIAL_TITULO_PAGAR = p.SEQUENCIAL_TITULO_PAGAR"
    " join QUIRA_FIN.MOVIMENTO_BANCARIO m on m.SEQUENCIAL_MOVIMENTO_BANCARIO = p.SEQUENCIAL_MOVIMENTO_BANCARIO"
    " left join QUIRA_MAT.FORNECEDOR f on f.CODIGO_FORNECEDOR = t.CODIGO_FORNECEDOR"
    " left join QUIRA_FIN.CLIENTE c on c.CODIGO_CLIENTE = t.CODIGO_CLIENTE"
    " where p.SEQUENCIAL_MOVIMENTO_BANCARIO in (select NUMERO from QUIRA.CLAUSULA_IN where CHAVE = :chave)"
    " union all"
    " select m.DOCUMENTO, 0, m.NOMINAL, 0, m.NOMINAL, m.VALOR, 0, null, null, null, m.DATA"
    " from QUIRA_FIN.MOVIMENTO_BANCARIO m"
    " where m.SEQUENCIAL_MOVIMENTO_BANCARIO in (select NUMERO from QUIRA.CLAUSULA_IN where CHAVE = :chave)"
    " and not exists (select 1 from QUIRA_FIN.PAGAMENTO_TITULO x"
    " where x.SEQUENCIAL_MOVIMENTO_BANCARIO = m.SEQUENCIAL_MOVIMENTO_BANCARIO and x.SEQUENCIAL_TITULO_PAGAR > 0)"
    " order by 11, 4, 1");

const QString kMascara = QStringLiteral("###,###,##0.00");
constexpr double kFonte = 8;

// The column table is in millimetres, while this report's elements are placed in screen pixels;
// table values pass through here first.
double px(double mm) { return report::fromMillimetres(mm, report::Unit::ScreenPixels); }

report::Label *rotulo(report::Band *band, const QString &name, const QString &caption, double left, double top,
                      double width, double height)
{
    auto *label = band->add<report::Label>(name, left, top, width, height);
    label->caption = caption;
    label->setFontSize(kFonte);
    return label;
}

report::Shape *regua(report::Band *band, const QString &name, double left, double top, double width)
{
    auto *shape = band->add<report::Shape>(name, left, top, width, 2);
    shape->kind = report::Shape::Kind::HorizontalLine;
    return shape;
}

// Puts a rule and a total under the amount column. With `porGrupo` the total starts again after it
// prints; without it, it runs to the end. Groups of 100.00 and 250.00 print those sums in their
// footers and 350.00 in the summary.
report::Aggregate *soma(report::Band *band, const QString &name, bool porGrupo)
{
    // Index 6 is the `VALOR` row of the table; if the columns are reordered, this has to follow,
    // or the totals leave their column.
    const ColunaChequeEmitido &valor = kColunasChequeEmitido[6];
    regua(band, name + QStringLiteral("_Regua"), px(valor.esquerda), 1, px(valor.largura));
    auto *total = band->add<report::Aggregate>(name, px(valor.esquerda), 4, px(valor.largura), 14);
    total->fieldName = QStringLiteral("VALOR");
    total->displayFormat = kMascara;
    total->alignment = Qt::AlignRight;
    total->resetAfterPrint = porGrupo;
    total->setFontSize(kFonte);
    return total;
}

} // namespace

// Caption, field, left and width in millimetres, and whether the value lines up on the right. Each
// field must be a column of `kSqlRelatorio` and appear once, as it also names the elements. The
// last column ends at 173.3 + 22.0 = 195.3 mm, within the 195.9 that Letter paper leaves between
// margins of 10.
const ColunaChequeEmitido kColunasChequeEmitido[7] = {
    {"Cta. Contabil", "CODIGO_CONTA_CONTABIL", 0, 16.7, true},
    {"No. Título", "NUMERO_TITULO", 17.7, 20.2, false},
    {"No. Tit. Banco", "NUMERO_TITULO_BANCO", 38.9, 29.7, false},
    {"Data", "DATA", 69.6, 20.4, false},
    {"Cheque", "DOCUMENTO", 91.0, 18.1, false},
    {"Favorecido", "NOMINAL", 110.1, 61.9, false},
    {"Valor", "VALOR", 173.3, 22.0, true},
};

// Clears the key before filling it, so a call replaces the earlier list and an empty list leaves
// the queries no movement to find. A caller must fill the key before opening a query that reads
// it.
void PreencheMovimentos(int chave, const QList<qint64> &movimentos)
{
    common::LimpaClausulaIn(chave);
    // The number travels as a double, which is exact for whole numbers up to 2^53.
    for (const qint64 movimento : movimentos)
        common::InsereClausulaIn(chave, QVariant(double(movimento)));
}

// Adjusts bands and labels that exist before this body runs (`QRBand2`, `QRBand4`, `QRLabel1`,
// `QRShape1`) and adds the group, detail, footer and summary bands.
TF_Rel_Cheque_Emitido::TF_Rel_Cheque_Emitido()
{
    Relatorio.name = QStringLiteral("TF_Rel_Cheque_Emitido");
    Relatorio.title = QStringLiteral("Relação Cheques Emitidos");
    Relatorio.page.paper = report::Paper::Letter;
    Relatorio.page.leftMargin = Relatorio.page.rightMargin = px(10);
    Relatorio.page.topMargin = Relatorio.page.bottomMargin = px(10);
    Relatorio.pageHeaderOnFirstPage = true;
    Relatorio.setFontSize(kFonte);
    QRBand4->enabled = false;
    QRLabel1->caption = Relatorio.title;
    // Taken after paper and margins are set, since the band's width follows from them.
    QRShape1->width = Relatorio.bandWidth();
    SetDataSet(&Q_Relatorio);

    // Makes room for what is added below: the bank at 56, the captions from 76 to 90 and the rule
    // at 93.
    QRBand2->height = 98;
    QRLabelBanco = rotulo(QRBand2, QStringLiteral("QRLabelBanco"), QStringLiteral("Banco: "), 0, 56, 500, 14);
    QRLabelBanco->setBold(true);
    for (const ColunaChequeEmitido &c : kColunasChequeEmitido) {
        // Captions are read as UTF-8 because of "No. Título"; the field names are plain ASCII.
        auto *titulo = rotulo(QRBand2, QStringLiteral("Titulo_") + QLatin1String(c.campo), QString::fromUtf8(c.titulo),
                              px(c.esquerda), 76, px(c.largura), 14);
        titulo->setBold(true);
        // The amounts' caption over their right edge; the ledger account's, longer than
        // its numbers, from the margin, and smaller rather than over the title's number.
        titulo->alignment = c.direita && c.esquerda > 0 ? Qt::AlignRight : Qt::AlignLeft;
        // A caption too long for its column is printed smaller instead of running into the next
        // one.
        titulo->shrinkToFit = true;
    }
    regua(QRBand2, QStringLiteral("QRShapeColunas"), 0, 93, Relatorio.bandWidth());
    QRBand2->beforePrint = [this](report::Band &band, bool &print) { QRBand2BeforePrint(band, print); };

    QRGroup1 = Relatorio.addBand(report::BandType::GroupHeader, QStringLiteral("QRGroup1"), 18);
    // A group ends when the code changes from one row to the next, and the query sorts by date
    // before code. A supplier paid on two dates, with another in between, therefore heads two
    // groups, each with its own sum.
    QRGroup1->groupField = QStringLiteral("CODIGO_FORNECEDOR");
    rotulo(QRGroup1, QStringLiteral("QRLabelFornecedor"), QStringLiteral("Fornecedor"), 0, 2, 70, 14)->setItalic(true);
    auto *fornecedor = QRGroup1->add<report::DataField>(QStringLiteral("QRDBTextFornecedor"), 72, 2, 500, 14);
    fornecedor->fieldName = QStringLiteral("RAZAO_SOCIAL_FORNECEDOR");
    fornecedor->setFontSize(kFonte);
    fornecedor->setItalic(true);

    QRBand3 = Relatorio.addBand(report::BandType::Detail, QStringLiteral("QRBand3"), 16);
    // Walks the same table as the captions, so each value stands under its heading.
    for (const ColunaChequeEmitido &c : kColunasChequeEmitido) {
        auto *campo = QRBand3->add<report::DataField>(QStringLiteral("Campo_") + QLatin1String(c.campo), px(c.esquerda), 1,
                                                      px(c.largura), 14);
        campo->fieldName = QString::fromLatin1(c.campo);
        campo->alignment = c.direita ? Qt::AlignRight : Qt::AlignLeft;
        campo->setFontSize(kFonte);
        // Amounts take the mask of the totals and dates their own format; the remaining columns
        // print as they come.
        if (campo->fieldName == QLatin1String("VALOR"))
            campo->displayFormat = kMascara;
        else if (campo->fieldName == QLatin1String("DATA"))
            campo->displayFormat = QStringLiteral("dd/mm/yyyy");
    }

    QRGroupFooter = Relatorio.addBand(report::BandType::GroupFooter, QStringLiteral("QRGroupFooter"), 22);
    // Ties the footer to its group, so that the sum prints where the group ends.
    QRGroup1->groupFooter = QRGroupFooter;
    QRExprGrupo = soma(QRGroupFooter, QStringLiteral("QRExprGrupo"), true);
    QRExprGrupo->setItalic(true);

    QRSummary = Relatorio.addBand(report::BandType::Summary, QStringLiteral("QRSummary"), 22);
    QRExprTotal = soma(QRSummary, QStringLiteral("QRExprTotal"), false);
    QRExprTotal->setBold(true);
}

// The list is filled before the query opens, as both halves of the union look their movements up
// by this key. Whatever the key held before, such as the movements of a receipt, is replaced.
void TF_Rel_Cheque_Emitido::AbreRelatorio(const QList<qint64> &movimentos)
{
    PreencheMovimentos(kChaveMovimentosCheque, movimentos);
    Q_Relatorio.Close();
    Q_Relatorio.SQL.SetText(kSqlRelatorio);
    Q_Relatorio.ParamByName(QStringLiteral("chave"))->SetAsInteger(kChaveMovimentosCheque);
    Q_Relatorio.Open();
}

// The bank's name is read when the heading prints, so `NomeBanco` can be set after construction
// but has to be there before the pages are prepared.
void TF_Rel_Cheque_Emitido::QRBand2BeforePrint(report::Band &, bool &)
{
    QRLabelBanco->caption = QStringLiteral("Banco: ") + NomeBanco;
}

} // namespace quira::printing
