#pragma once
// The host's receivables as the collection engine reads them: the company that is owed,
// with its account at the collecting bank and the codes that bank gave it; the customer
// who pays, at the billing address when there is one; the bank's and the company's
// numbers, dates, amounts and instructions; and the Pix charge the title carries.

#include "platform/rtl/currency.h"

#include <QDate>
#include <QString>
#include <stdexcept>
#include <vector>

namespace db {
class TDatabase;
}
namespace quira::collection {
class TcbTitulo;
}

namespace host::collection {

// What the host cannot take to the collection engine (a receivable it cannot lay out, a
// remittance it cannot send), in the clerk's words.
class CollectionError : public std::runtime_error {
public:
    explicit CollectionError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// An account the company collects at.
struct CollectionAccount {
    qint64 key = 0;   // SEQUENCIAL_CONTA_CORRENTE
    QString caption;  // "341 - Conta Movimento Itaú (0350 / 12345-7)"
};

// What the list shows of a receivable.
struct Receivable {
    qint64 key = 0;      // SEQUENCIAL_TITULO_RECEBER
    qint64 account = 0;  // its collecting account
    QString bank;
    QString number;       // the company's number (NUMERO_TITULO)
    QString nossoNumero;  // the bank's
    QString payer;
    QDate dueDate;
    rtl::Currency amount;
    QString remittance;  // the collection file that registered it, empty while unsent
    QString pixStatus;   // the Pix charge's last known status, empty without one
};

std::vector<CollectionAccount> collectionAccounts(db::TDatabase &database, int company);
// The company's open receivables that a bank collects, of one account (0: of every one).
std::vector<Receivable> openReceivables(db::TDatabase &database, int company, qint64 account = 0);
// Receivable `key` as the list shows it; raises CollectionError when it has no collecting account.
Receivable receivable(db::TDatabase &database, qint64 key);

// Fills `titulo` from receivable `key`: what its boleto, its collection file and its Pix
// charge read. Raises CollectionError when there is no such receivable or it lacks what a
// bank needs (its nosso número).
void fillTitle(db::TDatabase &database, qint64 key, quira::collection::TcbTitulo &titulo);

} // namespace host::collection
