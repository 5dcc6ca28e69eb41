/*
 * Converts between the values a connection holds and the ones fields and parameters show or
 * accept. The readers look at the type a value really carries, so a number kept as text still
 * reads as a number, and text that cannot be read raises EConvertError. toQt chooses a reader by
 * field type; toEngine goes the other way, leaving dates as serial day numbers and Booleans as 0
 * or 1. The process-wide format settings are the one shared state, used when floats are written
 * and when dates are written or parsed.
 */
#include "platform/db/convert.h"

#include "platform/db/errors.h"
#include "platform/db/format_settings.h"

#include <cmath>
#include <limits>

namespace db {

FormatSettings &ProcessFormat()
{
    // Built on the first call and shared by the whole process. The reference is writable, so a
    // change affects each later conversion that consults it.
    static FormatSettings settings;
    return settings;
}

namespace convert {

static bool isText(const QVariant &v) { return v.typeId() == QMetaType::QString; }

// The range test also turns away NaN and the infinities, so the cast to qint64 cannot overflow.
QString floatToText(double value)
{
    // A whole number under 15 digits is written as its digits, as the general form would
    // write it; grids read back thousands of codes and numbers this way. Minus zero is
    // left to the general form.
    if (std::abs(value) < 1e15 && value == std::trunc(value) && !(value == 0 && std::signbit(value)))
        return QString::number(qint64(value));
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 is written as 0.3. From 1e15 up the
    // exponent form appears.
    QString text = QString::number(value, 'g', 15);
    if (ProcessFormat().decimalSeparator != QLatin1Char('.'))
        text.replace(QLatin1Char('.'), ProcessFormat().decimalSeparator);
    return text;
}

// Comma and dot both count as the decimal mark, whatever the format settings say: "1,5" and "1.5"
// give 1.5. No thousands separator is understood, so "1.234" is a little over one, and "1.234,56",
// having both marks, is refused.
double textToFloat(const QString &text)
{
    QString t = text.trimmed();
    const bool hasComma = t.contains(QLatin1Char(','));
    const bool hasDot = t.contains(QLatin1Char('.'));
    bool ok = false;
    double value = 0;
    if (!(hasComma && hasDot)) {
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        value = t.toDouble(&ok);
    }
    if (!ok || !std::isfinite(value))
        throw EConvertError(QStringLiteral("'%1' não é um valor numérico válido").arg(text));
    return value;
}

// Takes whole numbers within 64 bits only; "3.5" raises an error and is not rounded, unlike a
// Double in toInt.
qint64 textToInt(const QString &text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(text));
    return value;
}

QDateTime textToDateTime(const QString &text)
{
    const QString t = text.trimmed();
    const FormatSettings &fs = ProcessFormat();
    // The first pattern that fits the whole text wins, so the process's own formats come before
    // the ISO ones. With dd/MM/yyyy and hh:mm:ss, "05/03/2024 14:30" fails the first pattern and
    // matches the second.
    const QString formats[] = {fs.shortDateFormat + QLatin1Char(' ') + fs.longTimeFormat,
                               fs.shortDateFormat + QStringLiteral(" hh:mm"), fs.shortDateFormat,
                               QStringLiteral("yyyy-MM-dd hh:mm:ss"), QStringLiteral("yyyy-MM-ddThh:mm:ss"),
                               QStringLiteral("yyyy-MM-dd")};
    for (const QString &f : formats) {
        if (f.contains(QLatin1String("hh"))) {
            const QDateTime dt = QDateTime::fromString(t, f);
            if (dt.isValid())
                return dt;
        } else {
            const QDate d = QDate::fromString(t, f);
            if (d.isValid())
                return QDateTime(d, QTime(0, 0));
        }
    }
    throw EConvertError(QStringLiteral("'%1' não é uma data válida").arg(text));
}

QString toText(const QVariant &engine, TFieldType type)
{
    if (engine.isNull())
        return QString();
    // The field type decides first here, because a stored day number or 0/1 does not itself tell
    // that it is a date or a Boolean. Other types are written by what the value carries.
    switch (type) {
    case ftDate:
    case ftDateTime: {
        const QDateTime dt = toDateTime(engine, type);
        const FormatSettings &fs = ProcessFormat();
        // A time of exactly midnight is left out even for ftDateTime; textToDateTime reads the
        // bare date back as midnight, so nothing is lost.
        if (type == ftDate || dt.time() == QTime(0, 0))
            return dt.date().toString(fs.shortDateFormat);
        return dt.toString(fs.shortDateFormat + QLatin1Char(' ') + fs.longTimeFormat);
    }
    case ftBoolean:
        return toBool(engine) ? QStringLiteral("True") : QStringLiteral("False");
    case ftBlob:
        return QString::fromLatin1(toBytes(engine));
    default:
        break;
    }
    switch (engine.typeId()) {
    // A text is handed back as it is (what toString gives, without its conversion).
    case QMetaType::QString: return *static_cast<const QString *>(engine.constData());
    case QMetaType::Double: return floatToText(engine.toDouble());
    case QMetaType::QByteArray: return QString::fromUtf8(engine.toByteArray());
    default: return engine.toString();
    }
}

qint64 toInt(const QVariant &engine)
{
    if (engine.isNull())
        return 0;
    switch (engine.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Bool: return engine.toLongLong();
    case QMetaType::Double: return qint64(std::llround(engine.toDouble()));
    case QMetaType::QString: return textToInt(engine.toString());
    default: return engine.toLongLong();
    }
}

double toFloat(const QVariant &engine)
{
    if (engine.isNull())
        return 0.0;
    // QVariant's own conversion would turn unreadable text into 0 and does not know the decimal
    // comma; textToFloat handles both.
    if (isText(engine))
        return textToFloat(engine.toString());
    return engine.toDouble();
}

rtl::Currency currencyFromUnits(qint64 units)
{
    // The largest whole number that can still be multiplied by Scale. With four decimals
    // 922337203685477 passes and 922337203685478 is refused, before any multiplication could
    // overflow.
    constexpr qint64 limit = std::numeric_limits<qint64>::max() / rtl::Currency::Scale;
    if (units > limit || units < -limit)
        throw EConvertError(QStringLiteral("'%1' não cabe em um valor monetário").arg(units));
    return rtl::Currency::fromUnits(units);
}

rtl::Currency toCurrency(const QVariant &engine)
{
    if (engine.isNull())
        return rtl::Currency();
    if (engine.typeId() == QMetaType::LongLong || engine.typeId() == QMetaType::Int)
        return currencyFromUnits(engine.toLongLong());
    if (isText(engine)) {
        const auto parsed = rtl::Currency::parse(engine.toString());
        if (!parsed)
            throw EConvertError(QStringLiteral("'%1' não é um valor numérico válido").arg(engine.toString()));
        return *parsed;
    }
    return rtl::Currency::fromDouble(engine.toDouble());
}

// The field type plays no part: the value's own type decides, and whatever is neither date nor
// text is taken as a serial day number. Null gives ZeroDateTime(), so a caller that must tell a
// missing date apart has to test for Null first.
QDateTime toDateTime(const QVariant &engine, TFieldType)
{
    if (engine.isNull())
        return ZeroDateTime();
    switch (engine.typeId()) {
    case QMetaType::QDateTime: return engine.toDateTime();
    case QMetaType::QDate: return QDateTime(engine.toDate(), QTime(0, 0));
    case QMetaType::QString: return textToDateTime(engine.toString());
    default: return SerialToDateTime(engine.toDouble());
    }
}

// Text is matched without regard to case or outer spaces, so " s " is true; a text outside the two
// lists, such as "Y", raises an error. For numbers anything but zero is true, 0.5 included.
bool toBool(const QVariant &engine)
{
    if (engine.isNull())
        return false;
    if (isText(engine)) {
        const QString t = engine.toString().trimmed().toUpper();
        if (t == QLatin1String("TRUE") || t == QLatin1String("T") || t == QLatin1String("S") || t == QLatin1String("1"))
            return true;
        if (t == QLatin1String("FALSE") || t == QLatin1String("F") || t == QLatin1String("N") || t == QLatin1String("0"))
            return false;
        throw EConvertError(QStringLiteral("'%1' não é um valor lógico válido").arg(engine.toString()));
    }
    return engine.toDouble() != 0.0;
}

QByteArray toBytes(const QVariant &engine)
{
    if (engine.isNull())
        return QByteArray();
    if (engine.typeId() == QMetaType::QByteArray)
        return engine.toByteArray();
    // Anything but bytes is stored as its text: the number 12 becomes the two characters "12", not
    // a binary integer.
    return engine.toString().toUtf8();
}

QVariant toQt(const QVariant &engine, TFieldType type)
{
    // Null stays an empty QVariant here, so the caller can tell it from the 0 or false the single
    // readers would give.
    if (engine.isNull())
        return QVariant();
    const int id = engine.typeId();
    if (((type == ftString || type == ftMemo) && id == QMetaType::QString) || (type == ftInteger && id == QMetaType::LongLong)
        || (type == ftFloat && id == QMetaType::Double))
        return engine;
    switch (type) {
    case ftString:
    case ftMemo: return toText(engine, type);
    case ftInteger: return QVariant(toInt(engine));
    case ftFloat: return QVariant(toFloat(engine));
    // Passing through Currency makes the double shown one that an amount can hold.
    case ftCurrency: return QVariant(toCurrency(engine).toDouble());
    case ftDate: return QVariant(toDateTime(engine, type).date());
    case ftDateTime: return QVariant(toDateTime(engine, type));
    case ftBoolean: return QVariant(toBool(engine));
    case ftBlob: return QVariant(toBytes(engine));
    case ftUnknown: break;
    }
    return engine;
}

TFieldType typeOf(const QVariant &value)
{
    // Tests validity, not Null: a typed Null still has a type to report.
    if (!value.isValid())
        return ftUnknown;
    switch (value.typeId()) {
    case QMetaType::QString:
    case QMetaType::QChar: return ftString;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort: return ftInteger;
    case QMetaType::Double:
    case QMetaType::Float: return ftFloat;
    case QMetaType::QDate: return ftDate;
    case QMetaType::QDateTime: return ftDateTime;
    case QMetaType::Bool: return ftBoolean;
    case QMetaType::QByteArray: return ftBlob;
    default: break;
    }
    // Currency has no built-in type id, so it is recognised only after the switch. Whatever
    // remains is treated as text.
    if (value.canConvert<rtl::Currency>())
        return ftCurrency;
    return ftString;
}

QVariant toEngine(const QVariant &value, TFieldType type)
{
    if (!value.isValid() || value.isNull())
        return QVariant();
    // Settled before the cases below, so a value without a field type follows the rules of its own
    // kind.
    if (type == ftUnknown)
        type = typeOf(value);
    const int id = value.typeId();
    const bool text = id == QMetaType::QString;
    // Comes before the type is looked at, so clearing a numeric or date field writes Null and
    // raises no conversion error. Spaces alone are not empty: they stay in a text field and fail
    // in a numeric one.
    if (text && static_cast<const QString *>(value.constData())->isEmpty())
        return QVariant();
    // A value already in the engine form of its field (what grids and screens write most)
    // goes in as it is: the conversions below would give it back unchanged.
    if ((text && (type == ftString || type == ftMemo)) || (id == QMetaType::Double && type == ftFloat)
        || (id == QMetaType::LongLong && type == ftInteger))
        return value;
    switch (type) {
    case ftString:
    case ftMemo:
        if (value.typeId() == QMetaType::Double)
            return floatToText(value.toDouble());
        // Goes through the serial number so that toText writes it with the process's formats; a
        // QDate is passed as ftDate and so gets no time.
        if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
            return toText(QVariant(DateTimeToSerial(toDateTime(value, ftDateTime))),
                          value.typeId() == QMetaType::QDate ? ftDate : ftDateTime);
        return value.toString();
    case ftInteger:
        if (text)
            return QVariant(textToInt(value.toString()));
        if (value.typeId() == QMetaType::Double)
            return QVariant(qint64(std::llround(value.toDouble())));
        return QVariant(value.toLongLong());
    case ftFloat:
        return QVariant(text ? textToFloat(value.toString()) : value.toDouble());
    case ftCurrency: {
        if (value.canConvert<rtl::Currency>() && value.metaType() == QMetaType::fromType<rtl::Currency>())
            return QVariant(value.value<rtl::Currency>().toDouble());
        // Text is handed over as text, so that Currency::parse reads its digits directly and not a
        // double made from them.
        return QVariant(toCurrency(text ? value : QVariant(value.toDouble())).toDouble());
    }
    case ftDate:
        // The whole part is the day and the fraction the time, so 45000.75 is stored as 45000.
        return QVariant(std::floor(DateTimeToSerial(toDateTime(value, type))));
    case ftDateTime:
        // A number is already a serial; taking it through QDateTime would round it to
        // milliseconds.
        if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::LongLong
            || value.typeId() == QMetaType::Int)
            return QVariant(value.toDouble());
        return QVariant(DateTimeToSerial(toDateTime(value, type)));
    case ftBoolean:
        return QVariant(qint64(toBool(value) ? 1 : 0));
    case ftBlob:
        return QVariant(value.typeId() == QMetaType::QByteArray ? value.toByteArray() : value.toString().toUtf8());
    case ftUnknown:
        break;
    }
    return value;
}

} // namespace convert
} // namespace db
