#pragma once
// The banks' own supplier-payment layouts, transcribed into position tables apart from
// the writers: the Unibanco 320, Safra 400 and Citibank PAY/TRL files as their record
// descriptions give them (Bradesco's PAG-FOR 500 has its field checker). Each file is
// checked record by record (length, CR LF, record kinds and numbering, numeric fields
// digits, fixed values and reserved blanks as the tables say) and its trailer against
// what the file holds (records, amounts).

#include <QByteArray>
#include <QStringList>

namespace quira::remittance::testing {

// The faults of a Unibanco file, one line each; empty when it fits the layout. Its type
// "2" details do not state their modality, so `modalities` gives that of each detail in
// the file's order.
QStringList unibancoFaults(const QByteArray &file, const QStringList &modalities);
QStringList safraFaults(const QByteArray &file);
QStringList citibankFaults(const QByteArray &file);

// The records of a file, without their CR LF; a line without it is kept with a mark.
QList<QByteArray> recordsOf(const QByteArray &file);

} // namespace quira::remittance::testing
