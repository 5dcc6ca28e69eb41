/*
 * Turns the variant a concrete row returns from value() into text, money, a whole number or a
 * date. Each conversion asks value() afresh and tests for null first, then goes by the variant's
 * stored type and leaves parsing of text as the last resort. Nothing is kept between calls, and
 * unreadable input gives zero or an invalid date instead of an error.
 */
#include "src/remittance/row.h"

#include <QDateTime>
#include <cmath>

namespace quira::remittance {

namespace {

// The caller must have checked that the text reaches from + count, since the characters are
// indexed directly. On false, value may hold the digits read so far.
bool digitsAt(QStringView s, qsizetype from, int count, int &value)
{
    value = 0;
    for (int i = 0; i < count; ++i) {
        const char16_t c = s[from + i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        value = value * 10 + (c - u'0');
    }
    return true;
}

// "yyyy-MM-dd" at the start of the text, the form the database gives dates in; read by
// hand because every item carries several of them.
QDate isoDate(QStringView s)
{
    int y = 0, m = 0, d = 0;
    if (s.size() < 10 || s[4] != u'-' || s[7] != u'-' || !digitsAt(s, 0, 4, y) || !digitsAt(s, 5, 2, m)
        || !digitsAt(s, 8, 2, d))
        return {};
    // An impossible day such as 2024-02-30 passes the digit tests but gives an invalid QDate,
    // which dateOfText tests for.
    return QDate(y, m, d);
}

} // namespace

// An empty string counts as null, but one made of blanks does not.
bool Row::isNull(const QString &column) const
{
    const QVariant v = value(column);
    return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

bool Row::wholeNumber(double d)
{
    // The bound keeps the cast to qint64 in numberText within range; NaN fails the first
    // comparison and infinity the second.
    return std::floor(d) == d && std::fabs(d) < 1e15;
}

QString Row::numberText(double d)
{
    if (wholeNumber(d))
        return QString::number(qint64(d));
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 reads "0.3".
    return QString::number(d, 'g', 15);
}

QString Row::text(const QString &column) const
{
    const QVariant v = value(column);
    if (v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::Double:
        return numberText(v.toDouble());
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime:
        return v.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    default:
        return v.toString();
    }
}

rtl::Currency Row::money(const QString &column) const
{
    const QVariant v = value(column);
    if (v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return rtl::Currency::fromDouble(v.toDouble());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return rtl::Currency::fromUnits(v.toLongLong());
    default:
        if (v.canConvert<rtl::Currency>())
            return v.value<rtl::Currency>();
        return rtl::Currency::parse(v.toString()).value_or(rtl::Currency());
    }
}

qint64 Row::integer(const QString &column) const
{
    const QVariant v = value(column);
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::Double)
        return qint64(std::llround(v.toDouble()));
    bool ok = false;
    // Whole text is tried before a double, which would lose digits above 2^53; "12.0" fails here
    // and becomes 12 below.
    const qint64 n = v.toString().trimmed().toLongLong(&ok);
    if (ok)
        return n;
    const double d = v.toString().trimmed().toDouble(&ok);
    return ok ? qint64(std::llround(d)) : 0;
}

QDate Row::date(const QString &column) const
{
    const QVariant v = value(column);
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return dateOfText(v.toString());
}

QDate Row::dateOfText(const QString &s)
{
    if (const QDate d = isoDate(s); d.isValid())
        return d;
    for (const char *form : {"yyyy-MM-dd", "dd/MM/yyyy", "yyyyMMdd", "yyyy-MM-ddTHH:mm:ss",
                             "yyyy-MM-dd HH:mm:ss"}) {
        // Only as many characters as the form has are compared, so "31/12/2024 10:00" still
        // matches dd/MM/yyyy.
        const QDate d = QDate::fromString(s.left(QString::fromLatin1(form).size()),
                                          QString::fromLatin1(form));
        if (d.isValid())
            return d;
    }
    return {};
}

} // namespace quira::remittance
