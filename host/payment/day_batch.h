#pragma once
// The day's payments into a batch, as the ERP makes one before it calls a writer: the
// paying accounts of the company, the approved open titles due up to the payment date
// that have a modality row for the account's bank and that no other batch holds (one
// rejected by the bank may go again), and the batch made of the rows the clerk ticks:
// the header the payment-sending screen lists, and one item a row, naming the row it
// pays by. The files of Itaú and Bradesco take Pix alone: ticked with other payments, the
// Pix go into a batch of their own.

#include "platform/rtl/currency.h"

#include <QDate>
#include <QString>
#include <vector>

namespace host {

struct PayingAccount {
    qint64 key = 0;  // SEQUENCIAL_CONTA_CORRENTE
    int bank = 0;
    QString caption;
};

// The company's accounts that have their remittance parameters, bank by bank.
std::vector<PayingAccount> payingAccounts(int company);

struct DayPayment {
    qint64 title = 0;
    QString number;
    QString supplier;
    QDate dueDate;
    qint64 modalityRow = 0;  // ID_TITULO_PAGAR_MODALIDADE
    QString modality;        // its code and description
    rtl::Currency amount;    // what the row pays
    bool pix = false;
};

// The rows a batch of `account`, paid on `day`, may take.
std::vector<DayPayment> dayPayments(int company, const PayingAccount &account, const QDate &day);

struct BatchesMade {
    std::vector<qint64> batches;  // the keys of the batches made, in the order made
    QString refusal;              // why none was made; empty when they were
};

// One batch (two when Pix and other payments of a bank that takes them apart are ticked)
// of the rows `chosen`, all of them or none: a row that may no longer go (batched
// elsewhere, settled, its approval undone since it was listed) refuses the lot.
BatchesMade makeBatches(int company, const PayingAccount &account, const QDate &day,
                        const std::vector<DayPayment> &chosen);

} // namespace host
