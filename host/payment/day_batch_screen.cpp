/*
 * Lets a clerk choose a paying account and a date, tick the payments listed for them and have
 * those made into a batch. The constructor fills both choices before it connects their signals,
 * then lists once; from then on a change of account or date reads the list again, and a tick
 * recounts the total. The combo box's index is also the index into m_accounts, and a table row's
 * number the index into m_payments, so each pair has to be filled together. After makeBatches has
 * been tried the list is read again, whether it made a batch or refused.
 */
#include "host/payment/day_batch_screen.h"

#include "host/host_session.h"
#include "host/payment/screen_tables.h"

#include "platform/rtl/clock.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/dialogs.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace host {

namespace {

const QString kDayBatchCaption = QStringLiteral("Pagamentos do Dia");
const QStringList kDayBatchColumns = {QStringLiteral("Chave"),      QStringLiteral("Número"),
                                      QStringLiteral("Fornecedor"), QStringLiteral("Vencimento"),
                                      QStringLiteral("Modalidade"), QStringLiteral("Valor")};
const QString kNoAccount = QStringLiteral("Nenhuma conta desta empresa tem os parâmetros de pagamento eletrônico.");

QString countOf(int count)
{
    return count == 1 ? QStringLiteral("1 título") : QStringLiteral("%1 títulos").arg(count);
}

rtl::Currency totalOf(const std::vector<DayPayment> &payments)
{
    rtl::Currency total;
    for (const DayPayment &p : payments)
        total += p.amount;
    return total;
}

// Needs at least one key in made.batches, since front() of an empty vector is undefined; makeBatch
// sees to that. With two keys the count and sum are still those of all the rows chosen: 5 rows
// split into batches 41 and 42 read "Lotes 41 e 42" and "5 títulos".
QString madeText(const BatchesMade &made, const std::vector<DayPayment> &chosen)
{
    const QString what = QStringLiteral("%1, R$ %2").arg(countOf(int(chosen.size())), moneyText(totalOf(chosen)));
    if (made.batches.size() == 1)
        return QStringLiteral("Lote %1 gerado: %2. Envie-o em Pagamentos.").arg(made.batches.front()).arg(what);
    return QStringLiteral("Lotes %1 e %2 gerados, os Pix num lote só deles: %3. Envie-os em Pagamentos.")
        .arg(made.batches.front())
        .arg(made.batches.back())
        .arg(what);
}

QLabel *captionFor(QWidget *buddy, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // The buddy gets the focus when the letter marked with & in the caption is pressed with Alt.
    label->setBuddy(buddy);
    return label;
}

} // namespace

// m_accounts is read with m_company, which works because the header declares m_company first:
// members are initialised in the order declared, not in the order written here.
DayBatchScreen::DayBatchScreen(HostSession &session, QWidget *parent)
    : QDialog(parent), m_company(session.currentCompany()), m_accounts(payingAccounts(m_company))
{
    setObjectName(QStringLiteral("TF_Pagamentos_Dia"));
    setWindowTitle(kDayBatchCaption);
    auto *layout = new QVBoxLayout(this);

    auto *choice = new QHBoxLayout;
    m_account = new QComboBox(this);
    m_account->setObjectName(QStringLiteral("CB_Conta"));
    // The signals are connected further down, so the first entry becoming current here does not
    // call listPayments while m_list is still unset.
    for (const PayingAccount &a : m_accounts)
        m_account->addItem(a.caption, a.key);
    // A date box that takes a date as a clerk types it, wherever the click left the caret.
    m_day = new vcl::TDateEdit(QStringLiteral("DE_Pagamento"));
    m_day->setDate(rtl::Clock::workstationToday());
    choice->addWidget(captionFor(m_account, QStringLiteral("&Conta pagadora"), this));
    choice->addWidget(m_account, 1);
    choice->addWidget(captionFor(m_day, QStringLiteral("Pagamento &em"), this));
    choice->addWidget(m_day);
    layout->addLayout(choice);

    m_list = listTable(this, "G_Titulos", kDayBatchColumns);
    layout->addWidget(m_list, 1);
    m_totals = new QLabel(this);
    m_totals->setObjectName(QStringLiteral("L_Marcados"));
    layout->addWidget(m_totals);

    auto *buttons = new QHBoxLayout;
    m_result = new QLabel(this);
    m_result->setObjectName(QStringLiteral("L_Resultado"));
    m_result->setWordWrap(true);
    m_result->setTextInteractionFlags(Qt::TextSelectableByMouse);
    buttons->addWidget(m_result, 1);
    m_make = new QPushButton(QStringLiteral("&Gerar lote"), this);
    m_make->setObjectName(QStringLiteral("B_GerarLote"));
    buttons->addWidget(m_make);
    auto *close = new QPushButton(QStringLiteral("Sair"), this);
    close->setObjectName(QStringLiteral("B_Sair"));
    buttons->addWidget(close);
    layout->addLayout(buttons);

    connect(m_account, &QComboBox::currentIndexChanged, this, [this] { listPayments(); });
    connect(m_day, &QDateEdit::dateChanged, this, [this] { listPayments(); });
    connect(m_list, &QTableWidget::itemChanged, this, [this] { showTicked(); });
    connect(m_make, &QPushButton::clicked, this, [this] { makeBatch(); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    resize(860, 480);
    // No signal has fired since the connections were made, so the first list, the totals line and
    // the button's state are set by this call.
    listPayments();
}

void DayBatchScreen::listPayments()
{
    // Filling a cell emits itemChanged, and showTicked would then have ticked() read the first
    // cell of every row while the rows below have none yet, through a null pointer. The signals
    // stay off until the method ends.
    const QSignalBlocker quiet(m_list);
    m_list->setRowCount(0);
    const int at = m_account->currentIndex();
    // With no account in the box the index is -1, which gives an empty list instead of a read
    // outside m_accounts.
    m_payments = at < 0 ? std::vector<DayPayment>() : dayPayments(m_company, m_accounts[size_t(at)], m_day->date());
    m_list->setRowCount(int(m_payments.size()));
    for (int row = 0; row < int(m_payments.size()); ++row) {
        const DayPayment &p = m_payments[size_t(row)];
        QTableWidgetItem *tick = putCell(m_list, row, 0, QString::number(p.title), Qt::AlignRight);
        tick->setFlags(tick->flags() | Qt::ItemIsUserCheckable);
        // Qt draws a check box only once an item has a check state, so the unticked state has to
        // be written too; the flag alone shows nothing.
        tick->setCheckState(Qt::Unchecked);
        putCell(m_list, row, 1, p.number);
        putCell(m_list, row, 2, p.supplier);
        putCell(m_list, row, 3, p.dueDate.toString(QStringLiteral("dd/MM/yyyy")));
        putCell(m_list, row, 4, p.modality);
        putCell(m_list, row, 5, moneyText(p.amount), Qt::AlignRight);
    }
    fitColumns(m_list);
    // The blocker is still in force, so the totals and the button are brought up to date by hand.
    showTicked();
}

// Takes row n of the table as m_payments[n]. Sorting or removing rows in the widget alone would
// put other titles into the batch than those ticked, and a row without its first cell would be a
// null pointer here.
std::vector<DayPayment> DayBatchScreen::ticked() const
{
    std::vector<DayPayment> chosen;
    for (int row = 0; row < m_list->rowCount(); ++row)
        if (m_list->item(row, 0)->checkState() == Qt::Checked)
            chosen.push_back(m_payments[size_t(row)]);
    return chosen;
}

void DayBatchScreen::showTicked()
{
    const std::vector<DayPayment> chosen = ticked();
    m_make->setEnabled(!chosen.empty());
    // An empty account list also leaves m_payments empty, so it is tested first; otherwise the
    // clerk would read that nothing is due. With payments listed, 2 ticked out of 5 read "2 de 5
    // títulos marcados" and the sum of those 2.
    if (m_accounts.empty())
        m_totals->setText(kNoAccount);
    else if (m_payments.empty())
        m_totals->setText(QStringLiteral("Nenhum título aprovado a pagar por esta conta até %1.")
                              .arg(m_day->date().toString(QStringLiteral("dd/MM/yyyy"))));
    else
        m_totals->setText(QStringLiteral("%1 de %2 marcados · Total: R$ %3")
                              .arg(int(chosen.size()))
                              .arg(countOf(int(m_payments.size())), moneyText(totalOf(chosen))));
}

void DayBatchScreen::makeBatch()
{
    // A copy, since listPayments replaces m_payments and unticks every row at the end, also after
    // a refusal.
    const std::vector<DayPayment> chosen = ticked();
    const int at = m_account->currentIndex();
    if (at < 0 || chosen.empty())
        return;
    // Today itself goes through: on the 10th, the 9th is turned down here and the 10th is passed
    // on to makeBatches.
    if (m_day->date() < rtl::Clock::workstationToday()) {
        vcl::MessageDlg(QStringLiteral("A data de pagamento %1 já passou: escolha hoje ou um dia adiante.")
                            .arg(m_day->date().toString(QStringLiteral("dd/MM/yyyy"))),
                        vcl::MsgType::Warning, vcl::mbOK);
        return;
    }
    BatchesMade made;
    try {
        made = makeBatches(m_company, m_accounts[size_t(at)], m_day->date(), chosen);
    } catch (const std::exception &error) {
        // A full disk, a lock held too long: the transaction went back whole, so the clerk
        // may try again once the cause is gone.
        made.refusal =
            QStringLiteral("O banco de dados recusou a gravação do lote (%1). Nenhum lote foi gerado.").arg(causeOf(error));
    }
    // A refusal and a caught exception both arrive here as an empty list of keys with the reason
    // in refusal. The result line is cleared so that an earlier batch's success does not stand
    // beside the warning.
    if (made.batches.empty()) {
        m_result->clear();
        vcl::MessageDlg(made.refusal, vcl::MsgType::Warning, vcl::mbOK);
    } else {
        m_result->setText(madeText(made, chosen));
    }
    // What went into a batch leaves the list; what could not go is shown as it is now.
    listPayments();
}

} // namespace host
