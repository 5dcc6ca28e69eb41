/*
 * Shows the batches of one list, approved or sent, with the chosen one's items, and sends it on
 * request. Whatever changes the list ends in refresh, which fills the combo box with its signals
 * off and then calls showItems; that reads the batch's state anew, has showOutcome tell what the
 * last run left, and decides whether the button is on. send checks the batch once more, runs it,
 * and records the result in m_outcome before it refreshes, because refresh, showItems and
 * showOutcome all read it. A batch key of 0 stands for no batch throughout.
 */
#include "host/payment/payment_screen.h"

#include "host/host_session.h"
#include "host/payment/batch_view.h"
#include "host/payment/payment_sending.h"
#include "host/payment/screen_tables.h"

#include "platform/db/claim_locks.h"
#include "platform/db/field.h"
#include "platform/vcl/dialogs.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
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

// One opener for all the screens of the program. It is answered by reference so that
// setFolderOpener can replace it, and it is built on the first call, so it does not depend on the
// order in which the program's globals are set up.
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
    // One item reads "1 item", three read "3 itens"; zero was answered above without a total.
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
    // Both queries are read at their current row, so the batch has to have been selected in
    // `sending` before this is called.
    if (!sending.hasParameters())
        return QStringLiteral("Banco: %1").arg(value(sending.form().Q_Pagamento, "CODIGO_BANCO"));
    const db::TQuery *p = sending.form().Q_Parametro;
    // The values are matched by position, so their order has to be the one accountCaption's
    // parameter expects; two of them swapped would still compile.
    return QStringLiteral("Banco: ")
        + accountCaption({value(p, "CODIGO_BANCO"), value(p, "BANCO"), value(p, "CODIGO_AGENCIA"), value(p, "DIGITO_AGENCIA"),
                          value(p, "NUMERO_CONTA"), value(p, "DIGITO_CONTA"), value(p, "NOME_CONTA")});
}

// The state a batch kept on a list it left is shown with.
QString stateCaption(const QString &situacao)
{
    if (situacao == QLatin1String("E"))
        return QStringLiteral("enviado");
    if (situacao == QLatin1String("A"))
        return QStringLiteral("aprovado");
    // An empty state is taken as a batch that is no longer there. A code not known here is shown
    // as it stands, "X" as "situação X".
    if (situacao.isEmpty())
        return QStringLiteral("excluído");
    return QStringLiteral("situação %1").arg(situacao);
}

QString noneListed(const QString &situacao)
{
    return situacao == QLatin1String("E") ? QStringLiteral("Nenhum pagamento enviado.")
                                          : QStringLiteral("Nenhum pagamento aprovado para enviar.");
}

// Why a batch chosen on a list is no longer one of it.
QString leftTheList(qint64 batch, const QString &listed)
{
    // The state is read again here, as the list the batch was chosen from may be out of date.
    const QString situacao = PaymentSending::situacaoOf(batch);
    // A sent batch is explained by its last send when one is recorded, else by the plain sentence.
    // For the other states the text follows the list the clerk was on, not the state the batch has
    // now.
    if (situacao == QLatin1String("E")) {
        if (const auto send = PaymentSending::lastSend(batch))
            return sentReason(batch, *send);
        return QStringLiteral("O pagamento %1 já foi enviado.").arg(batch);
    }
    return listed == QLatin1String("E")
        ? QStringLiteral("O pagamento %1 não está mais entre os enviados.").arg(batch)
        : QStringLiteral("O pagamento %1 não está mais entre os aprovados para enviar.").arg(batch);
}

} // namespace

PaymentScreen::FolderOpener PaymentScreen::setFolderOpener(FolderOpener opener)
{
    // The old opener is moved out before the new one takes its place, so the caller can put it
    // back later. An empty function is accepted: the button then reports that no folder could be
    // opened.
    FolderOpener previous = std::move(folderOpener());
    folderOpener() = std::move(opener);
    return previous;
}

// The session and the entry are kept as references, so both have to outlive the dialog.
PaymentScreen::PaymentScreen(HostSession &session, const RemittanceEntry &entry, QWidget *parent)
    : QDialog(parent), m_session(session), m_entry(entry)
{
    setObjectName(QStringLiteral("TF_Enviar_Pagamento_Banco"));
    setWindowTitle(kCaption);
    auto *layout = new QVBoxLayout(this);

    auto *lists = new QHBoxLayout;
    m_approved = new QRadioButton(QStringLiteral("&Aprovados"), this);
    m_approved->setObjectName(QStringLiteral("RB_Aprovados"));
    // Matches the "A" that m_situacao starts with. It is set before the toggled signals are
    // connected, so listChosen does not run while the other widgets are still unset.
    m_approved->setChecked(true);
    m_sentList = new QRadioButton(QStringLiteral("E&nviados"), this);
    m_sentList->setObjectName(QStringLiteral("RB_Enviados"));
    lists->addWidget(m_approved);
    lists->addWidget(m_sentList);
    lists->addStretch(1);
    layout->addLayout(lists);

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

    // A batch the clerk chooses starts afresh; the last run's outcome was another's.
    connect(m_batches, &QComboBox::currentIndexChanged, this, [this] {
        // Forgetting the outcome is what lets a batch be sent again after a stopped run: with
        // batch 7 stopped, going to 8 clears it, and on coming back 7 is judged by its state
        // alone. Changes made by refresh do not get here, as it blocks the box's signals.
        if (chosenBatch() != m_outcome.batch)
            m_outcome = {};
        showItems();
    });
    // Switching lists toggles both buttons, one off and one on; acting on the "on" alone reads the
    // list once.
    connect(m_approved, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            listChosen();
    });
    connect(m_sentList, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            listChosen();
    });
    connect(m_send, &QPushButton::clicked, this, [this] { send(); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // The opener is looked up at the click, so one set after the screen was built is used too.
    connect(m_openFolder, &QPushButton::clicked, this, [this] {
        // A workstation without a file manager still has the file: the clerk is told where.
        if (!folderOpener() || !folderOpener()(m_writtenFolder))
            vcl::MessageDlg(QStringLiteral("Não foi possível abrir um gerenciador de arquivos nesta estação.\r\n"
                                           "O arquivo de remessa está na pasta %1")
                                .arg(QDir::toNativeSeparators(m_writtenFolder)),
                            vcl::MsgType::Information, vcl::mbOK);
    });
    resize(820, 480);
    // Nothing is chosen yet, and 0 matches no entry, so the box stays on its first batch, which Qt
    // makes current when an empty box is filled.
    refresh(0);
}

void PaymentScreen::listChosen()
{
    m_situacao = m_sentList->isChecked() ? QStringLiteral("E") : QStringLiteral("A");
    // Read before refresh empties the box. A batch just sent from "Aprovados" is thus still the
    // chosen one when the clerk turns to "Enviados" and it is listed there; with the outcome
    // cleared, it can be sent again from that list.
    const qint64 was = chosenBatch();
    m_outcome = {};
    refresh(was);
}

void PaymentScreen::refresh(qint64 keep)
{
    // Emptying the box would otherwise run the handler of currentIndexChanged, which finds no
    // batch chosen, wipes m_outcome before it is used below, and shows items for each passing
    // state of the box.
    const QSignalBlocker quiet(m_batches);
    m_batches->clear();
    PaymentSending sending(m_entry, m_session.currentCompany());
    for (const auto &[key, caption] : sending.batches(m_situacao)) {
        // Captions are gathered over all the lists read, as a batch that has left its list can
        // only be named from here.
        m_captions[key] = caption;
        m_batches->addItem(caption, key);
    }
    // The batches that left the list while the clerk was on them stay, with their state:
    // those sent from this showing, and the one the last run was on.
    std::vector<qint64> kept;
    // On "Enviados" the batches sent are part of the list itself, so only the approved list needs
    // them added.
    if (m_situacao == QLatin1String("A"))
        for (const auto &sent : m_sent)
            kept.push_back(sent.first);
    if (m_outcome.batch != 0)
        kept.push_back(m_outcome.batch);
    // A batch just sent is in `kept` twice, from m_sent and from m_outcome; findData sees the
    // entry added the first time and skips the second. One whose caption was not read before is
    // left out.
    for (const qint64 key : kept) {
        if (m_batches->findData(key) >= 0 || !m_captions.count(key))
            continue;
        m_batches->addItem(m_captions[key] + QStringLiteral(" - ") + stateCaption(PaymentSending::situacaoOf(key)), key);
    }
    // When `keep` is not in the box, the first entry stays current.
    if (const int at = m_batches->findData(keep); at >= 0)
        m_batches->setCurrentIndex(at);
    // Called by hand, since the box's signals are still blocked.
    showItems();
}

// Answers 0 when the box is empty. Otherwise it is the key that refresh stored with the entry, so
// the entries' order and texts do not matter.
qint64 PaymentScreen::chosenBatch() const
{
    return m_batches->currentIndex() < 0 ? 0 : m_batches->currentData().toLongLong();
}

void PaymentScreen::showItems()
{
    // What belonged to the batch before is cleared first, so the early returns below leave none of
    // it on the screen.
    m_items->setRowCount(0);
    m_noParameters->hide();
    m_bank->clear();
    const qint64 batch = chosenBatch();
    // The state comes from the database, not from the list. On "Aprovados", batch 7 just sent
    // reads "E" and is not sendable; one whose run stopped still reads "A" but is held back by
    // m_outcome until another is chosen. One in m_sent stays off on that list even if its state
    // reads "A" again.
    const QString situacao = batch == 0 ? QString() : PaymentSending::situacaoOf(batch);
    // Only a batch of the list chosen goes, and not the one a run just left: the clerk
    // chooses a batch before it is sent.
    bool sendable = batch != 0 && situacao == m_situacao && m_outcome.batch != batch
        && !(m_situacao == QLatin1String("A") && m_sent.count(batch));
    // Comes before the returns below, so that the result line is also right for an empty list or a
    // batch that cannot be selected.
    showOutcome(batch, situacao);
    if (batch == 0) {
        m_send->setEnabled(false);
        m_totals->setText(noneListed(m_situacao));
        return;
    }
    PaymentSending sending(m_entry, m_session.currentCompany());
    // Selects by the state just read, not by that of the list, so that a batch kept after it was
    // sent still shows its items. If it cannot be selected, the item table stays empty and only
    // the result line speaks.
    if (sending.selectBatch(batch, situacao) != PaymentSending::Selection::Selected) {
        m_send->setEnabled(false);
        m_totals->clear();
        return;
    }
    m_bank->setText(bankCaption(sending));
    // Without the account's parameters no file can be written: said before it is tried.
    if (sendable && !sending.hasParameters()) {
        m_noParameters->show();
        sendable = false;
    }
    // The one place that can turn the button on; send relies on what was decided here.
    m_send->setEnabled(sendable);
    // Reads from the form that selectBatch has set on this batch, so it has to follow the
    // selection and use the same `sending`.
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
        vcl::MessageDlg(noneListed(m_situacao), vcl::MsgType::Information, vcl::mbOK);
        return;
    }
    // The enabled state holds what showItems decided, so it is obeyed here rather than worked out
    // a second time.
    if (!m_send->isEnabled())
        return;
    PaymentSending sending(m_entry, m_session.currentCompany());
    // Here the state asked for is that of the list, unlike in showItems: a batch that changed
    // since it was shown must not go as if it were still approved.
    if (sending.selectBatch(batch, m_situacao) != PaymentSending::Selection::Selected) {
        // Sent or undone elsewhere since the list was read: the clerk is told how, and the
        // batch stays chosen with its state.
        const QString reason = leftTheList(batch, m_situacao);
        vcl::MessageDlg(reason, vcl::MsgType::Information, vcl::mbOK);
        // Set before refresh, which keeps the batch in the box because of it; showItems then holds
        // the button off and showOutcome shows the reason.
        m_outcome = {batch, Outcome::Refused, reason};
        refresh(batch);
        return;
    }
    // A single answered item is enough to refuse the whole batch, on either list.
    if (const int answered = PaymentSending::answeredItems(batch); answered > 0) {
        const QString reason = answeredReason(batch, answered);
        vcl::MessageDlg(reason, vcl::MsgType::Information, vcl::mbOK);
        m_outcome = {batch, Outcome::Refused, reason};
        refresh(batch);
        return;
    }
    // Has to be read before the run, as it is the mark that the history is compared with
    // afterwards.
    const std::optional<BatchSend> before = PaymentSending::lastSend(batch);
    sending.form().Owner = this;
    // Only a run from "Enviados" is told that it may send a batch again.
    sending.setSendAgain(m_situacao == QLatin1String("E"));
    sending.send(m_session.library());
    // Sent by this run: a file joined the batch's history from this program. Sent, but
    // not by it: another station's run was first.
    const std::optional<BatchSend> after = PaymentSending::lastSend(batch);
    // Takes both a higher number and this station's name. If the last send was 2, then 3 from here
    // is ours, 3 from another station is not, and 2 still standing means that no file was added. A
    // batch without a send counts as 0, so its first one has to be numbered above that.
    const bool ours = after && after->envio > (before ? before->envio : 0)
        && after->estacao == db::ClaimLocks::thisStation();
    if (ours) {
        // The path in the history comes first, the one the run itself kept fills in when that is
        // empty. A batch sent again replaces its earlier path.
        m_sent[batch] = after->caminho.isEmpty() ? sending.writtenPath() : after->caminho;
        m_outcome = {batch, Outcome::Sent, {}};
    } else if (sending.situacao() == QLatin1String("E")) {
        // The batch is sent, but this run added no send of its own: the last send on record is
        // given as the reason.
        m_outcome = {batch, Outcome::Refused, after ? sentReason(batch, *after) : leftTheList(batch, m_situacao)};
    } else {
        // Neither sent by this run nor marked as sent: showOutcome will look for the cause in the
        // batch's log.
        m_outcome = {batch, Outcome::Stopped, {}};
    }
    refresh(batch);
}

// Picks what the result area shows, the last run's outcome before the batch's history. On
// "Enviados" a batch sent from this screen shows its file and folder button right after the run;
// chosen afresh there, it is described by its last send instead.
void PaymentScreen::showOutcome(qint64 batch, const QString &situacao)
{
    // An m_outcome that was cleared has batch 0, which would match an empty choice without the
    // first test.
    const bool last = batch != 0 && batch == m_outcome.batch;
    if (last && m_outcome.kind == Outcome::Stopped) {
        showStopped(batch);
    } else if (last && m_outcome.kind == Outcome::Refused) {
        showReason(m_outcome.reason);
    } else if (const auto sent = m_sent.find(batch);
               sent != m_sent.end() && (last || m_situacao == QLatin1String("A"))) {
        showSent(sent->second);
    } else if (batch != 0 && situacao == QLatin1String("E")) {
        // Among the sent, each batch says where it went.
        const auto send = PaymentSending::lastSend(batch);
        showReason(send ? sentReason(batch, *send) : QString());
    } else {
        showReason(QString());
    }
}

// An empty reason clears the area. The folder is forgotten along with its button, so the path of
// another batch's file does not linger.
void PaymentScreen::showReason(const QString &reason)
{
    m_writtenFolder.clear();
    m_result->setText(reason);
    m_openFolder->hide();
    m_log->hide();
}

void PaymentScreen::showSent(const QString &path)
{
    // The directory that holds the file, without its name: "/r/a.txt" gives "/r".
    m_writtenFolder = QFileInfo(path).absolutePath();
    m_result->setText(QStringLiteral("Arquivo gerado: %1").arg(path));
    m_openFolder->show();
    m_log->hide();
}

// Reads the log each time it is shown, one table row for each line. A run can stop without leaving
// any: the table is then hidden and the text says only that no file was made, while 3 lines are
// announced as "3 inconsistência(s)".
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
