/*
 * Writes numbers and dates as text through Oracle-style masks, reads them back, and rounds doubles
 * by their decimal digits. RoundTo and FormatNumber both build on ToDecimal, so a value rounds the
 * same way in arithmetic and in print. On the date side matchElement cuts a mask into elements for
 * both DateMask and ParseDate, and the kind numbers in kElements link that table to the switch in
 * each. The only state shared between calls is the constant name tables. Masks or texts that
 * cannot be handled come back as an empty optional from FormatNumber, ParseDate and ParseNumber.
 */
#include "platform/oracle/formats.h"

#include "platform/db/field_type.h"

#include <QDateTime>
#include <QLocale>
#include <QStringList>
#include <cmath>

namespace ora::formats {

// Works on decimal text because the binary value can lie just under a half. With 1.005 and two
// places the text gives integer "1" and fraction "005"; the third digit is 5, so "100" becomes
// "101" and the result is 1.01, although the stored double is slightly below 1.005. `decimals`
// must not be negative; RoundTo handles that case itself.
Decimal ToDecimal(double value, int decimals, bool truncate)
{
    Decimal d;
    d.negative = value < 0;
    QString s = QString::number(std::fabs(value), 'f', QLocale::FloatingPointShortest);
    const int dot = int(s.indexOf(QLatin1Char('.')));
    QString ip = dot < 0 ? s : s.left(dot);
    QString fp = dot < 0 ? QString() : s.mid(dot + 1);
    // The first dropped digit alone decides. The sign was set aside above, so a half moves away
    // from zero for negative values too.
    const bool roundUp = !truncate && fp.size() > decimals && fp[decimals] >= QLatin1Char('5');
    fp = fp.left(decimals);
    while (fp.size() < decimals)
        fp += QLatin1Char('0');
    if (roundUp) {
        // Integer and fraction digits are joined so that a carry can cross the decimal point. For
        // 9.996 at two places "999" turns into "000", k runs below zero, a 1 is put in front, and
        // "1000" splits into "10" and "00".
        QString all = ip + fp;
        int k = int(all.size()) - 1;
        while (k >= 0) {
            if (all[k] == QLatin1Char('9')) {
                all[k] = QLatin1Char('0');
                --k;
            } else {
                all[k] = QChar(all[k].unicode() + 1);
                break;
            }
        }
        if (k < 0)
            all.prepend(QLatin1Char('1'));
        // The split counts from the right because a carry may have made the integer part one digit
        // longer.
        ip = all.left(all.size() - decimals);
        fp = all.right(decimals);
    }
    while (ip.size() > 1 && ip[0] == QLatin1Char('0'))
        ip.remove(0, 1);
    if (ip.isEmpty())
        ip = QStringLiteral("0");
    d.integer = ip;
    d.fraction = fp;
    // A value whose remaining digits are all zero loses its sign, so -0.004 at two places gives
    // 0.00 and not -0.00.
    if (d.negative && QString(ip + fp).count(QLatin1Char('0')) == ip.size() + fp.size())
        d.negative = false;
    return d;
}

double RoundTo(double value, int decimals, bool truncate)
{
    // Infinity and NaN have no decimal digits to work on, so they go back unchanged.
    if (!std::isfinite(value))
        return value;
    // Negative places round to the left of the point: 1250 at -2 is divided by 100 to 12.5,
    // rounded to 13 and returned as 1300, or 1200 when truncating.
    if (decimals < 0) {
        const double p = std::pow(10.0, -decimals);
        const double q = value / p;
        return (truncate ? std::trunc(q) : std::round(q)) * p;
    }
    const Decimal d = ToDecimal(value, decimals, truncate);
    const QString text = (d.negative ? QStringLiteral("-") : QString()) + d.integer
                         + (decimals > 0 ? QLatin1Char('.') + d.fraction : QString());
    return text.toDouble();
}

// No word in kElements contains 9 or 0, so either digit is enough to tell a number mask from a
// date mask.
bool IsNumberMask(const QString &mask)
{
    return mask.contains(QLatin1Char('9')) || mask.contains(QLatin1Char('0'));
}

// Checks the mask, rounds the value to as many places as the mask has after its decimal mark,
// fills the integer positions from the right and then adds fraction and sign. With "," as decimal
// and "." as group, 1234.5 under "9G999D00" gives " 1.234,50", the leading blank being the place
// of the sign.
std::optional<QString> FormatNumber(double value, const QString &maskIn, QChar decimal, QChar group)
{
    QString mask = maskIn.trimmed().toUpper();
    bool fm = false;
    if (mask.startsWith(QLatin1String("FM"))) {
        fm = true;
        mask = mask.mid(2);
    }
    // One decimal mark at most is accepted, and a character outside 9, 0, D, G, point and comma
    // rejects the whole mask.
    int decPos = -1;
    for (int i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        if (c == QLatin1Char('D') || c == QLatin1Char('.')) {
            if (decPos >= 0)
                return std::nullopt;
            decPos = i;
        } else if (c != QLatin1Char('9') && c != QLatin1Char('0') && c != QLatin1Char('G') && c != QLatin1Char(',')) {
            return std::nullopt;
        }
    }
    const QString intMask = decPos < 0 ? mask : mask.left(decPos);
    const QString fracMask = decPos < 0 ? QString() : mask.mid(decPos + 1);
    if (fracMask.contains(QLatin1Char('G')) || fracMask.contains(QLatin1Char(',')))
        return std::nullopt;
    const Decimal d = ToDecimal(value, int(fracMask.size()), false);
    int digitSlots = 0;
    for (QChar c : intMask)
        if (c == QLatin1Char('9') || c == QLatin1Char('0'))
            ++digitSlots;
    // A zero integer part needs no position of its own, so 0.5 prints as ".5" under "9.9" and as
    // "0.5" under "0.9", where the 0 forces the digit.
    const bool intIsZero = d.integer == QLatin1String("0");
    const int digitsNeeded = intIsZero ? 0 : int(d.integer.size());
    // A value too wide for its integer positions is shown as a row of #, never cut: 1234 under
    // "999" gives "####". The length is that of the mask plus the sign, with FM already taken off.
    if (digitsNeeded > digitSlots)
        return QString(mask.size() + 1, QLatin1Char('#'));
    // A position is filled when a digit of the value falls there or a 0 at or left of it forces it.
    const int firstZero = int(intMask.indexOf(QLatin1Char('0')));
    QString left;
    int slotFromRight = 0;
    bool leftFilled = false;
    // Filled positions are worked out in a pass of their own, because the second pass goes right
    // to left and a group mark has to know about the position on its left. slotFromRight counts
    // digit positions only, so group marks do not shift the digits.
    std::vector<bool> filledAt(size_t(intMask.size()), false);
    for (int i = int(intMask.size()) - 1; i >= 0; --i) {
        const QChar c = intMask[i];
        if (c == QLatin1Char('9') || c == QLatin1Char('0')) {
            const bool hasDigit = slotFromRight < digitsNeeded;
            // The leftmost 0 forces all digit positions from there to the right: 7 gives "0007"
            // under "0999" but " 007" under "9099", before the sign is added.
            const bool forced = firstZero >= 0 && i >= firstZero;
            filledAt[size_t(i)] = hasDigit || forced;
            ++slotFromRight;
        }
    }
    slotFromRight = 0;
    for (int i = int(intMask.size()) - 1; i >= 0; --i) {
        const QChar c = intMask[i];
        if (c == QLatin1Char('9') || c == QLatin1Char('0')) {
            if (slotFromRight < digitsNeeded)
                left.prepend(d.integer[digitsNeeded - 1 - slotFromRight]);
            else if (filledAt[size_t(i)])
                left.prepend(QLatin1Char('0'));
            else
                left.prepend(QLatin1Char(' '));
            ++slotFromRight;
        } else {
            // A group mark is printed only when the nearest digit position on its left is filled;
            // otherwise a blank keeps the width. So 12 under "9G999" has no stray separator in
            // front. G prints the caller's group character, while a comma in the mask stays a
            // comma.
            leftFilled = false;
            for (int k = i - 1; k >= 0; --k)
                if (intMask[k] == QLatin1Char('9') || intMask[k] == QLatin1Char('0')) {
                    leftFilled = filledAt[size_t(k)];
                    break;
                }
            left.prepend(leftFilled ? (c == QLatin1Char('G') ? group : QLatin1Char(',')) : QLatin1Char(' '));
        }
    }
    QString frac = d.fraction;
    // FM drops trailing zeros only where the mask has a 9: 1.5 is "1.5" under "FM9.99" but "1.50"
    // under "FM9.90". The decimal mark itself stays, so 2 under "FM9.99" gives "2.".
    if (fm) {
        while (!frac.isEmpty() && frac.endsWith(QLatin1Char('0')) && fracMask[frac.size() - 1] == QLatin1Char('9'))
            frac.chop(1);
    }
    QString body = left;
    if (decPos >= 0)
        body += (mask[decPos] == QLatin1Char('D') ? decimal : QLatin1Char('.')) + frac;
    // The sign goes just before the first printed character.
    int firstPrinted = 0;
    while (firstPrinted < body.size() && body[firstPrinted] == QLatin1Char(' '))
        ++firstPrinted;
    // Positive values get a blank where negative ones get the minus, so both come out equally
    // wide: -12 under "9999" is "  -12". FM then trims the blanks away.
    QString out = body.left(firstPrinted) + (d.negative ? QStringLiteral("-") : QStringLiteral(" ")) + body.mid(firstPrinted);
    if (fm)
        out = out.trimmed();
    return out;
}

namespace {

// Index 0 is January. The names are kept in capitals because cased() returns them as they are for
// a capital mask word and ParseDate compares them with upper-cased text.
const QStringList &monthNames()
{
    static const QStringList names = {QStringLiteral("JANEIRO"), QStringLiteral("FEVEREIRO"), QStringLiteral("MARÇO"),
                                      QStringLiteral("ABRIL"),   QStringLiteral("MAIO"),      QStringLiteral("JUNHO"),
                                      QStringLiteral("JULHO"),   QStringLiteral("AGOSTO"),    QStringLiteral("SETEMBRO"),
                                      QStringLiteral("OUTUBRO"), QStringLiteral("NOVEMBRO"),  QStringLiteral("DEZEMBRO")};
    return names;
}

const QStringList &monthShort()
{
    static const QStringList names = {QStringLiteral("JAN"), QStringLiteral("FEV"), QStringLiteral("MAR"), QStringLiteral("ABR"),
                                      QStringLiteral("MAI"), QStringLiteral("JUN"), QStringLiteral("JUL"), QStringLiteral("AGO"),
                                      QStringLiteral("SET"), QStringLiteral("OUT"), QStringLiteral("NOV"), QStringLiteral("DEZ")};
    return names;
}

// Sunday comes first because callers index with dayOfWeek() % 7, and Qt numbers Sunday 7.
const QStringList &dayNames()
{
    static const QStringList names = {QStringLiteral("DOMINGO"), QStringLiteral("SEGUNDA-FEIRA"), QStringLiteral("TERÇA-FEIRA"),
                                      QStringLiteral("QUARTA-FEIRA"), QStringLiteral("QUINTA-FEIRA"), QStringLiteral("SEXTA-FEIRA"),
                                      QStringLiteral("SÁBADO")};
    return names;
}

const QStringList &dayShort()
{
    static const QStringList names = {QStringLiteral("DOM"), QStringLiteral("SEG"), QStringLiteral("TER"), QStringLiteral("QUA"),
                                      QStringLiteral("QUI"), QStringLiteral("SEX"), QStringLiteral("SÁB")};
    return names;
}

// The name in the letter case of the mask word ("MONTH", "Month", "month").
QString cased(const QString &name, const QString &maskWord)
{
    // The stored names are already in capitals, so only the other two cases need converting. The
    // mask word must not be empty, as its first letter is read next.
    if (maskWord == maskWord.toUpper())
        return name;
    if (maskWord[0].isUpper())
        return name.left(1) + name.mid(1).toLower();
    return name.toLower();
}

// Pads to the longest name of the list so that columns line up: MAIO takes nine characters, the
// length of FEVEREIRO. Under FM the name stays as it is.
QString padName(const QString &name, const QStringList &all, bool fm)
{
    if (fm)
        return name;
    qsizetype width = 0;
    for (const QString &n : all)
        width = std::max(width, n.size());
    return name.leftJustified(width, QLatin1Char(' '));
}

// A mask word and the number by which format() and ParseDate choose their case. Words that share a
// number, such as HH and HH12, are treated alike; 0 is not used here because matchElement returns
// it for no match.
struct Element {
    const char *word;
    int kind;
};

// Longest first so "HH24" wins over "HH" and "MONTH" over "MON" and "MM".
const Element kElements[] = {
    {"YYYY", 1}, {"HH24", 2}, {"MONTH", 3}, {"HH12", 4}, {"YY", 5}, {"MM", 6}, {"MON", 7}, {"DDD", 8}, {"DAY", 9},
    {"DD", 10},  {"DY", 11},  {"HH", 4},    {"MI", 12},  {"SS", 13}, {"AM", 14}, {"PM", 14}, {"D", 15}, {"FM", 16},
};

// The first table entry that fits wins, whatever its letter case. When none fits, one character is
// taken as plain text, so `length` is at least 1 and the callers' loops move forward.
int matchElement(const QString &mask, int at, int &length)
{
    for (const Element &e : kElements) {
        const int n = int(qstrlen(e.word));
        if (QStringView(mask).mid(at, n).compare(QLatin1String(e.word), Qt::CaseInsensitive) == 0) {
            length = n;
            return e.kind;
        }
    }
    length = 1;
    return 0;
}

} // namespace

namespace {

// A number as QString::number writes it, right-justified with zeros to `width` (never cut).
void appendPadded(QString &out, int v, int width)
{
    if (v < 0) {
        out += QString::number(v).rightJustified(width, QLatin1Char('0'));
        return;
    }
    // Digits come out lowest first and are written back in reverse after the zeros, so 7 at width
    // 2 gives "07". The do loop runs once even for 0, which would otherwise print nothing.
    char16_t digits[12];
    int n = 0;
    do {
        digits[n++] = char16_t(u'0' + v % 10);
        v /= 10;
    } while (v);
    for (int k = n; k < width; ++k)
        out += QLatin1Char('0');
    while (n)
        out += QChar(digits[--n]);
}

} // namespace

// Quoted text becomes one plain piece without its quotes and is never matched against the
// elements, so the "de" in DD "de" MONTH does not start with a D element. A quote left open takes
// the rest of the mask.
DateMask::DateMask(const QString &mask) : m_number(IsNumberMask(mask))
{
    for (int i = 0; i < mask.size();) {
        if (mask[i] == QLatin1Char('"')) {
            const int end = int(mask.indexOf(QLatin1Char('"'), i + 1));
            m_pieces.push_back({0, mask.mid(i + 1, (end < 0 ? mask.size() : end) - i - 1)});
            i = end < 0 ? int(mask.size()) : end + 1;
            continue;
        }
        int length = 0;
        const int kind = matchElement(mask, i, length);
        // The word is kept in the mask's own letters because cased() later reads its capitals.
        m_pieces.push_back({kind, mask.mid(i, length)});
        i += length;
    }
}

QString DateMask::format(double serial) const
{
    const QDateTime &dt = db::detail::KeptSerialDateTime(serial);
    const QDate date = dt.date();
    const QTime time = dt.time();
    // FM is a switch: each one flips the flag for the elements after it, so a second FM brings the
    // padding back.
    bool fm = false;
    QString out;
    out.reserve(16);
    // Width 0 means no padding. The year elements call appendPadded directly and so keep their
    // zeros under FM.
    auto num = [&](int v, int width) { appendPadded(out, v, fm ? 0 : width); };
    for (const Piece &piece : m_pieces) {
        const QString &word = piece.text;
        switch (piece.kind) {
        case 1: appendPadded(out, date.year(), 4); break;
        case 2: num(time.hour(), 2); break;
        case 3: out += cased(padName(monthNames()[date.month() - 1], monthNames(), fm), word); break;
        // The 12-hour clock has no hour 0: midnight and noon both show 12, and 15 shows 3.
        case 4: num(time.hour() % 12 == 0 ? 12 : time.hour() % 12, 2); break;
        case 5: appendPadded(out, date.year() % 100, 2); break;
        case 6: num(date.month(), 2); break;
        case 7: out += cased(monthShort()[date.month() - 1], word); break;
        case 8: num(date.dayOfYear(), 3); break;
        case 9: out += cased(padName(dayNames()[date.dayOfWeek() % 7], dayNames(), fm), word); break;
        case 10: num(date.day(), 2); break;
        case 11: out += cased(dayShort()[date.dayOfWeek() % 7], word); break;
        case 12: num(time.minute(), 2); break;
        case 13: num(time.second(), 2); break;
        case 14: out += time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"); break;
        // Sunday is the first day of the week in Brazil.
        case 15: appendPadded(out, date.dayOfWeek() % 7 + 1, 0); break;
        case 16: fm = !fm; break;
        default: out += word; break;
        }
    }
    return out;
}

QString FormatDate(double serial, const QString &mask)
{
    return DateMask(mask).format(serial);
}

// Walks mask and text side by side, with `t` as the position in the text. Parts the mask does not
// name keep the defaults below, so a mask with only a time gives that time on 1 January of year 1.
std::optional<double> ParseDate(const QString &textIn, const QString &mask)
{
    const QString text = textIn.trimmed();
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    bool pm = false;
    bool twelve = false;
    int t = 0;
    // Fewer digits than the maximum are accepted, so "5/3/2024" fits "DD/MM/YYYY". The maximum
    // matters when the text has no punctuation: "05032024" fits the same mask. Without a digit the
    // target is untouched and parsing fails.
    auto digits = [&](int maxLen, int &target) {
        int n = 0;
        int v = 0;
        while (n < maxLen && t < text.size() && text[t].isDigit()) {
            v = v * 10 + text[t].digitValue();
            ++t;
            ++n;
        }
        if (n == 0)
            return false;
        target = v;
        return true;
    };
    for (int i = 0; i < mask.size();) {
        if (mask[i] == QLatin1Char('"')) {
            const int end = int(mask.indexOf(QLatin1Char('"'), i + 1));
            const int len = (end < 0 ? int(mask.size()) : end) - i - 1;
            // Quoted text is skipped by length without being compared. This may take `t` past the
            // end of the text, which the final position check turns into no result.
            t += len;
            i = end < 0 ? int(mask.size()) : end + 1;
            continue;
        }
        int length = 0;
        const int kind = matchElement(mask, i, length);
        bool ok = true;
        switch (kind) {
        case 1: ok = digits(4, year); break;
        // Two-digit years below 50 fall in the 2000s and the others in the 1900s: 49 is 2049 and
        // 50 is 1950.
        case 5: ok = digits(2, year); if (ok) year += year < 50 ? 2000 : 1900; break;
        case 2: ok = digits(2, hour); break;
        case 4: ok = digits(2, hour); twelve = true; break;
        case 6: ok = digits(2, month); break;
        case 10: ok = digits(2, day); break;
        case 12: ok = digits(2, minute); break;
        case 13: ok = digits(2, second); break;
        case 3:
        case 7: {
            ok = false;
            const QString rest = text.mid(t).toUpper();
            for (int m = 0; m < 12 && !ok; ++m) {
                // The full name is tried before the short one; otherwise "MARÇO" would match "MAR"
                // and leave "ÇO" behind. MONTH and MON both accept either form.
                for (const QString &name : {monthNames()[m], monthShort()[m]}) {
                    if (rest.startsWith(name)) {
                        month = m + 1;
                        t += int(name.size());
                        ok = true;
                        break;
                    }
                }
            }
            break;
        }
        case 14:
            pm = text.mid(t, 2).compare(QLatin1String("PM"), Qt::CaseInsensitive) == 0;
            t += 2;
            break;
        case 16: break;
        case 0:
            // Punctuation of the mask matches any punctuation (or none) of the text.
            if (t < text.size() && !text[t].isLetterOrNumber())
                ++t;
            break;
        // Elements that format() can write but that are not read here, such as DAY, DY, DDD and D,
        // make the parse fail.
        default: ok = false; break;
        }
        if (!ok)
            return std::nullopt;
        i += length;
    }
    while (t < text.size() && text[t].isSpace())
        ++t;
    // Text left over after the mask is used up means that the two do not fit.
    if (t != text.size())
        return std::nullopt;
    // Applied after the loop because the marker may stand before or after the hour. 3 PM becomes
    // 15 and 12 PM stays 12; with a 24-hour element the marker changes nothing.
    if (twelve && pm && hour < 12)
        hour += 12;
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    // digits() limits only the length of a number, so values out of range, such as 31 February or
    // hour 25, are caught here.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return db::DateTimeToSerial(QDateTime(date, time));
}

std::optional<double> ParseNumber(const QString &textIn)
{
    QString text = textIn.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    const int comma = int(text.lastIndexOf(QLatin1Char(',')));
    const int dot = int(text.lastIndexOf(QLatin1Char('.')));
    if (comma >= 0 && dot >= 0) {
        if (comma > dot) {
            text.remove(QLatin1Char('.'));
            text.replace(QLatin1Char(','), QLatin1Char('.'));
        } else {
            text.remove(QLatin1Char(','));
        }
    } else if (comma >= 0) {
        text.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

QString NumberText(double value, QChar decimal)
{
    // The size test comes first so that the conversion to qint64 stays in range. Whole numbers
    // print without a decimal mark or exponent.
    if (std::fabs(value) < 1e15 && value == std::trunc(value))
        return QString::number(qint64(value));
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 prints as ",3" with a comma as
    // decimal. The mark is replaced before the leading zero is looked for, so the tests below
    // compare with `decimal`.
    QString s = QString::number(value, 'g', 15);
    s.replace(QLatin1Char('.'), decimal);
    if (s.startsWith(QLatin1String("0")) && s.size() > 1 && s[1] == decimal)
        s.remove(0, 1);   // Oracle shows ",5" for 0.5
    else if (s.startsWith(QLatin1String("-0")) && s.size() > 2 && s[2] == decimal)
        s.remove(1, 1);
    return s;
}

} // namespace ora::formats
