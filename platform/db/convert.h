#pragma once
// Conversions between the values the engine holds (Null, qlonglong, double, QString,
// QByteArray; dates as day numbers) and what fields and parameters are read and written as.
// Shared by TField and TParam so both read a value alike.

#include "platform/db/field_type.h"
#include "platform/rtl/currency.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace db::convert {

QString toText(const QVariant &engine, TFieldType type);
qint64 toInt(const QVariant &engine);
double toFloat(const QVariant &engine);
rtl::Currency toCurrency(const QVariant &engine);
// A whole number as an amount; one too large for an amount's four decimals is a
// conversion error, never a wrapped value.
rtl::Currency currencyFromUnits(qint64 units);
QDateTime toDateTime(const QVariant &engine, TFieldType type);
bool toBool(const QVariant &engine);
QByteArray toBytes(const QVariant &engine);
// The Qt-typed value a field of `type` shows.
QVariant toQt(const QVariant &engine, TFieldType type);

// Any Qt value into the engine form of `type` (ftUnknown: the value's own kind);
// an empty text becomes Null. Raises EConvertError for text that is not a number or date.
QVariant toEngine(const QVariant &value, TFieldType type);
// The field type a Qt value naturally has.
TFieldType typeOf(const QVariant &value);

QString floatToText(double value);
double textToFloat(const QString &text);
qint64 textToInt(const QString &text);
QDateTime textToDateTime(const QString &text);

} // namespace db::convert
