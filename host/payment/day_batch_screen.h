#pragma once
// "Pagamentos do Dia": the paying account and the payment date chosen, the day's
// payments it may take listed with their amounts; the clerk ticks them (Space or a click
// on the box) and "Gerar lote" makes the batch, which "Enviar pagamento eletrônico" of
// the account's bank then lists, ready to send.

#include "host/payment/day_batch.h"

#include <QDialog>
#include <vector>

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTableWidget;

namespace host {

class HostSession;

class DayBatchScreen : public QDialog {
public:
    explicit DayBatchScreen(HostSession &session, QWidget *parent = nullptr);

private:
    void listPayments();
    void showTicked();
    std::vector<DayPayment> ticked() const;
    void makeBatch();

    int m_company;
    std::vector<PayingAccount> m_accounts;
    std::vector<DayPayment> m_payments;
    QComboBox *m_account;
    QDateEdit *m_day;
    QTableWidget *m_list;
    QLabel *m_totals;
    QPushButton *m_make;
    QLabel *m_result;
};

} // namespace host
