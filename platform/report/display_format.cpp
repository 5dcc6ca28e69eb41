/*
 * Turns values into the text a report prints. displayText chooses by the value's type: dates and
 * times go through formatDateTime, text is returned as it is, and numbers go through toCurrency
 * and then formatNumber. formatNumber cuts its mask into sections, parses the one that fits the
 * value's sign into a NumberPattern, and has digitsOf write the digits between that pattern's
 * prefix and suffix. Nothing is kept between calls.
 */
#include "platform/report/display_format.h"

#include <QStringList>
#include <stdexcept>

namespace report {

namespace {

constexpr QChar kThousands = '.';
constexpr QChar kDecimal = ',';

// Splits a mask at the semicolons that are not inside quotes.
QStringList maskSections(const QString &mask)
{
    // The list starts with one empty section, so sections[0] exists whatever the mask holds.
    QStringList sections(QString{});
    QChar quote;
    for (QChar ch : mask) {
        if (!quote.isNull()) {
            if (ch == quote)
                quote = QChar();
        } else if (ch == '\'' || ch == '"') {
            quote = ch;
        } else if (ch == ';') {
            sections.append(QString());
            continue;
        }
        // Quote marks stay in the section: parsePattern needs them to tell literal text from digit
        // places, and unquote drops them later.
        sections.last().append(ch);
    }
    return sections;
}

// One section cut into the literal text before the digits, the digit pattern and the
// literal text after it.
struct NumberPattern {
    QString prefix, suffix;
    int minWhole = 0;       // '0' before the point
    int minDecimals = 0;    // '0' after the point
    int maxDecimals = 0;    // '0' and '#' after the point
    bool grouping = false;
};

QString unquote(const QString &text)
{
    QString out;
    QChar quote;
    for (QChar ch : text) {
        if (!quote.isNull()) {
            if (ch == quote) quote = QChar(); else out.append(ch);
        } else if (ch == '\'' || ch == '"') {
            quote = ch;
        } else {
            out.append(ch);
        }
    }
    return out;
}

// Finds the first and last place characters outside quotes, takes what lies before and after them
// as literal text and counts the places between. "#,##0.00" gives minWhole 1, two decimals at
// least and at most, and grouping.
NumberPattern parsePattern(const QString &section)
{
    NumberPattern p;
    auto isPlace = [](QChar c) { return c == '0' || c == '#' || c == '.' || c == ','; };
    int first = -1, last = -1;
    QChar quote;
    for (int i = 0; i < section.size(); ++i) {
        QChar ch = section[i];
        if (!quote.isNull()) { if (ch == quote) quote = QChar(); continue; }
        if (ch == '\'' || ch == '"') { quote = ch; continue; }
        if (isPlace(ch)) { if (first < 0) first = i; last = i; }
    }
    if (first < 0) {
        p.prefix = unquote(section);
        return p;
    }
    p.prefix = unquote(section.left(first));
    p.suffix = unquote(section.mid(last + 1));
    bool afterPoint = false;
    for (int i = first; i <= last; ++i) {
        QChar ch = section[i];
        if (ch == '.') { afterPoint = true; continue; }
        if (ch == ',') { if (!afterPoint) p.grouping = true; continue; }
        if (ch != '0' && ch != '#') continue;
        if (afterPoint) {
            ++p.maxDecimals;
            // The minimum reaches as far as the last '0': ".0#" asks for one decimal and allows
            // two, ".0#0" asks for three.
            if (ch == '0') p.minDecimals = p.maxDecimals;
        } else if (ch == '0') {
            ++p.minWhole;
        }
    }
    return p;
}

// Expects a magnitude of zero or more, as the callers write the sign. 1234.5 under "#,##0.00"
// splits into "1234" and "5000"; the fraction is cut to "50" and the result is "1.234,50".
QString digitsOf(rtl::Currency magnitude, const NumberPattern &p)
{
    // An amount keeps four decimals, so rounding stops there; a mask with more places gets zeros
    // after the fourth.
    const int decimals = std::min(p.maxDecimals, 4);
    const rtl::Currency r = magnitude.rounded(decimals, rtl::Rounding::HalfAwayFromZero);
    const int64_t raw = r.raw();
    QString whole = QString::number(raw / rtl::Currency::Scale);
    QString fraction = QString::number(raw % rtl::Currency::Scale).rightJustified(4, '0');
    fraction = fraction.left(decimals).leftJustified(p.maxDecimals, '0');
    while (fraction.size() > p.minDecimals && fraction.endsWith('0'))
        fraction.chop(1);
    // Without a '0' before the point, a zero whole part vanishes: 0.5 under "#.00" prints ",50".
    if (whole == "0" && p.minWhole == 0)
        whole.clear();
    whole = whole.rightJustified(p.minWhole, '0');
    if (p.grouping) {
        // Working from the right keeps the remaining positions valid after each insertion: 1234567
        // becomes 1234.567, then 1.234.567. Stopping before 0 avoids a leading separator.
        for (int i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, kThousands);
    }
    return fraction.isEmpty() ? whole : whole + kDecimal + fraction;
}

QString plainNumber(rtl::Currency value)
{
    // 12.5000 ends as "12,5" and 100.0000 as "100": the point stops the stripping before it
    // reaches the zeros of the whole part.
    QString text = value.toString(4);
    while (text.endsWith('0')) text.chop(1);
    if (text.endsWith('.')) text.chop(1);
    return text.replace('.', kDecimal);
}

} // namespace

QString formatNumber(rtl::Currency value, const QString &mask)
{
    if (mask.isEmpty())
        return plainNumber(value);
    const QStringList sections = maskSections(mask);
    NumberPattern positive = parsePattern(sections[0]);
    const int decimals = std::min(positive.maxDecimals, 4);
    // Zero is judged after rounding to the positive section's decimals, so -0.004 under "0.00"
    // prints "0,00" without a minus.
    const bool zero = value.rounded(decimals, rtl::Rounding::HalfAwayFromZero).isZero();
    if (zero && sections.size() >= 3 && !sections[2].isEmpty()) {
        NumberPattern p = parsePattern(sections[2]);
        return p.prefix + digitsOf(rtl::Currency(), p) + p.suffix;
    }
    if (value < rtl::Currency() && !zero) {
        if (sections.size() >= 2 && !sections[1].isEmpty()) {
            // A negative section brings its own sign, so none is added: -5 under "0.00;(0.00)"
            // prints "(5,00)".
            NumberPattern p = parsePattern(sections[1]);
            return p.prefix + digitsOf(-value, p) + p.suffix;
        }
        return "-" + positive.prefix + digitsOf(-value, positive) + positive.suffix;
    }
    return positive.prefix + digitsOf(value < rtl::Currency() ? -value : value, positive)
           + positive.suffix;
}

QString formatDateTime(const QDateTime &value, const QString &mask)
{
    const QDate d = value.date();
    const QTime t = value.time();
    QString out;
    bool lastWasHour = false;
    for (int i = 0; i < mask.size();) {
        const QChar ch = mask[i];
        const QChar lower = ch.toLower();
        if (ch == '\'' || ch == '"') {
            // An unclosed quote runs to the end of the mask. Quoted text leaves lastWasHour alone,
            // so the m's in "hh'h'mm" still mean minutes.
            int end = mask.indexOf(ch, i + 1);
            if (end < 0) end = mask.size();
            out += mask.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        int run = 1;
        while (i + run < mask.size() && mask[i + run].toLower() == lower) ++run;
        auto two = [&](int n) { return run >= 2 ? QString::number(n).rightJustified(2, '0') : QString::number(n); };
        bool hour = false;
        switch (lower.unicode()) {
        case 'd': out += two(d.day()); break;
        case 'm': out += lastWasHour ? two(t.minute()) : two(d.month()); break;
        // Three or more letters give the full year, fewer its last two digits: 2005 prints as
        // "05".
        case 'y': out += run >= 3 ? QString::number(d.year()).rightJustified(4, '0')
                                  : QString::number(d.year() % 100).rightJustified(2, '0'); break;
        case 'h': out += two(t.hour()); hour = true; break;
        case 'n': out += two(t.minute()); break;
        case 's': out += two(t.second()); break;
        // Among literal characters only a colon or a space keeps the hour in mind: "hh:mm" prints
        // minutes, "hh/mm" the month.
        default: out += mask.mid(i, run); hour = lastWasHour && (ch == ':' || ch == ' ');
        }
        lastWasHour = hour;
        i += run;
    }
    return out;
}

std::optional<rtl::Currency> toCurrency(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    // This type's id is not a compile-time constant, so it cannot be a case label in the switch
    // below.
    if (value.metaType() == QMetaType::fromType<rtl::Currency>())
        return value.value<rtl::Currency>();
    switch (value.metaType().id()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong:
    case QMetaType::ULongLong: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong:
        return rtl::Currency::fromUnits(value.toLongLong());
    case QMetaType::Double: case QMetaType::Float:
        try {
            return rtl::Currency::fromDouble(value.toDouble());
        } catch (const std::domain_error &) {
            return std::nullopt;   // beyond what an amount can hold: printed as a plain number
        }
    case QMetaType::QString:
        return rtl::Currency::parse(value.toString());
    default:
        return std::nullopt;
    }
}

QString displayText(const QVariant &value, const QString &mask)
{
    if (!value.isValid() || value.isNull())
        return QString();
    switch (value.metaType().id()) {
    case QMetaType::QDate:
        return formatDateTime(QDateTime(value.toDate(), QTime(0, 0)), mask.isEmpty() ? "dd/mm/yyyy" : mask);
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        if (!mask.isEmpty()) return formatDateTime(dt, mask);
        // Midnight counts as having no time, and the date prints alone.
        return formatDateTime(dt, dt.time() == QTime(0, 0) ? "dd/mm/yyyy" : "dd/mm/yyyy hh:nn:ss");
    }
    case QMetaType::QTime:
        return formatDateTime(QDateTime(QDate(1899, 12, 30), value.toTime()), mask.isEmpty() ? "hh:nn:ss" : mask);
    // Text returns before the conversion to an amount, so a code such as "00123" keeps its zeros;
    // the mask is not applied to it.
    case QMetaType::QString:
        return value.toString();
    case QMetaType::Bool:
        return value.toBool() ? "True" : "False";
    case QMetaType::Double: case QMetaType::Float:
        if (mask.isEmpty())   // every significant digit, not only the four an amount keeps
            return QString::number(value.toDouble(), 'g', 15).replace('.', kDecimal);
        break;
    default:
        break;
    }
    if (auto amount = toCurrency(value))
        return formatNumber(*amount, mask);
    // Reached by what toCurrency cannot turn into an amount, such as a masked double beyond its
    // range.
    return value.toString();
}

} // namespace report
