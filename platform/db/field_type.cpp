#include "platform/db/field_type.h"

#include <cmath>

namespace db {

TFieldCategory CategoryOf(TFieldType type)
{
    switch (type) {
    case ftString: return TFieldCategory::String;
    case ftInteger: return TFieldCategory::Integer;
    case ftFloat: return TFieldCategory::Float;
    case ftCurrency: return TFieldCategory::Currency;
    case ftDate:
    case ftDateTime: return TFieldCategory::DateTime;
    case ftBoolean: return TFieldCategory::Boolean;
    case ftBlob:
    case ftMemo: return TFieldCategory::Blob;
    case ftUnknown: break;
    }
    return TFieldCategory::Unknown;
}

QString FieldTypeName(TFieldType type)
{
    static const char *const names[] = {"Unknown", "String", "Integer", "Float", "Currency",
                                        "Date", "DateTime", "Boolean", "Blob", "Memo"};
    return QString::fromLatin1(names[int(type)]);
}

static const QDate kEpoch(1899, 12, 30);
static constexpr double kMsPerDay = 86400000.0;

double DateToSerial(const QDate &value)
{
    return value.isValid() ? double(kEpoch.daysTo(value)) : 0.0;
}

double DateTimeToSerial(const QDateTime &value)
{
    if (!value.isValid())
        return 0.0;
    return DateToSerial(value.date()) + double(value.time().msecsSinceStartOfDay()) / kMsPerDay;
}

QDateTime SerialToDateTime(double serial)
{
    // Rounded to the millisecond first so that 0.99999999 of a day is the next midnight.
    const double totalMs = std::round(serial * kMsPerDay);
    const double days = std::floor(totalMs / kMsPerDay);
    const qint64 ms = qint64(totalMs - days * kMsPerDay);
    return QDateTime(kEpoch.addDays(qint64(days)), QTime::fromMSecsSinceStartOfDay(int(ms)));
}

QDateTime ZeroDateTime()
{
    return QDateTime(kEpoch, QTime(0, 0));
}

} // namespace db
