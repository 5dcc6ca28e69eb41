#include "platform/db/field_type.h"

#include <cmath>
#include <cstdint>
#include <cstring>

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

static QDateTime computeDateTime(double serial);

QDateTime SerialToDateTime(double serial)
{
    // Building a local date-time asks the system for the time zone each time; the same
    // few days come back over and over in a result, so recent ones are kept.
    struct Slot {
        double serial = -1e300;
        QDateTime value;
    };
    constexpr int kSlots = 4096;
    thread_local Slot cache[kSlots];
    const double day = std::floor(serial);
    const auto ms = std::uint64_t(std::llround((serial - day) * kMsPerDay));
    const auto key = std::uint64_t(qint64(day)) * 2654435761u + ms * 40503u;
    Slot &slot = cache[key % kSlots];
    if (slot.serial != serial) {
        slot.value = computeDateTime(serial);
        slot.serial = serial;
    }
    return slot.value;
}

static QDateTime computeDateTime(double serial)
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
