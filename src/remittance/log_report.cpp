/*
 * Builds the error log of one payment batch and one user as a printable band report and shows it
 * in a preview. The rows are first copied into memory, then the paying account's bank is looked up
 * to choose the title, and last the bands are laid out over the rows. The report is tied to its
 * data by column name, so kColumns, the select list and the detail fields have to agree. The row
 * source must outlive the report, which is given only its address.
 */
#include "src/remittance/log_report.h"

#include "src/common/rotinas_globais.h"

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/report/data_source.h"
#include "platform/report/graphic_elements.h"
#include "platform/report/preview_window.h"
#include "platform/report/text_elements.h"

namespace quira::remittance {

namespace {

// The remittance each bank's log is of, by the bank's code.
struct BankRemittance {
    int codigoBanco;
    const char *name;
};
// A bank missing from this list gets the general "Pag-For" title, so a new entry changes only the
// wording of the heading.
constexpr BankRemittance kBankRemittances[] = {
    {1, "Banco do Brasil"}, {33, "Santander"}, {341, "Itaú"}, {356, "Real"}, {399, "HSBC"},
};
// Q_Relatorio looks up each of these names in the query and appends the values in this order. A
// column added here must therefore also be selected in kSqlRelatorio.
const QStringList kColumns = {QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), QStringLiteral("NUMERO_TITULO"),
                              QStringLiteral("CODIGO_FORNECEDOR"), QStringLiteral("RAZAO_SOCIAL"),
                              QStringLiteral("OBSERVACAO")};
// Left joins keep a log row whose title or supplier cannot be found; its number or name is then
// null, but the message still gets printed. The supplier's code is the log's own, while the name
// is reached through the title.
const QString kSqlRelatorio = QStringLiteral(
    "select L.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO, L.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL, L.OBSERVACAO"
    " from QUIRA_FIN.LOG_REMESSA_PAGFOR L"
    " left join QUIRA_FIN.TITULO_PAGAR T on T.SEQUENCIAL_TITULO_PAGAR = L.SEQUENCIAL_TITULO_PAGAR"
    " left join QUIRA_MAT.FORNECEDOR F on F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR"
    " where L.SEQUENCIAL_PAGAMENTO = :pagamento and L.USUARIO = :usuario");

// Page width inside the margins (A4 portrait, 10 mm each side).
constexpr double kWidth = 190;

// Returns the new label so that the caller can go on to style it, as the heading and the bold
// column captions do.
report::Label *label(report::Band *band, const QString &name, const QString &caption, double left,
                     double top, double width)
{
    auto *l = band->add<report::Label>(name, left, top, width, 5);
    l->caption = caption;
    return l;
}

void line(report::Band *band, const QString &name, double top)
{
    auto *s = band->add<report::Shape>(name, 0, top, kWidth, 1);
    s->kind = report::Shape::Kind::HorizontalLine;
}

// The element's name gets the prefix "QR" while the bound column keeps its plain name:
// "QRNUMERO_TITULO" shows NUMERO_TITULO.
report::DataField *field(report::Band *band, const QString &name, double left, double width)
{
    auto *f = band->add<report::DataField>(QStringLiteral("QR") + name, left, 1, width, 5);
    f->fieldName = name;
    return f;
}

} // namespace

TF_Relatorio_Log_Remessa_Pagfor::TF_Relatorio_Log_Remessa_Pagfor(const LogReportLabels &labels,
                                                                 report::DataSource &rows, const QImage &logo,
                                                                 int codigoBanco)
{
    m_report.name = QStringLiteral("TF_Relatorio_Log_Remessa_Pagfor");
    const QString heading = logReportTitle(codigoBanco);
    m_report.title = heading;
    // A batch without log rows still prints its heading.
    m_report.printIfEmpty = true;
    m_report.setDataSource(&rows);

    report::Band *header = m_report.addBand(report::BandType::PageHeader, QStringLiteral("PageHeader"), 38);
    auto *picture = header->add<report::Image>(QStringLiteral("QRImage1"), 0, 1, 40, 10);
    picture->picture = logo;
    // Stretching with the aspect kept fits a logo of any size into the 40 by 10 box without
    // distorting it.
    picture->stretch = true;
    picture->keepAspect = true;
    // Left 80 plus width 110 reaches 190, the value of kWidth, so the right-aligned heading ends
    // where the rules below it end.
    auto *title = label(header, QStringLiteral("QRLabel1"), heading, 80, 2, 110);
    title->setFontSize(14);
    title->alignment = Qt::AlignRight;
    line(header, QStringLiteral("QRShape1"), 12);
    label(header, QStringLiteral("QRLabel2"), labels.empresa, 0, 15, kWidth);
    label(header, QStringLiteral("QRLabel11"), labels.numeroPagamento, 0, 21, kWidth);
    label(header, QStringLiteral("QRLabel3"), labels.dataPagamento, 0, 27, kWidth);
    line(header, QStringLiteral("QRShape2"), 34);

    report::Band *columns = m_report.addBand(report::BandType::ColumnHeader, QStringLiteral("ColumnHeader"), 8);
    // These captions share their left edges with the detail fields below, so a column must be
    // moved in both bands.
    label(columns, QStringLiteral("QRLabel4"), QStringLiteral("Chave"), 0, 1, 20)->setBold(true);
    label(columns, QStringLiteral("QRLabel5"), QStringLiteral("Título"), 22, 1, 25)->setBold(true);
    label(columns, QStringLiteral("QRLabel6"), QStringLiteral("Fornecedor"), 49, 1, 60)->setBold(true);
    label(columns, QStringLiteral("QRLabel7"), QStringLiteral("Observação"), 111, 1, 79)->setBold(true);
    line(columns, QStringLiteral("QRShape3"), 7);

    report::Band *detail = m_report.addBand(report::BandType::Detail, QStringLiteral("Detail"), 7);
    field(detail, QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 0, 20);
    field(detail, QStringLiteral("NUMERO_TITULO"), 22, 25);
    // The code (49 to 63) and the name (65 to 109) together fill the width of the single
    // "Fornecedor" caption, which runs from 49 to 109.
    field(detail, QStringLiteral("CODIGO_FORNECEDOR"), 49, 14)->alignment = Qt::AlignRight;
    field(detail, QStringLiteral("RAZAO_SOCIAL"), 65, 44);
    auto *note = field(detail, QStringLiteral("OBSERVACAO"), 111, 79);
    // Observations can be longer than the 79 mm column; wrapping and stretching let them run on to
    // further lines.
    note->wordWrap = true;
    note->stretch = true;

    report::Band *footer = m_report.addBand(report::BandType::PageFooter, QStringLiteral("PageFooter"), 9);
    line(footer, QStringLiteral("QRShape4"), 0);
    label(footer, QStringLiteral("QRLabel8"), QStringLiteral("QUIRA Financeiro"), 0, 2, 60);
    auto *issued = footer->add<report::SystemField>(QStringLiteral("QRSysData1"), 70, 2, 60, 5);
    issued->kind = report::SystemField::Kind::DateTime;
    issued->prefix = QStringLiteral("Emissão: ");
    auto *page = footer->add<report::SystemField>(QStringLiteral("QRSysData2"), 150, 2, 40, 5);
    page->kind = report::SystemField::Kind::PageNumber;
    page->prefix = QStringLiteral("Página: ");
    page->alignment = Qt::AlignRight;
}

QString logReportTitle(int codigoBanco)
{
    // The default stands unless a code matches: 341 ends the title with "Itaú", while 237 and the
    // 0 that logReportBank may return both end it with "Pag-For".
    QString name = QStringLiteral("Pag-For");
    for (const BankRemittance &bank : kBankRemittances)
        if (bank.codigoBanco == codigoBanco)
            name = QString::fromUtf8(bank.name);
    return QStringLiteral("Inconsistências Arquivo Remessa ") + name;
}

// Follows the batch to its account, the account to its branch and the branch to its bank. The
// joins are inner ones, so a gap anywhere along that path gives no row and the result is 0, a code
// that kBankRemittances does not list.
int logReportBank(const LogKey &key, const QString &databaseName)
{
    db::TQuery q(databaseName);
    q.SQL.SetText(QStringLiteral("select A.CODIGO_BANCO from QUIRA_FIN.PAGAMENTO_ELETRONICO P"
                                 " join QUIRA_FIN.CONTA_CORRENTE C on C.SEQUENCIAL_CONTA_CORRENTE = P.SEQUENCIAL_CONTA_CORRENTE"
                                 " join QUIRA_FIN.AGENCIA A on A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA"
                                 " where P.SEQUENCIAL_PAGAMENTO = :pagamento"));
    q.ParamByName(QStringLiteral("pagamento"))->SetValue(key.sequencialPagamento);
    q.Open();
    return q.IsEmpty() ? 0 : q.Fields[0]->AsInteger();
}

// Copies the rows out of the query, which is local and gone on return, so the report can move
// through them without an open cursor. Both batch and user are filtered, which keeps another
// user's log of the same batch out.
std::unique_ptr<report::MemoryDataSource> Q_Relatorio(const LogKey &key, const QString &databaseName)
{
    auto rows = std::make_unique<report::MemoryDataSource>(kColumns);
    db::TQuery q(databaseName);
    q.SQL.SetText(kSqlRelatorio);
    q.ParamByName(QStringLiteral("pagamento"))->SetValue(key.sequencialPagamento);
    q.ParamByName(QStringLiteral("usuario"))->SetValue(key.usuario);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        QVariantList values;
        // Values are taken by name in kColumns order, so the order of the select list does not
        // matter.
        for (const QString &c : kColumns)
            values << q.FieldByName(c)->Value();
        rows->appendRow(values);
    }
    return rows;
}

// The rows and the form live in this function, and the form refers to the rows. They last only as
// long as the preview call blocks, so a preview that returned at once would be left with destroyed
// objects.
void BandLogReport::preview(const LogReportLabels &labels, const LogKey &key)
{
    auto rows = Q_Relatorio(key);
    TF_Relatorio_Log_Remessa_Pagfor form(labels, *rows, common::LogotipoEmpresa(), logReportBank(key));
    report::PreviewWindow::preview(form.report(), m_owner);
}

} // namespace quira::remittance
