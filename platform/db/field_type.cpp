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

QDateTime SerialToDateTime(double serial) { return detail::KeptSerialDateTime(serial); }

const QDateTime &detail::KeptSerialDateTime(double serial)
{
    // Building a local date-time asks the system for the time zone each time; the same
    // few days come back over and over in a result, so recent ones are kept. A serial's
    // slot comes from its bits: every read of a date asks, so no rounding is done first.
    struct Slot {
        double serial = -1e300;
        QDateTime value;
    };
    constexpr int kSlotBits = 12;
    thread_local Slot cache[1 << kSlotBits];
    std::uint64_t bits;
    std::memcpy(&bits, &serial, sizeof bits);
    Slot &slot = cache[(bits * 0x9E3779B97F4A7C15u) >> (64 - kSlotBits)];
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
