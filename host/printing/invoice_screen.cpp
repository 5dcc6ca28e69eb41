/*
 * Builds a dialog that lists the invoices of one romaneio and hands the chosen ones to a duplicata
 * entry function. The constructor fills the romaneio box, and a change of its index reopens the
 * invoice query behind the grid. The action button writes the chosen keys to QUIRA.CLAUSULA_IN and
 * then calls the entry with m_form, whose pointers lead to queries and a printer the dialog itself
 * owns. The dialog must therefore outlive that call, and the key rows must be written before it.
 */
#include "host/printing/invoice_screen.h"

#include "host/printing/screen_parts.h"

#include "platform/db/data_source.h"
#include "platform/db/field.h"
#include "platform/vcl/db_grid.h"
#include "platform/vcl/dialogs.h"

#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace host {

namespace {

// The screen's form definition.
const QString kSqlRomaneios = QStringLiteral(
    "select SEQUENCIAL_ROMANEIO, DESCRICAO from QUIRA_VEN.ROMANEIO order by SEQUENCIAL_ROMANEIO");

// The parameter is bound in openInvoices. Bound to null it equals no row, so the grid comes up
// empty instead of showing every invoice.
const QString kSqlNotaFiscal = QStringLiteral(
    "select nf.SEQUENCIAL_NOTA_SAIDA, nf.SEQUENCIAL_ROMANEIO, nf.NOTA_SAIDA, nf.SERIE, nf.DATA_EMISSAO,\n"
    "       nf.VALOR_TOTAL, cli.RAZAO_SOCIAL\n"
    "  from QUIRA_MAT.NOTA_SAIDA nf join QUIRA_FIN.CLIENTE cli on cli.CODIGO_CLIENTE = nf.CODIGO_CLIENTE\n"
    " where nf.SEQUENCIAL_ROMANEIO = :sequencial_romaneio\n"
    " order by nf.NOTA_SAIDA");

// The duplicatas of the chosen invoices: the printers add their own conditions.
const QString kSqlDuplicata = QStringLiteral(
    "select t.SEQUENCIAL_TITULO_RECEBER as sequencial_titulo_receber, t.DATA_EMISSAO as data_emissao,\n"
    "       t.NUMERO_TITULO as numero_titulo, t.DATA_VENCIMENTO as data_vencimento, t.VALOR as valor,\n"
    "       nf.NOTA_SAIDA as nota_saida, cli.RAZAO_SOCIAL as razao_social,\n"
    "       cli.ENDERECO || ', ' || cli.NUMERO as endereco, cli.CEP as cep, cli.CGC as cgc,\n"
    "       cli.INSCRICAO_ESTADUAL as inscricao_estadual, cli.CIDADE as descricao, cli.UF as uf\n"
    "  from QUIRA_MAT.NOTA_SAIDA nf, QUIRA_FIN.RELACIONAMENTO_TITULO_RECEBER rt, QUIRA_FIN.TITULO_RECEBER t,\n"
    "       QUIRA_FIN.CLIENTE cli\n"
    " where rt.SEQUENCIAL_NOTA_SAIDA = nf.SEQUENCIAL_NOTA_SAIDA\n"
    "   and t.SEQUENCIAL_TITULO_RECEBER = rt.SEQUENCIAL_TITULO_RECEBER\n"
    "   and cli.CODIGO_CLIENTE = t.CODIGO_CLIENTE\n"
    "   and t.DATA_BAIXA is null");

// A count without grouping gives one row in any case, with QUANTIDADE 0 when no order of the
// romaneio qualifies.
const QString kSqlVerificaMarchant = QStringLiteral(
    "select count(*) as QUANTIDADE\n"
    "  from QUIRA_VEN.PEDIDO p join QUIRA_FIN.REPRESENTANTE r on r.CODIGO_REPRESENTANTE = p.CODIGO_REPRESENTANTE\n"
    " where p.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO and r.TIPO_COMISSAO = 3");

// The marchant's duplicatas: one per invoice, numbered after it and valued at its total,
// due thirty days after it.
const QString kSqlDuplicataMarchant = QStringLiteral(
    "select (select min(rt.SEQUENCIAL_TITULO_RECEBER) from QUIRA_FIN.RELACIONAMENTO_TITULO_RECEBER rt\n"
    "         where rt.SEQUENCIAL_NOTA_SAIDA = nf.SEQUENCIAL_NOTA_SAIDA) as sequencial_titulo_receber,\n"
    "       nf.DATA_EMISSAO as data_emissao, nf.NOTA_SAIDA || '-1' as numero_titulo,\n"
    "       to_char(nf.DATA_EMISSAO + 30, 'DD/MM/YYYY') as data_vencimento, nf.VALOR_TOTAL as valor,\n"
    "       nf.NOTA_SAIDA as nota_saida, cli.RAZAO_SOCIAL as razao_social,\n"
    "       cli.ENDERECO || ', ' || cli.NUMERO as endereco, cli.CEP as cep, cli.CGC as cgc,\n"
    "       cli.INSCRICAO_ESTADUAL as inscricao_estadual, cli.CIDADE as descricao, cli.UF as uf\n"
    "  from QUIRA_MAT.NOTA_SAIDA nf, QUIRA_FIN.CLIENTE cli\n"
    " where cli.CODIGO_CLIENTE = nf.CODIGO_CLIENTE");

// Both keys go together, so invoices and titles of an earlier choice cannot mix with the new one;
// rows under other keys stay.
const QString kSqlLimpaClausula = QStringLiteral("delete from QUIRA.CLAUSULA_IN where CHAVE in (0, 2)");
const QString kSqlInsereNota = QStringLiteral("insert into QUIRA.CLAUSULA_IN (CHAVE, NUMERO) values (0, :nota)");
// Inserts from a select: an invoice with three titles adds three rows under key 2, and one without
// titles adds none and raises no error.
const QString kSqlInsereTitulos = QStringLiteral(
    "insert into QUIRA.CLAUSULA_IN (CHAVE, NUMERO)\n"
    " select 2, rt.SEQUENCIAL_TITULO_RECEBER from QUIRA_FIN.RELACIONAMENTO_TITULO_RECEBER rt\n"
    "  where rt.SEQUENCIAL_NOTA_SAIDA = :nota");

// Uses a query of its own for each statement, so the cursor of m_notaFiscal stays where
// fillSelection put it.
void run(const QString &sql, const QVariant &nota = {})
{
    db::TQuery q(QStringLiteral("Host_Base"));
    q.SQL.SetText(sql);
    // The delete has no :nota and is run without a value, which leaves the QVariant invalid and
    // skips the binding. A typed null is still valid to Qt and would be bound.
    if (nota.isValid())
        q.ParamByName(QStringLiteral("nota"))->SetValue(nota);
    q.ExecSQL();
}

} // namespace

// Returns the constant, not m_form.SQLDuplicata, so the answer stays the same after the form's
// text has been changed.
QString InvoiceScreen::baseDuplicataSql() { return kSqlDuplicata; }

// `entry` must point to a real function, as duplicatas calls it directly. The grid and its source
// have to exist before openInvoices runs at the end.
InvoiceScreen::InvoiceScreen(DuplicataEntry entry, const QString &caption, QWidget *parent)
    : QDialog(parent), m_entry(entry)
{
    setObjectName(QStringLiteral("F_Nota_Faturada"));
    setWindowTitle(caption);
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    m_romaneios = new QComboBox(this);
    m_romaneios->setObjectName(QStringLiteral("CB_Romaneio"));
    form->addRow(QStringLiteral("Romaneio"), m_romaneios);
    layout->addLayout(form);

    m_notaFiscal.Name = QStringLiteral("Q_Nota_Fiscal");
    m_notaFiscal.SQL.SetText(kSqlNotaFiscal);
    // The grid reads the source and the source reads m_notaFiscal, so both must live as long as
    // the grid is attached to them.
    m_source = std::make_unique<db::TDataSource>(&m_notaFiscal);
    m_grid = new vcl::TDBGrid(QStringLiteral("DBGrid1"), this);
    m_grid->setColumns({{"NOTA_SAIDA", QStringLiteral("Nota"), 70, Qt::AlignRight},
                        {"SERIE", QStringLiteral("Série"), 40},
                        {"DATA_EMISSAO", QStringLiteral("Emissão"), 90},
                        {"VALOR_TOTAL", QStringLiteral("Valor"), 90, Qt::AlignRight},
                        {"RAZAO_SOCIAL", QStringLiteral("Cliente"), 240}});
    m_grid->setReadOnly(true);
    m_grid->setMultiSelect(true);
    m_grid->setDataSource(m_source.get());
    layout->addWidget(m_grid, 1);

    m_duplicatas = addActionButtons(this, layout, QStringLiteral("&Duplicatas"), QStringLiteral("B_Duplicatas"));
    connect(m_duplicatas, &QPushButton::clicked, this, [this] { duplicatas(); });

    // This query gets no SQL here; the base text travels separately in m_form.SQLDuplicata.
    m_impressaoDuplicata.Name = QStringLiteral("Q_Impressao_Duplicata");
    m_verificaMarchant.Name = QStringLiteral("Q_VerificaMarchant");
    m_verificaMarchant.SQL.SetText(kSqlVerificaMarchant);
    m_duplicataMarchant.Name = QStringLiteral("Q_Duplicata_Marchant");
    // Its subquery takes the lowest title key of an invoice, so an invoice with titles 51, 52 and
    // 53 still gives one row, with 51; an invoice without titles gives null there.
    m_duplicataMarchant.SQL.SetText(kSqlDuplicataMarchant);
    m_tituloObservacao.Name = QStringLiteral("Q_Titulo_Observacao");

    // The screen's duplicata printer as the ERP configures it.
    configureFormPrinter(m_rdPrintDup, QStringLiteral("RDPrintDup"), 36, 80, textprinter::TFonteTamanho::S10cpp, this);

    // The form borrows addresses of members and owns nothing: these pointers end with the dialog.
    m_form.Q_Nota_Fiscal = &m_notaFiscal;
    m_form.Q_Impressao_Duplicata = &m_impressaoDuplicata;
    m_form.Q_VerificaMarchant = &m_verificaMarchant;
    m_form.Q_Duplicata_Marchant = &m_duplicataMarchant;
    m_form.RDPrintDup = &m_rdPrintDup;
    m_form.Q_Titulo_Observacao = &m_tituloObservacao;
    m_form.SQLDuplicata = kSqlDuplicata;

    db::TQuery romaneios(QStringLiteral("Host_Base"));
    romaneios.SQL.SetText(kSqlRomaneios);
    romaneios.Open();
    // The key is stored as item data beside the visible text; selectRomaneio searches by it and
    // openInvoices binds it.
    for (romaneios.First(); !romaneios.Eof(); romaneios.Next())
        m_romaneios->addItem(QStringLiteral("%1 - %2").arg(romaneios.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsString(),
                                                           romaneios.FieldByName(QStringLiteral("DESCRICAO"))->AsString()),
                             romaneios.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsLargeInt());
    // Connected only after the box is filled, because adding the first item to an empty box
    // already changes the index and would open the invoices early. The first load is therefore
    // called by hand.
    connect(m_romaneios, &QComboBox::currentIndexChanged, this, [this] { openInvoices(); });
    openInvoices();
    resize(640, 360);
}

InvoiceScreen::~InvoiceScreen()
{
    // The grid is a child widget, deleted by the base class after the members m_source and
    // m_notaFiscal are gone. Detaching it here keeps it from reaching a destroyed source.
    m_grid->setDataSource(nullptr);
}

bool InvoiceScreen::selectRomaneio(qint64 sequencialRomaneio)
{
    // An unknown key gives -1, and the screen then keeps its present romaneio and invoices.
    const int index = m_romaneios->findData(sequencialRomaneio);
    if (index < 0)
        return false;
    m_romaneios->setCurrentIndex(index);
    // Setting the index the box already has emits no signal, so this call makes sure the invoices
    // are read afresh in that case too.
    openInvoices();
    return true;
}

void InvoiceScreen::openInvoices()
{
    // The query is closed first so that it runs again with the new parameter.
    m_notaFiscal.Close();
    m_notaFiscal.ParamByName(QStringLiteral("sequencial_romaneio"))
        ->SetValue(m_romaneios->currentIndex() < 0 ? QVariant() : m_romaneios->currentData());
    m_notaFiscal.Open();
    m_notaFiscal.FieldByName(QStringLiteral("VALOR_TOTAL"))->DisplayFormat = QStringLiteral("#,##0.00");
    // Selected rows are kept as bookmarks into the former result; left in place, they would be
    // taken by fillSelection as rows of this one.
    m_grid->clearSelectedRows();
}

// The chosen invoices, or the current one when none is chosen.
void InvoiceScreen::fillSelection()
{
    run(kSqlLimpaClausula);
    std::vector<db::TBookmark> chosen = m_grid->SelectedRows();
    // With no row selected the current one stands in. If the query is empty too, the list stays
    // empty and both keys are simply left cleared.
    if (chosen.empty() && !m_notaFiscal.IsEmpty())
        chosen.push_back(m_notaFiscal.GetBookmark());
    // The loop moves the query's cursor to read each key, so the clerk's row is remembered and
    // restored at the end.
    const db::TBookmark current = m_notaFiscal.GetBookmark();
    // Two chosen invoices with one and three titles of their own leave two rows under key 0 and
    // four under key 2.
    for (const db::TBookmark &row : chosen) {
        m_notaFiscal.GotoBookmark(row);
        const QVariant nota = m_notaFiscal.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value();
        run(kSqlInsereNota, nota);
        run(kSqlInsereTitulos, nota);
    }
    if (current.IsValid())
        m_notaFiscal.GotoBookmark(current);
}

void InvoiceScreen::duplicatas()
{
    // Stops before the table is touched, so the rows of the previous choice remain.
    if (m_notaFiscal.IsEmpty()) {
        vcl::MessageDlg(QStringLiteral("Não há notas fiscais neste romaneio."), vcl::MsgType::Information, vcl::mbOK);
        return;
    }
    fillSelection();
    // The entry takes a pointer to a pointer, hence this local variable. It lasts only for the
    // call, so its address must not be kept.
    NotaFaturadaHostForm *form = &m_form;
    m_entry(&form);
}

} // namespace host
