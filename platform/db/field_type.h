#pragma once
// Data types shared by fields and parameters, and the day-number form of dates.

#include <QDateTime>
#include <QString>

namespace db {

enum TFieldType {
    ftUnknown,
    ftString,
    ftInteger,
    ftFloat,
    ftCurrency,
    ftDate,
    ftDateTime,
    ftBoolean,
    ftBlob,
    ftMemo,
};

// The broad kind of a type: what a caller tests before choosing how to read a value.
enum class TFieldCategory { String, Integer, Float, Currency, DateTime, Blob, Boolean, Unknown };
TFieldCategory CategoryOf(TFieldType type);
QString FieldTypeName(TFieldType type);

// Dates are stored as a REAL day number counted from 30/12/1899 (the platform's
// date-time serial) so that "d2 - d1" and "SYSDATE - 1" work as they do on the server.
// The fraction is the time of day; reading rounds to the millisecond.
double DateTimeToSerial(const QDateTime &value);
double DateToSerial(const QDate &value);
QDateTime SerialToDateTime(double serial);
namespace detail {
// The same date-time, as the copy the thread keeps of it: valid until the thread's next
// call. A field read makes its value from it without a copy of its own.
const QDateTime &KeptSerialDateTime(double serial);
}
// The date-time a Null reads as: 30/12/1899 00:00.
QDateTime ZeroDateTime();

} // namespace db
