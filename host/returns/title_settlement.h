#pragma once
// A title's payment as the bank made it, and taken back when the bank sends the money
// back: a movement of the paying account, the title's payment through it (which its
// payment history shows), the title settled once it owes nothing; the reversal of that
// movement and payment, the title owing it again. Each is recorded only from the state of
// its item it may change, inside the caller's transaction.

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

namespace host {

// An electronic item of a batch written to a file, with what settling its title needs.
struct SentItem {
    qint64 key = 0, title = 0, modality = 0, batch = 0, account = 0;
    qint64 settlement = 0;   // the title's payment its confirmation recorded
    qint64 batchNumber = 0;
    int company = 0;
    QString retorno;         // the answer recorded: "" none yet, "O" paid, "R" refused, "D" sent back
    QVariant settlementKind; // CODIGO_TIPO_BAIXA: the paying account's, else the title's
};
std::optional<SentItem> sentItem(qint64 key);

// The item recorded paid with the bank's reference and its title paid `amount` on `date`;
// false when the item was answered paid or sent back before.
bool settle(const SentItem &item, const QDate &date, double amount, const QString &reference);
// The item recorded sent back and its payment taken back; false when it was not paid.
bool giveBack(const SentItem &item);

} // namespace host
