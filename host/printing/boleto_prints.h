#pragma once
// What the host keeps of each boleto it printed: the bank whose form numbered a
// receivable last and the number it gave, so that asked to print the title again the
// clerk reads which bank holds a boleto for it.

#include <QMap>
#include <QString>

namespace db {
class TQuery;
}

namespace host {

// The bank number each title of the boleto data set holds now, by its key.
using BankNumbers = QMap<qint64, QString>;
BankNumbers bankNumbers(db::TQuery &boletos);

// Keeps `bank` as the one that numbered every title whose number changed from `before` to
// one of the `count` numbers from `first`, those this dialog's run gave.
void keepPrints(const BankNumbers &before, const BankNumbers &after, const QString &bank, qint64 first, int count);

// The bank whose form gave title `key` its number `number`; empty when the host kept none.
QString bankOfPrint(qint64 key, const QString &number);

// Whether a print run holds title `key`, or left it when it was cut off: the module then
// tells how far that run got before anything else.
bool inAPrintRun(qint64 key);

} // namespace host
