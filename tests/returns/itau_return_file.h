#pragma once
// The bank's side of a round trip: Itaú's answer to one of our Itaú remittance files,
// built record by record at the positions of Itaú's SISPAG layout. The file header says
// "return" at 143; each detail whose own reference (seu número) has an outcome gets the
// bank's occurrence codes at 231-240, its payment date where its segment (or, in a
// segment N, its tax) carries it, the effective amount and the bank's own number.

#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>

namespace quira::returns::test {

struct ItauOutcome {
    enum Kind { Paid, Scheduled, Rejected } kind = Paid;
    QDate date;       // paid on, or scheduled for; a rejection keeps the file's own date
    QString code;     // the rejection's occurrence code
};

QStringList itauReturnFrom(const QStringList &remittance,
                           const QMap<QString, ItauOutcome> &outcomes);

} // namespace quira::returns::test
