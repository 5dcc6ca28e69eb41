#include "host/payment/payment_screen.h"

#include "host/host_session.h"
#include "host/payment/batch_view.h"
#include "host/payment/payment_sending.h"
#include "host/payment/screen_tables.h"

#include "platform/db/field.h"
#include "platform/vcl/dialogs.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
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

QString itemsCaption(int count, rtl::Currency total)
{
    if (count == 0)
        return QStringLiteral("Nenhum item neste pagamento.");
    return QStringLiteral("%1 %2 · Total: R$ %3")
        .arg(count)
        .arg(count == 1 ? QStringLiteral("item") : QStringLiteral("itens"), moneyText(total));
}

// The bank and account the batch goes to: the account's remittance parameters name them,
// else the batch view gives the bank.
QString bankCaption(PaymentSending &sending)
{
    const auto value = [](const db::TQuery *q, const char *column) {
        return q->FieldByName(QLatin1String(column))->AsString();
    };
    if (!sending.hasParameters())
        return QStringLiteral("Banco: %1").arg(value(sending.form().Q_Pagamento, "CODIGO_BANCO"));
    const db::TQuery *p = sending.form().Q_Parametro;
    return QStringLiteral("Banco: ")
        + accountCaption({value(p, "CODIGO_BANCO"), value(p, "BANCO"), value(p, "CODIGO_AGENCIA"), value(p, "DIGITO_AGENCIA"),
                          value(p, "NUMERO_CONTA"), value(p, "DIGITO_CONTA"), value(p, "NOME_CONTA")});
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
    m_bank = new QLabel(this);
    m_bank->setObjectName(QStringLiteral("L_Banco"));
    m_bank->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_bank);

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
    refresh(0);
}

void PaymentScreen::refresh(qint64 keep)
{
    const QSignalBlocker quiet(m_batches);
    m_batches->clear();
    PaymentSending sending(m_entry, m_session.currentCompany());
    for (const auto &[key, caption] : sending.batches())
        m_batches->addItem(caption, key);
    if (!m_sent.empty())
        for (const auto &[key, caption] : sending.batches(QStringLiteral("E")))
            if (m_sent.count(key))
                m_batches->addItem(caption + QStringLiteral(" - enviado"), key);
    if (const int at = m_batches->findData(keep); at >= 0)
        m_batches->setCurrentIndex(at);
    showItems();
}

qint64 PaymentScreen::chosenBatch() const
{
    return m_batches->currentIndex() < 0 ? 0 : m_batches->currentData().toLongLong();
}

void PaymentScreen::showItems()
{
    m_items->setRowCount(0);
    m_noParameters->hide();
    m_bank->clear();
    const qint64 batch = chosenBatch();
    const bool sent = m_sent.count(batch) > 0;
    // A batch sent has nothing more to send; the one a run stopped on may go again.
    m_send->setEnabled(!sent);
    showOutcome(batch);
    if (batch == 0) {
        m_totals->setText(QStringLiteral("Nenhum pagamento aprovado para enviar."));
        return;
    }
    PaymentSending sending(m_entry, m_session.currentCompany());
    if (sending.selectBatch(batch, sent ? QStringLiteral("E") : QStringLiteral("A")) != PaymentSending::Selection::Selected)
        return;
    m_bank->setText(bankCaption(sending));
    // Without the account's parameters no file can be written: said before it is tried.
    if (!sent && !sending.hasParameters()) {
        m_noParameters->show();
        m_send->setEnabled(false);
    }
    const BatchItems items = readBatchItems(sending.form());
    m_items->setRowCount(int(items.items.size()));
    for (int row = 0; row < int(items.items.size()); ++row) {
        const BatchItem &item = items.items[size_t(row)];
        putCell(m_items, row, 0, item.supplier);
        putCell(m_items, row, 1, item.modality);
        putCell(m_items, row, 2, item.dueDate.toString(QStringLiteral("dd/MM/yyyy")));
        putCell(m_items, row, 3, moneyText(item.amount), Qt::AlignRight);
    }
    fitColumns(m_items);
    m_totals->setText(itemsCaption(items.count, items.total));
}

void PaymentScreen::send()
{
    const qint64 batch = chosenBatch();
    if (batch == 0) {
        vcl::MessageDlg(QStringLiteral("Nenhum pagamento aprovado para enviar."), vcl::MsgType::Information, vcl::mbOK);
        return;
    }
    if (m_sent.count(batch))
        return;
    PaymentSending sending(m_entry, m_session.currentCompany());
    if (sending.selectBatch(batch) != PaymentSending::Selection::Selected) {
        // Sent or undone elsewhere since the list was read: the clerk sees the list as it is.
        vcl::MessageDlg(QStringLiteral("O pagamento %1 não está mais entre os aprovados para enviar.").arg(batch),
                        vcl::MsgType::Information, vcl::mbOK);
        refresh(batch);
        return;
    }
    sending.form().Owner = this;
    sending.send(m_session.library());
    if (sending.situacao() == QLatin1String("E"))
        m_sent[batch] = sending.writtenPath();
    else
        m_stopped = batch;
    // The batch stays chosen: sent, it is shown as such; stopped, with its log.
    refresh(batch);
}

void PaymentScreen::showOutcome(qint64 batch)
{
    if (const auto sent = m_sent.find(batch); sent != m_sent.end()) {
        showSent(sent->second);
    } else if (batch != 0 && batch == m_stopped) {
        showStopped(batch);
    } else {
        m_writtenFolder.clear();
        m_result->clear();
        m_openFolder->hide();
        m_log->hide();
    }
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
    fitColumns(m_log);
    m_log->setVisible(!lines.empty());
    m_result->setText(lines.empty() ? QStringLiteral("Arquivo de remessa do pagamento %1 não gerado.").arg(batch)
                                    : QStringLiteral("Arquivo de remessa do pagamento %1 não gerado: %2 "
                                                     "inconsistência(s) no lote.")
                                          .arg(batch)
                                          .arg(lines.size()));
}

} // namespace host
