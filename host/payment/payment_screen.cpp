#include "host/payment/payment_screen.h"

#include "host/host_session.h"
#include "host/payment/batch_view.h"
#include "host/payment/payment_sending.h"

#include "platform/vcl/dialogs.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace host {

namespace {

const QString kCaption = QStringLiteral("Enviar Pagamento Eletrônico para o Banco");
const QStringList kItemColumns = {QStringLiteral("Fornecedor"), QStringLiteral("Modalidade"),
                                  QStringLiteral("Vencimento"), QStringLiteral("Valor")};
const QStringList kLogColumns = {QStringLiteral("Título"), QStringLiteral("Fornecedor"), QStringLiteral("Observação")};
const QString kNoParameters = QStringLiteral(
    "A conta corrente deste pagamento não tem os parâmetros de pagamento eletrônico (o diretório do arquivo de "
    "remessa): cadastre-os para enviá-lo.");

PaymentScreen::FolderOpener &folderOpener()
{
    static PaymentScreen::FolderOpener opener = [](const QString &folder) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
    };
    return opener;
}

QTableWidget *listTable(QWidget *parent, const char *name, const QStringList &columns)
{
    auto *table = new QTableWidget(0, int(columns.size()), parent);
    table->setObjectName(QLatin1String(name));
    table->setHorizontalHeaderLabels(columns);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

void putCell(QTableWidget *table, int row, int column, const QString &text, Qt::Alignment align = Qt::AlignLeft)
{
    auto *cell = new QTableWidgetItem(text);
    cell->setTextAlignment(align | Qt::AlignVCenter);
    table->setItem(row, column, cell);
}

QString itemsCaption(int count, rtl::Currency total)
{
    if (count == 0)
        return QStringLiteral("Nenhum item neste pagamento.");
    return QStringLiteral("%1 %2 · Total: R$ %3")
        .arg(count)
        .arg(count == 1 ? QStringLiteral("item") : QStringLiteral("itens"), moneyText(total));
}

} // namespace

PaymentScreen::FolderOpener PaymentScreen::setFolderOpener(FolderOpener opener)
{
    FolderOpener previous = std::move(folderOpener());
    folderOpener() = std::move(opener);
    return previous;
}

PaymentScreen::PaymentScreen(HostSession &session, const RemittanceEntry &entry, QWidget *parent)
    : QDialog(parent), m_session(session), m_entry(entry)
{
    setObjectName(QStringLiteral("TF_Enviar_Pagamento_Banco"));
    setWindowTitle(kCaption);
    auto *layout = new QVBoxLayout(this);

    auto *choice = new QHBoxLayout;
    auto *caption = new QLabel(QStringLiteral("&Pagamento"), this);
    m_batches = new QComboBox(this);
    m_batches->setObjectName(QStringLiteral("CB_Pagamento"));
    caption->setBuddy(m_batches);
    choice->addWidget(caption);
    choice->addWidget(m_batches, 1);
    m_totals = new QLabel(this);
    m_totals->setObjectName(QStringLiteral("L_Totais"));
    choice->addWidget(m_totals);
    layout->addLayout(choice);

    m_items = listTable(this, "G_Itens", kItemColumns);
    layout->addWidget(m_items, 1);
    m_noParameters = new QLabel(kNoParameters, this);
    m_noParameters->setObjectName(QStringLiteral("L_SemParametros"));
    m_noParameters->setWordWrap(true);
    m_noParameters->hide();
    layout->addWidget(m_noParameters);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_send = new QPushButton(QStringLiteral("Enviar"), this);
    m_send->setObjectName(QStringLiteral("B_Enviar"));
    buttons->addWidget(m_send);
    auto *close = new QPushButton(QStringLiteral("Sair"), this);
    close->setObjectName(QStringLiteral("B_Sair"));
    buttons->addWidget(close);
    layout->addLayout(buttons);

    auto *outcome = new QHBoxLayout;
    m_result = new QLabel(this);
    m_result->setObjectName(QStringLiteral("L_Resultado"));
    m_result->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_result->setWordWrap(true);
    outcome->addWidget(m_result, 1);
    m_openFolder = new QPushButton(QStringLiteral("Abrir &pasta"), this);
    m_openFolder->setObjectName(QStringLiteral("B_AbrirPasta"));
    m_openFolder->hide();
    outcome->addWidget(m_openFolder);
    layout->addLayout(outcome);
    m_log = listTable(this, "G_Log", kLogColumns);
    m_log->hide();
    layout->addWidget(m_log, 1);

    connect(m_batches, &QComboBox::currentIndexChanged, this, [this] { showItems(); });
    connect(m_send, &QPushButton::clicked, this, [this] { send(); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_openFolder, &QPushButton::clicked, this, [this] {
        // A workstation without a file manager still has the file: the clerk is told where.
        if (!folderOpener() || !folderOpener()(m_writtenFolder))
            vcl::MessageDlg(QStringLiteral("Não foi possível abrir um gerenciador de arquivos nesta estação.\r\n"
                                           "O arquivo de remessa está na pasta %1")
                                .arg(QDir::toNativeSeparators(m_writtenFolder)),
                            vcl::MsgType::Information, vcl::mbOK);
    });
    resize(820, 480);
    refresh();
}

void PaymentScreen::refresh()
{
    const QSignalBlocker quiet(m_batches);
    m_batches->clear();
    PaymentSending sending(m_entry, m_session.currentCompany());
    for (const auto &[key, caption] : sending.batches())
        m_batches->addItem(caption, key);
    showItems();
}

void PaymentScreen::showItems()
{
    m_items->setRowCount(0);
    m_noParameters->hide();
    m_send->setEnabled(true);
    if (m_batches->currentIndex() < 0) {
        m_totals->setText(QStringLiteral("Nenhum pagamento aprovado para enviar."));
        return;
    }
    PaymentSending sending(m_entry, m_session.currentCompany());
    if (sending.selectBatch(m_batches->currentData().toLongLong()) != PaymentSending::Selection::Selected)
        return;
    // Without the account's parameters no file can be written: said before it is tried.
    if (!sending.hasParameters()) {
        m_noParameters->show();
        m_send->setEnabled(false);
    }
    const BatchItems batch = readBatchItems(sending.form());
    m_items->setRowCount(int(batch.items.size()));
    for (int row = 0; row < int(batch.items.size()); ++row) {
        const BatchItem &item = batch.items[size_t(row)];
        putCell(m_items, row, 0, item.supplier);
        putCell(m_items, row, 1, item.modality);
        putCell(m_items, row, 2, item.dueDate.toString(QStringLiteral("dd/MM/yyyy")));
        putCell(m_items, row, 3, moneyText(item.amount), Qt::AlignRight);
    }
    m_items->resizeColumnsToContents();
    m_totals->setText(itemsCaption(batch.count, batch.total));
}

void PaymentScreen::send()
{
    if (m_batches->currentIndex() < 0) {
        vcl::MessageDlg(QStringLiteral("Nenhum pagamento aprovado para enviar."), vcl::MsgType::Information, vcl::mbOK);
        return;
    }
    const qint64 batch = m_batches->currentData().toLongLong();
    PaymentSending sending(m_entry, m_session.currentCompany());
    if (sending.selectBatch(batch) != PaymentSending::Selection::Selected)
        return;
    sending.form().Owner = this;
    sending.send(m_session.library());
    if (sending.situacao() == QLatin1String("E"))
        showSent(sending.writtenPath());
    else
        showStopped(batch);
    // A batch sent leaves the list of the approved ones.
    refresh();
}

void PaymentScreen::showSent(const QString &path)
{
    m_writtenFolder = QFileInfo(path).absolutePath();
    m_result->setText(QStringLiteral("Arquivo gerado: %1").arg(path));
    m_openFolder->show();
    m_log->hide();
}

void PaymentScreen::showStopped(qint64 batch)
{
    m_writtenFolder.clear();
    m_openFolder->hide();
    const std::vector<LogLine> lines = readBatchLog(batch);
    m_log->setRowCount(int(lines.size()));
    for (int row = 0; row < int(lines.size()); ++row) {
        putCell(m_log, row, 0, lines[size_t(row)].numeroTitulo);
        putCell(m_log, row, 1, lines[size_t(row)].fornecedor);
        putCell(m_log, row, 2, lines[size_t(row)].observacao);
    }
    m_log->resizeColumnsToContents();
    m_log->setVisible(!lines.empty());
    m_result->setText(lines.empty() ? QStringLiteral("Arquivo de remessa do pagamento %1 não gerado.").arg(batch)
                                    : QStringLiteral("Arquivo de remessa do pagamento %1 não gerado: %2 "
                                                     "inconsistência(s) no lote.")
                                          .arg(batch)
                                          .arg(lines.size()));
}

} // namespace host
