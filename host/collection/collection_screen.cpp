/*
 * Lists the company's open receivables in a grid with check boxes and acts on them: boletos and
 * remittance for the titles marked, the Pix charge for the row the cursor is on. The grid holds
 * the state of each row: its first cell carries the receivable's key and amount, which the actions
 * and the totals read back. Boleto work builds fresh engine titles from the marked keys and drops
 * them when it ends, while a remittance is sent by keys alone. After a send or a visit to the Pix
 * screen, refresh rereads the list and restores the marks by key.
 */
#include "host/collection/collection_screen.h"

#include "host/collection/boleto_pdf.h"
#include "host/collection/collection_sending.h"
#include "host/collection/collection_titles.h"
#include "host/collection/pix_screen.h"
#include "host/collection/screen_failures.h"
#include "host/entry.h"
#include "host/file_choice.h"
#include "host/host_session.h"

#include "platform/report/display_format.h"
#include "platform/report/printing.h"
#include "platform/vcl/dialogs.h"
#include "src/collection/layouts/saida_boleto.h"
#include "src/collection/titulo.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <memory>

namespace host {

namespace {

using namespace quira::collection;

const QString kCaption = QStringLiteral("Cobrança - Títulos a Receber");
const QStringList kColumns = {QStringLiteral("Título"),     QStringLiteral("Nosso número"), QStringLiteral("Banco"),
                              QStringLiteral("Pagador"),    QStringLiteral("Vencimento"),   QStringLiteral("Valor"),
                              QStringLiteral("Remessa"),    QStringLiteral("Pix")};
// The amount a title's first cell keeps for the totals of the titles marked.
constexpr int kAmountRole = Qt::UserRole + 1;
// The order must match kColumns, since headers are set by position and cells by these values:
// cValor is 5 and "Valor" is the header at index 5. A new column goes into both at the same place.
enum Column { cTitulo, cNossoNumero, cBanco, cPagador, cVencimento, cValor, cRemessa, cPix };
const QString kNoneMarked = QStringLiteral("Marque os títulos (barra de espaço ou clique na caixa do título).");
const QStringList kPdfFilters = {QStringLiteral("Documentos PDF (*.pdf)")};

QString money(rtl::Currency amount)
{
    return report::formatNumber(amount, QStringLiteral("#,##0.00"));
}

// The flags replace the item's defaults, which would include editing and a user check box; refresh
// gives the check box back to the title cell alone. The item has no owner until setItem hands it
// to the table.
QTableWidgetItem *cell(const QString &text, Qt::Alignment align = Qt::AlignLeft)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(align | Qt::AlignVCenter);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

QPushButton *button(QWidget *parent, const char *name, const QString &text, const QString &tip)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(tip);
    return b;
}

// The engine's titles of the receivables `keys`, each owned here.
CollectionScreen::Titles titlesOf(db::TDatabase &database, const std::vector<qint64> &keys)
{
    CollectionScreen::Titles titles;
    for (qint64 key : keys) {
        // Each title enters the vector before it is filled, so if fillTitle throws, the vector
        // frees it together with those before it, and the caller gets all the titles or none.
        titles.push_back(std::make_unique<TcbTitulo>());
        collection::fillTitle(database, key, *titles.back());
    }
    return titles;
}

// Borrowed pointers in the same order as `titles`, which still owns the objects and must outlive
// the result.
std::vector<TcbTitulo *> pages(const CollectionScreen::Titles &titles)
{
    std::vector<TcbTitulo *> out;
    for (const auto &t : titles)
        out.push_back(t.get());
    return out;
}

// What a send cut off left, told as it is mended.
void tellClerk(const QString &text)
{
    vcl::MessageDlg(text, vcl::MsgType::Information, vcl::mbOK);
}

// Only a count of 1 takes the singular: 3 gives "3 boletos".
QString boletos(size_t count)
{
    return count == 1 ? QStringLiteral("1 boleto") : QStringLiteral("%1 boletos").arg(count);
}

} // namespace

CollectionScreen::CollectionScreen(HostSession &session, QWidget *parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("F_Cobranca"));
    setWindowTitle(kCaption);
    // Done before the list is filled and before a send is possible, so an account whose folder is
    // still '/tmp/' has its replacement by the time a remittance needs it.
    collection::useOwnDemoCollectionFolder(m_session);
    auto *layout = new QVBoxLayout(this);

    auto *choice = new QHBoxLayout;
    auto *caption = new QLabel(QStringLiteral("&Conta de cobrança"), this);
    m_accounts = new QComboBox(this);
    m_accounts->setObjectName(QStringLiteral("CB_Conta"));
    caption->setBuddy(m_accounts);
    choice->addWidget(caption);
    choice->addWidget(m_accounts, 1);
    m_totals = new QLabel(this);
    m_totals->setObjectName(QStringLiteral("L_Totais"));
    choice->addWidget(m_totals);
    layout->addLayout(choice);

    m_titles = new QTableWidget(0, int(kColumns.size()), this);
    m_titles->setObjectName(QStringLiteral("G_Titulos"));
    m_titles->setHorizontalHeaderLabels(kColumns);
    m_titles->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_titles->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The selected row and the marks are separate things: one row at a time has the cursor, which
    // the Pix button uses, while the check boxes may mark many for the other buttons.
    m_titles->setSelectionMode(QAbstractItemView::SingleSelection);
    m_titles->verticalHeader()->hide();
    m_titles->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_titles, 1);

    auto *buttons = new QHBoxLayout;
    QPushButton *preview = button(this, "B_Visualizar", QStringLiteral("&Visualizar"),
                                  QStringLiteral("Visualizar os boletos dos títulos marcados"));
    QPushButton *print = button(this, "B_Imprimir", QStringLiteral("&Imprimir"),
                                QStringLiteral("Imprimir os boletos dos títulos marcados"));
    QPushButton *pdf = button(this, "B_GerarPDF", QStringLiteral("Gerar P&DF"),
                              QStringLiteral("Gravar os boletos dos títulos marcados num arquivo PDF"));
    QPushButton *remittance = button(this, "B_Remessa", QStringLiteral("&Remessa"),
                                     QStringLiteral("Gravar a remessa de cobrança dos títulos marcados na pasta da conta"));
    QPushButton *pix = button(this, "B_Pix", QStringLiteral("Pi&x..."),
                              QStringLiteral("A cobrança Pix do título em que está o cursor"));
    QPushButton *exit = button(this, "B_Sair", QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));
    for (QPushButton *b : {preview, print, pdf, remittance, pix})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(exit);
    layout->addLayout(buttons);

    m_result = new QLabel(this);
    m_result->setObjectName(QStringLiteral("L_Resultado"));
    // Lets the clerk select and copy the path of the file just written.
    m_result->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_result->setWordWrap(true);
    layout->addWidget(m_result);

    connect(m_accounts, &QComboBox::currentIndexChanged, this, [this] { refresh(); });
    // Marking a title changes its item and so arrives here; the other columns have no check box
    // and cannot alter the totals.
    connect(m_titles, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (item->column() == cTitulo)
            showTotals();
    });
    // The local buttons preview and print hide the methods of the same names inside these lambdas,
    // so this-> is needed to reach the methods.
    connect(preview, &QPushButton::clicked, this, [this] { this->preview(); });
    connect(print, &QPushButton::clicked, this, [this] { this->print(); });
    connect(pdf, &QPushButton::clicked, this, [this] { savePdf(); });
    connect(remittance, &QPushButton::clicked, this, [this] { sendRemittance(); });
    connect(pix, &QPushButton::clicked, this, [this] { openPix(); });
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);
    // Comes after all the widgets are made, because it ends in refresh, which writes to the grid
    // and the totals label.
    fillAccounts();
    resize(900, 480);
}

void CollectionScreen::fillAccounts()
{
    // Clearing the box and adding its first item both move the current index, which would run
    // refresh with the accounts half filled. With the signals held back, the list is read once, by
    // the call at the end.
    const QSignalBlocker quiet(m_accounts);
    m_accounts->clear();
    // Key 0 stands for all accounts. It is stored as a qint64 like the real keys, so refresh reads
    // either kind with toLongLong and passes it on.
    m_accounts->addItem(QStringLiteral("Todas as contas"), qint64(0));
    for (const collection::CollectionAccount &a : collection::collectionAccounts(m_session.database(),
                                                                                  m_session.currentCompany()))
        m_accounts->addItem(a.caption, a.key);
    refresh();
}

void CollectionScreen::refresh()
{
    // A title is shown in the remittance its file holds, not in one a send cut off left.
    collection::whenFailing([this] { collection::mendAbandonedRemittances(m_session.database(), tellClerk); });
    // Taken before the rows are rebuilt, since the marks live only in the items about to be
    // replaced. They are matched by key, not by row: with 7 and 9 marked and only 9 in the new
    // list, 9 comes up checked wherever it now stands, and 7 is forgotten.
    const std::vector<qint64> marked = markedTitles();
    const std::vector<collection::Receivable> list = collection::openReceivables(
        m_session.database(), m_session.currentCompany(), m_accounts->currentData().toLongLong());
    m_titles->setRowCount(int(list.size()));
    rtl::Currency total;
    for (int row = 0; row < int(list.size()); ++row) {
        const collection::Receivable &r = list[size_t(row)];
        QTableWidgetItem *number = cell(r.number);
        number->setFlags(number->flags() | Qt::ItemIsUserCheckable);
        // The key is what markedTitles and openPix read back, and the amount is what showTotals
        // adds, so neither has to be parsed from the text shown in the cells.
        number->setData(Qt::UserRole, r.key);
        number->setData(kAmountRole, QVariant::fromValue(r.amount));
        number->setCheckState(std::find(marked.begin(), marked.end(), r.key) != marked.end() ? Qt::Checked
                                                                                             : Qt::Unchecked);
        m_titles->setItem(row, cTitulo, number);
        m_titles->setItem(row, cNossoNumero, cell(r.nossoNumero));
        m_titles->setItem(row, cBanco, cell(r.bank));
        m_titles->setItem(row, cPagador, cell(r.payer));
        m_titles->setItem(row, cVencimento, cell(r.dueDate.toString(QStringLiteral("dd/MM/yyyy"))));
        m_titles->setItem(row, cValor, cell(money(r.amount), Qt::AlignRight));
        // The receivable holds the remittance's full path, and the grid shows its last part:
        // "/a/b/c.rem" gives "c.rem", and a title not yet sent gives an empty cell.
        m_titles->setItem(row, cRemessa, cell(QFileInfo(r.remittance).fileName()));
        m_titles->setItem(row, cPix, cell(r.pixStatus));
        total += r.amount;
    }
    m_titles->resizeColumnsToContents();
    // Sizing the columns to their contents sized the last one too, which then no longer
    // reached the grid's edge: it is stretched again.
    m_titles->horizontalHeader()->setStretchLastSection(false);
    m_titles->horizontalHeader()->setStretchLastSection(true);
    // A newly filled grid has no current cell, and openPix works on the current row. Putting the
    // cursor on the first title means the row is missing only when the list is empty.
    if (m_titles->currentRow() < 0 && !list.empty())
        m_titles->setCurrentCell(0, cTitulo);
    // Must be set before showTotals, which puts this text at the start of the label.
    m_listed = list.empty() ? QStringLiteral("Nenhum título a receber em aberto.")
                            : QStringLiteral("%1 título(s) · Total: R$ %2").arg(list.size()).arg(money(total));
    showTotals();
}

// The list's count and total, and those of the titles marked.
void CollectionScreen::showTotals()
{
    int count = 0;
    rtl::Currency total;
    // Rows added by setRowCount have no items until they are filled, so a missing item is skipped.
    // Marked amounts of 10 and 5.50 give a count of 2 and a sum of 15.50; with none marked the
    // label shows the list's own total alone.
    for (int row = 0; row < m_titles->rowCount(); ++row)
        if (const QTableWidgetItem *item = m_titles->item(row, cTitulo); item && item->checkState() == Qt::Checked) {
            ++count;
            total += item->data(kAmountRole).value<rtl::Currency>();
        }
    m_totals->setText(count == 0 ? m_listed
                                 : QStringLiteral("%1 · %2 marcado(s): R$ %3").arg(m_listed).arg(count).arg(money(total)));
}

// Reads the check boxes afresh at each call and keeps no list of its own, so there is nothing to
// bring up to date when a mark changes.
std::vector<qint64> CollectionScreen::markedTitles() const
{
    std::vector<qint64> keys;
    for (int row = 0; row < m_titles->rowCount(); ++row)
        if (const QTableWidgetItem *item = m_titles->item(row, cTitulo); item && item->checkState() == Qt::Checked)
            keys.push_back(item->data(Qt::UserRole).toLongLong());
    return keys;
}

std::vector<qint64> CollectionScreen::chosen()
{
    const std::vector<qint64> keys = markedTitles();
    if (keys.empty())
        vcl::MessageDlg(kNoneMarked, vcl::MsgType::Information, vcl::mbOK);
    return keys;
}

void CollectionScreen::showResult(const QString &text)
{
    m_result->setText(text);
}

void CollectionScreen::withMarkedBoletos(const std::function<void(const Titles &)> &work)
{
    const std::vector<qint64> keys = chosen();
    // The clerk has been told by now, as chosen shows the message itself before it returns an
    // empty list.
    if (keys.empty())
        return;
    // The titles are built inside whenFailing, so a receivable that cannot be filled is handled
    // like a failure of the work itself. They are a temporary that lasts until `work` returns, so
    // `work` must not keep pointers to them.
    collection::whenFailing([&] { work(titlesOf(m_session.database(), keys)); });
}

void CollectionScreen::preview()
{
    // An exception at one title ends the loop, and the titles after it are not previewed.
    withMarkedBoletos([](const Titles &titles) {
        // One preview after another, each closed before the next opens.
        for (const auto &t : titles)
            layouts::Visualizar(*t);
    });
}

void CollectionScreen::print()
{
    withMarkedBoletos([this](const Titles &titles) {
        QPrinter printer;
        // Leaving the setup without accepting ends the work here, and the result line keeps its
        // earlier text.
        if (!report::showPrinterSetup(printer, 0, this))
            return;
        // A printer that writes a file gets every boleto in it, not only the last one.
        if (!printer.outputFileName().isEmpty() && titles.size() > 1) {
            // The problem comes back as text, empty when the file was saved. Thrown as a
            // CollectionError, it leaves through whenFailing and skips the result line below.
            if (const QString problem = collection::saveBoletosPdf(pages(titles), printer.outputFileName());
                !problem.isEmpty())
                throw collection::CollectionError(problem);
        } else {
            // Taken for paper, and also for a single boleto printed to a file: three titles with
            // an output file name go to saveBoletosPdf, while one title with the same name comes
            // here.
            for (const auto &t : titles)
                layouts::Imprimir(*t, &printer);
        }
        // Names the output file when there is one, otherwise the printer.
        showResult(QStringLiteral("Impresso(s) %1 em %2.")
                       .arg(boletos(titles.size()),
                            printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName()));
    });
}

void CollectionScreen::savePdf()
{
    withMarkedBoletos([this](const Titles &titles) {
        // Asked only once the titles are built, so a receivable that cannot be filled stops the
        // work before the clerk picks a file. An empty path means no choice was made, and nothing
        // is written.
        const QString path = chooseFile(this, FileChoice::Save, QStringLiteral("Gravar os boletos em PDF"),
                                        QDir::home().filePath(QStringLiteral("boletos.pdf")), kPdfFilters);
        if (path.isEmpty())
            return;
        if (const QString problem = collection::saveBoletosPdf(pages(titles), path); !problem.isEmpty())
            throw collection::CollectionError(problem);
        showResult(QStringLiteral("PDF gravado: %1 (%2)").arg(QDir::toNativeSeparators(path), boletos(titles.size())));
    });
}

void CollectionScreen::sendRemittance()
{
    const std::vector<qint64> keys = chosen();
    if (keys.empty())
        return;
    collection::whenFailing([&] {
        // The qualified name reaches the free function, not this method. It takes keys and not
        // filled titles, because it mends earlier sends and checks each receivable before laying
        // the titles out itself.
        const collection::SentRemittance sent = collection::sendRemittance(m_session.database(), keys, tellClerk);
        showResult(QStringLiteral("Remessa gravada: %1 (%2)").arg(QDir::toNativeSeparators(sent.path), sent.summary));
    });
    // Rereads the remittance column. Titles still listed keep their marks, but once they carry a
    // remittance, sending them again is refused with a message.
    refresh();
}

void CollectionScreen::openPix()
{
    const int row = m_titles->currentRow();
    // As refresh puts the cursor on a row whenever there are titles, no current row means an empty
    // list, which is what the message says.
    if (row < 0) {
        vcl::MessageDlg(QStringLiteral("Nenhum título a receber em aberto."), vcl::MsgType::Information, vcl::mbOK);
        return;
    }
    // The item can be used without a null check because refresh fills the first column of every
    // row it creates.
    const qint64 key = m_titles->item(row, cTitulo)->data(Qt::UserRole).toLongLong();
    collection::whenFailing([&] {
        PixScreen pix(m_session.database(), key, this);
        pix.exec();
    });
    // The Pix screen may have changed the charge, so its status is read again from the database.
    refresh();
}

namespace {

void openCollection(HostSession &session, void *)
{
    // The dialog lives on the stack for the length of exec, so each opening starts with a new list
    // and no marks.
    CollectionScreen screen(session, session.window());
    screen.exec();
}

} // namespace

} // namespace host

QUIRA_HOST_SCREEN_ENTRY("F_Cobranca", host::Menu::Cobranca, "Boletos e remessa de cobrança", host::openCollection);
