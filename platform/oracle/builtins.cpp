// The server's built-in functions with Oracle's rules for Null, empty text, dates as day
// numbers and decimal rounding. They replace the engine's functions of the same names.

#include "platform/db/errors.h"
#include "platform/db/field_type.h"
#include "platform/oracle/engine.h"
#include "platform/oracle/formats.h"
#include "platform/oracle/plain_functions.h"
#include "platform/oracle/session_data.h"
#include "platform/rtl/clock.h"

#include <QDateTime>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace ora::detail {

namespace {

using Args = QVariantList;
using Impl = QVariant (*)(sqlite3 *, const Args &);

// Thrown by the helpers for an Oracle-style failure. It derives from std::runtime_error, so the
// std::exception handler in trampoline turns it into an SQL error on the running statement.
struct OraError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// toStdString converts the message to UTF-8, the encoding sqlite3_result_error expects, so the
// accented texts reach the caller intact.
[[noreturn]] void fail(const QString &message) { throw OraError(message.toStdString()); }

bool null(const QVariant &v) { return !v.isValid() || v.isNull(); }
bool isText(const QVariant &v) { return v.typeId() == QMetaType::QString; }
bool isInt(const QVariant &v) { return v.typeId() == QMetaType::LongLong; }

// The decimal separator belongs to the session of this connection, so two connections may write
// the same number differently.
QChar decimalOf(sqlite3 *h) { return SessionOf(h).decimalSeparator(); }

// Reads any argument as a number. Text must parse as a whole number text or the call fails with
// ORA-01722, and a blob always fails. A Null is not rejected but reads as 0, so callers test for
// Null first.
double num(const QVariant &v)
{
    if (isText(v)) {
        const auto parsed = formats::ParseNumber(v.toString());
        if (!parsed)
            fail(QStringLiteral("ORA-01722: número inválido ('%1')").arg(v.toString()));
        return *parsed;
    }
    if (v.typeId() == QMetaType::QByteArray)
        fail(QStringLiteral("ORA-01722: número inválido"));
    return v.toDouble();
}

// The fraction is dropped towards zero: 2.9 gives 2 and -2.9 gives -2.
qint64 intArg(const QVariant &v) { return qint64(std::trunc(num(v))); }

// Gives the text form that the string functions work on. Null becomes an empty text, whole numbers
// never go through the decimal separator, fractional ones use the session's, and blob bytes are
// read as UTF-8.
QString text(sqlite3 *h, const QVariant &v)
{
    if (null(v))
        return QString();
    if (isInt(v))
        return QString::number(v.toLongLong());
    if (v.typeId() == QMetaType::Double)
        return formats::NumberText(v.toDouble(), decimalOf(h));
    if (v.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(v.toByteArray());
    return v.toString();
}

// The string functions return through here so that an empty result becomes Null, since Oracle does
// not tell the two apart.
QVariant textResult(const QString &s) { return s.isEmpty() ? QVariant() : QVariant(s); }

QVariant numberResult(double v)
{
    // Below 9e15 a double holds each whole number exactly, so the value can become an integer
    // without loss: 3.0 is returned as 3, while 3.5 stays a double. The bound also keeps the
    // qint64 cast in range, and infinities fail it.
    if (std::fabs(v) < 9e15 && v == std::trunc(v))
        return QVariant(qint64(v));
    return QVariant(v);
}

// Accepts a day number or a text. A text is tried with a time first and then as a date alone, both
// in fixed day-first masks. The session's date format plays no part here; only fToDate uses it.
double dateArg(const QVariant &v)
{
    if (isText(v)) {
        const auto parsed = formats::ParseDate(v.toString(), QStringLiteral("DD/MM/YYYY HH24:MI:SS"));
        const auto day = parsed ? parsed : formats::ParseDate(v.toString(), QStringLiteral("DD/MM/YYYY"));
        if (!day)
            fail(QStringLiteral("ORA-01858: data inválida ('%1')").arg(v.toString()));
        return *day;
    }
    return num(v);
}

// Equality as DECODE sees it: two Nulls are equal, a Null equals nothing else, two non-texts
// compare as numbers and two texts compare exactly.
bool sameValue(const QVariant &a, const QVariant &b)
{
    if (null(a) || null(b))
        return null(a) && null(b);
    if (!isText(a) && !isText(b))
        return num(a) == num(b);
    // A text against a number is compared by value, so '05' equals 5. ParseNumber is called
    // directly instead of num because a text that is no number must count as a mismatch, not fail
    // the statement.
    if (isText(a) != isText(b)) {
        const auto x = isText(a) ? formats::ParseNumber(a.toString()) : std::optional<double>(a.toDouble());
        const auto y = isText(b) ? formats::ParseNumber(b.toString()) : std::optional<double>(b.toDouble());
        return x && y && *x == *y;
    }
    return a.toString() == b.toString();
}


QVariant fDecode(sqlite3 *, const Args &a)
{
    // DECODE is registered for any number of arguments, so the engine cannot refuse a short call
    // and the count is checked here.
    if (a.size() < 3)
        fail(QStringLiteral("ORA-00938: argumentos insuficientes para DECODE"));
    // The arguments after the first are search and result pairs, with an optional default at the
    // end. The loop needs both halves of a pair, so with four arguments it tests a[1], stops at i
    // = 3 and a[3] is the default; with three it stops past the end and the answer is Null.
    int i = 1;
    for (; i + 1 < a.size(); i += 2)
        if (sameValue(a[0], a[i]))
            return a[i + 1];
    return i < a.size() ? a[i] : QVariant();
}

QDate dateOf(double serial) { return db::SerialToDateTime(serial).date(); }
// The part of the day that has passed, from 0 up to but not including 1. Using floor keeps it
// positive for negative day numbers too: -1.25 gives 0.75.
double timeOf(double serial) { return serial - std::floor(serial); }

// Serves both dates and numbers, since a date arrives as a day number. A second argument that is a
// text and does not read as a number selects a date unit; otherwise it is a count of decimal
// places. With no second argument the fraction goes, which for a positive day number is the time
// of day.
QVariant fTrunc(sqlite3 *, const Args &a)
{
    if (null(a[0]))
        return QVariant();
    // The ParseNumber test sends a count given as text, such as '2', to the numeric branch instead
    // of failing as an unknown unit.
    if (a.size() > 1 && isText(a[1]) && !formats::ParseNumber(a[1].toString())) {
        const QString unit = a[1].toString().trimmed().toUpper();
        const QDate d = dateOf(dateArg(a[0]));
        QDate r;
        if (unit == QLatin1String("DD") || unit == QLatin1String("DDD") || unit == QLatin1String("J"))
            r = d;
        else if (unit == QLatin1String("MM") || unit == QLatin1String("MON") || unit == QLatin1String("MONTH"))
            r = QDate(d.year(), d.month(), 1);
        else if (unit == QLatin1String("YYYY") || unit == QLatin1String("YEAR") || unit == QLatin1String("YY") || unit == QLatin1String("Y"))
            r = QDate(d.year(), 1, 1);
        else
            fail(QStringLiteral("ORA-01898: formato de TRUNC inválido ('%1')").arg(unit));
        return QVariant(db::DateToSerial(r));
    }
    const int places = a.size() > 1 && !null(a[1]) ? int(intArg(a[1])) : 0;
    if (a.size() > 1 && null(a[1]))
        return QVariant();
    // The last argument of RoundTo is what separates this from fRound: true cuts the digits off,
    // false rounds them.
    return numberResult(formats::RoundTo(num(a[0]), places, true));
}

QVariant fRound(sqlite3 *, const Args &a)
{
    if (null(a[0]) || (a.size() > 1 && null(a[1])))
        return QVariant();
    const int places = a.size() > 1 ? int(intArg(a[1])) : 0;
    return numberResult(formats::RoundTo(num(a[0]), places, false));
}

int daysIn(int year, int month) { return QDate(year, month, 1).daysInMonth(); }

// Moves a date by whole months and keeps its time of day. The count may be negative, and a
// fractional one is cut towards zero by intArg.
QVariant fAddMonths(sqlite3 *, const Args &a)
{
    if (null(a[0]) || null(a[1]))
        return QVariant();
    const double serial = dateArg(a[0]);
    const QDate d = dateOf(serial);
    const int months = int(intArg(a[1]));
    // Months are counted from zero so that division and remainder give year and month directly.
    // For 31 January 2023 plus 1 the total is 2023 * 12 + 0 + 1 = 24277, which gives year 2023 and
    // 24277 % 12 + 1 = 2, February.
    const int total = d.year() * 12 + (d.month() - 1) + months;
    const int year = total / 12;
    const int month = total % 12 + 1;
    // The last day of a month goes to the last day of the target month.
    int day = d.day();
    // Two cases end on the target's last day: a start on the last day of its month (28 February
    // 2023 plus 1 gives 31 March) and a day the target month lacks (30 January plus 1 gives 28
    // February). Without the second test QDate would be invalid.
    if (day == d.daysInMonth() || day > daysIn(year, month))
        day = daysIn(year, month);
    return QVariant(db::DateToSerial(QDate(year, month, day)) + timeOf(serial));
}

// Whole months between two dates plus a fraction based on a 31-day month. The result is negative
// when the first date is the earlier one.
QVariant fMonthsBetween(sqlite3 *, const Args &a)
{
    if (null(a[0]) || null(a[1]))
        return QVariant();
    const double s1 = dateArg(a[0]);
    const double s2 = dateArg(a[1]);
    const QDate d1 = dateOf(s1);
    const QDate d2 = dateOf(s2);
    const int months = (d1.year() - d2.year()) * 12 + (d1.month() - d2.month());
    // Equal days of the month, or two last days, give a whole number and the time of day is
    // ignored. 31 March against 28 February 2023 is therefore exactly 1.
    if (d1.day() == d2.day() || (d1.day() == d1.daysInMonth() && d2.day() == d2.daysInMonth()))
        return QVariant(qint64(months));
    // The times count as parts of a day. 15 March against 1 January of the same year, both at
    // midnight, gives 2 + 14 / 31, about 2.45. When the first day is the smaller one the fraction
    // is negative and reduces the month count.
    const double fraction = (d1.day() - d2.day() + timeOf(s1) - timeOf(s2)) / 31.0;
    return QVariant(months + fraction);
}

QVariant fLastDay(sqlite3 *, const Args &a)
{
    if (null(a[0]))
        return QVariant();
    const double serial = dateArg(a[0]);
    const QDate d = dateOf(serial);
    // The time of day is carried over; only the date moves to the end of the month.
    return QVariant(db::DateToSerial(QDate(d.year(), d.month(), d.daysInMonth())) + timeOf(serial));
}

// The mask alone decides whether the value is written as a number or as a date, because both
// arrive as numbers. Without a mask the value takes the same text form the string functions use.
QVariant fToChar(sqlite3 *h, const Args &a)
{
    if (null(a[0]))
        return QVariant();
    if (a.size() < 2 || null(a[1]))
        return textResult(text(h, a[0]));
    const QString mask = a[1].toString();
    if (formats::IsNumberMask(mask)) {
        const QChar decimal = decimalOf(h);
        // The group separator is the opposite of the decimal one, so the two can never be the same
        // character: with ',' for decimals, groups use '.', and with any other decimal separator
        // they use ','.
        const auto s = formats::FormatNumber(num(a[0]), mask, decimal, decimal == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(','));
        if (!s)
            fail(QStringLiteral("ORA-01481: formato de número inválido ('%1')").arg(mask));
        return textResult(*s);
    }
    return textResult(formats::FormatDate(dateArg(a[0]), mask));
}

QVariant fToDate(sqlite3 *h, const Args &a)
{
    if (null(a[0]))
        return QVariant();
    // A value that is not a text is taken to be a day number already, so the mask is not looked
    // at.
    if (!isText(a[0]))
        return QVariant(num(a[0]));
    // Without a mask the session's date format applies, so the same text can parse on one
    // connection and fail on another.
    const QString mask = a.size() > 1 && !null(a[1]) ? a[1].toString() : SessionOf(h).dateFormat();
    const auto parsed = formats::ParseDate(a[0].toString(), mask);
    if (!parsed)
        fail(QStringLiteral("ORA-01858: data '%1' não confere com o formato '%2'").arg(a[0].toString(), mask));
    return QVariant(*parsed);
}

QVariant fToNumber(sqlite3 *, const Args &a)
{
    if (null(a[0]))
        return QVariant();
    return numberResult(num(a[0]));
}

// Shared by LPAD and RPAD; `left` only says on which side the filling goes. Any Null argument or a
// width below 1 gives Null.
QVariant pad(sqlite3 *h, const Args &a, bool left)
{
    if (null(a[0]) || null(a[1]) || (a.size() > 2 && null(a[2])))
        return QVariant();
    const qint64 width = intArg(a[1]);
    if (width < 1)
        return QVariant();
    const QString s = text(h, a[0]);
    const QString filler = a.size() > 2 ? text(h, a[2]) : QStringLiteral(" ");
    // An empty filler is a Null one, as in Oracle (and would never fill the width).
    if (filler.isEmpty())
        return QVariant();
    // A text already long enough is cut to the width, and both directions keep its beginning.
    if (s.size() >= width)
        return textResult(s.left(width));
    QString fill;
    // The filler is repeated until it covers the gap and then cut to the exact size. For '7'
    // padded on the left to 4 with 'ab', the gap is 3, fill grows to 'abab', is cut to 'aba' and
    // the result is 'aba7'.
    while (fill.size() < width - s.size())
        fill += filler;
    fill = fill.left(width - s.size());
    return textResult(left ? fill + s : s + fill);
}

QVariant fLpad(sqlite3 *h, const Args &a) { return pad(h, a, true); }
QVariant fRpad(sqlite3 *h, const Args &a) { return pad(h, a, false); }

// Finds the given occurrence of a text and returns its position counted from 1, or 0 when there is
// none. A positive start searches forwards; a negative one counts from the end and searches
// backwards.
QVariant fInstr(sqlite3 *h, const Args &a)
{
    for (const QVariant &v : a)
        if (null(v))
            return QVariant();
    const QString s = text(h, a[0]);
    const QString sub = text(h, a[1]);
    qint64 pos = a.size() > 2 ? intArg(a[2]) : 1;
    qint64 occurrence = a.size() > 3 ? intArg(a[3]) : 1;
    if (pos == 0 || occurrence < 1)
        return QVariant(qint64(0));
    if (pos > 0) {
        qint64 from = pos - 1;
        for (;;) {
            const qint64 at = s.indexOf(sub, from);
            if (at < 0)
                return QVariant(qint64(0));
            if (--occurrence == 0)
                return QVariant(at + 1);
            // Moving on by one character rather than by the length of the match lets occurrences
            // overlap: the second 'aa' in 'aaa' is found at position 2.
            from = at + 1;
        }
    }
    // Start -1 is the last character. In 'abcabc' a search for 'b' from -3 begins at index 6 - 3 =
    // 3 and goes back to index 1, which gives position 2.
    qint64 from = s.size() + pos;
    for (;;) {
        // QString::lastIndexOf reads a negative start as counted from the end, so without this
        // test a search that has passed the first character would begin again at the end of the
        // text.
        if (from < 0)
            return QVariant(qint64(0));
        const qint64 at = s.lastIndexOf(sub, from);
        if (at < 0)
            return QVariant(qint64(0));
        if (--occurrence == 0)
            return QVariant(at + 1);
        from = at - 1;
    }
}

QVariant fSubstr(sqlite3 *h, const Args &a)
{
    for (const QVariant &v : a)
        if (null(v))
            return QVariant();
    const QString s = text(h, a[0]);
    qint64 pos = intArg(a[1]);
    // Position 0 means the first character, the same as 1.
    if (pos == 0)
        pos = 1;
    // A negative position counts from the end: for 'abcdef' and -2 it becomes 6 - 2 + 1 = 5, so
    // the result starts at 'e'. One that reaches before the beginning stays below 1 and gives Null
    // in the next test.
    if (pos < 0)
        pos = s.size() + pos + 1;
    if (pos < 1 || pos > s.size())
        return QVariant();
    if (a.size() > 2) {
        const qint64 length = intArg(a[2]);
        if (length < 1)
            return QVariant();
        // mid stops at the end of the text, so a length beyond it is no error.
        return textResult(s.mid(pos - 1, length));
    }
    return textResult(s.mid(pos - 1));
}

QVariant fLength(sqlite3 *h, const Args &a)
{
    const QString s = text(h, a[0]);
    // An empty text has a Null length, not 0.
    return s.isEmpty() ? QVariant() : QVariant(qint64(s.size()));
}

QVariant fUpper(sqlite3 *h, const Args &a) { return null(a[0]) ? QVariant() : textResult(text(h, a[0]).toUpper()); }
QVariant fLower(sqlite3 *h, const Args &a) { return null(a[0]) ? QVariant() : textResult(text(h, a[0]).toLower()); }

// Common to the three trim functions. The second argument is a set of single characters, not a
// word: trimming 'abacd' on the left with 'ab' removes 'a', 'b' and 'a' and leaves 'cd'.
QVariant trimSet(sqlite3 *h, const Args &a, bool leading, bool trailing)
{
    if (null(a[0]))
        return QVariant();
    QString s = text(h, a[0]);
    const QString set = a.size() > 1 ? text(h, a[1]) : QStringLiteral(" ");
    if (a.size() > 1 && set.isEmpty())
        return QVariant();
    int b = 0;
    int e = int(s.size());
    if (leading)
        while (b < e && set.contains(s[b]))
            ++b;
    // The end never passes b, so a text made up only of characters of the set ends as an empty
    // range and is returned as Null.
    if (trailing)
        while (e > b && set.contains(s[e - 1]))
            --e;
    return textResult(s.mid(b, e - b));
}

QVariant fTrim(sqlite3 *h, const Args &a) { return trimSet(h, a, true, true); }
QVariant fLtrim(sqlite3 *h, const Args &a) { return trimSet(h, a, true, false); }
QVariant fRtrim(sqlite3 *h, const Args &a) { return trimSet(h, a, false, true); }

QVariant fReplace(sqlite3 *h, const Args &a)
{
    if (null(a[0]))
        return QVariant();
    QString s = text(h, a[0]);
    const QString from = a.size() > 1 ? text(h, a[1]) : QString();
    // Nothing to search for leaves the text unchanged. A missing or empty replacement, in
    // contrast, removes each match.
    if (from.isEmpty())
        return textResult(s);
    const QString to = a.size() > 2 ? text(h, a[2]) : QString();
    return textResult(s.replace(from, to));
}

// TRANSLATE(s, from, to): each character of `from` found in s becomes the character in
// its place in `to`, or goes where `to` is shorter; the first place of a character that
// `from` repeats counts. A Null argument (an empty text is one) gives a Null.
QVariant fTranslate(sqlite3 *h, const Args &a)
{
    QString parts[3];
    for (int i = 0; i < 3; ++i) {
        parts[i] = i < a.size() ? text(h, a[i]) : QString();
        if (parts[i].isEmpty())
            return QVariant();
    }
    const QString &from = parts[1], &to = parts[2];
    QString out;
    out.reserve(parts[0].size());
    for (const QChar c : parts[0]) {
        // indexOf finds the first place of the character, which is why a repeat in `from` has no
        // effect. With from 'ab' and to 'x', 'abc' becomes 'xc': 'a' is mapped, 'b' has no
        // counterpart and is dropped, 'c' is copied.
        const qsizetype at = from.indexOf(c);
        if (at < 0)
            out += c;
        else if (at < to.size())
            out += to[at];
    }
    return textResult(out);
}

// The first argument's type decides how all of them are compared. GREATEST('9', 10) compares texts
// and gives '9', while GREATEST(9, '10') compares numbers and gives '10'. The winner is returned
// in its own type, and on a tie the earlier argument stays.
QVariant extreme(sqlite3 *h, const Args &a, bool greatest)
{
    for (const QVariant &v : a)
        if (null(v))
            return QVariant();
    QVariant best = a[0];
    for (int i = 1; i < a.size(); ++i) {
        bool better;
        if (isText(a[0]))
            better = greatest ? text(h, a[i]) > text(h, best) : text(h, a[i]) < text(h, best);
        else
            better = greatest ? num(a[i]) > num(best) : num(a[i]) < num(best);
        if (better)
            best = a[i];
    }
    return best;
}

QVariant fGreatest(sqlite3 *h, const Args &a) { return extreme(h, a, true); }
QVariant fLeast(sqlite3 *h, const Args &a) { return extreme(h, a, false); }

QVariant fMod(sqlite3 *, const Args &a)
{
    if (null(a[0]) || null(a[1]))
        return QVariant();
    // Two integers stay in integer arithmetic, which is exact where a double would lose digits.
    // The sign follows the dividend, so -7 and 3 give -1, and a zero divisor returns the dividend,
    // as Oracle does.
    if (isInt(a[0]) && isInt(a[1])) {
        const qint64 x = a[0].toLongLong();
        const qint64 y = a[1].toLongLong();
        return QVariant(y == 0 ? x : x % y);
    }
    const double x = num(a[0]);
    const double y = num(a[1]);
    // Cutting the quotient towards zero gives the same sign rule as the integer branch: for 7.5
    // and 2 it is 7.5 - 2 * 3 = 1.5.
    return numberResult(y == 0 ? x : x - y * std::trunc(x / y));
}

QVariant fFloor(sqlite3 *, const Args &a) { return null(a[0]) ? QVariant() : numberResult(std::floor(num(a[0]))); }
QVariant fCeil(sqlite3 *, const Args &a) { return null(a[0]) ? QVariant() : numberResult(std::ceil(num(a[0]))); }

// A Null adds nothing to the text instead of making the whole result Null; only when all the parts
// are empty is the result Null.
QVariant fCat(sqlite3 *h, const Args &a)
{
    QString s;
    for (const QVariant &v : a)
        s += text(h, v);
    return textResult(s);
}

QVariant fSysdate(sqlite3 *, const Args &) { return QVariant(db::DateTimeToSerial(rtl::Clock::serverNow())); }
QVariant fUser(sqlite3 *h, const Args &) { return textResult(SessionOf(h).userName()); }
QVariant fUid(sqlite3 *h, const Args &) { return QVariant(qint64(SessionOf(h).uid())); }

// Trims and upper-cases the name. fNextval and fCurrval both use this form, so a value stored
// under it by one is found by the other however the name was written.
QString sequenceName(const Args &a)
{
    const QString name = null(a[0]) ? QString() : a[0].toString().trimmed().toUpper();
    if (!IsValidSequenceName(name))
        fail(QStringLiteral("ORA-02289: nome de sequência inválido"));
    return name;
}

QVariant fNextval(sqlite3 *h, const Args &a)
{
    const QString name = sequenceName(a);
    // Advancing and reading are one statement, so no other connection can take the same number in
    // between. RETURNING sees the row after the update, hence the subtraction: with NEXT_VALUE 10
    // and INCREMENT_BY 5 the row becomes 15 and the caller gets 10.
    const auto rows = engine::Select(
        h, QStringLiteral("UPDATE main.ORA_SEQUENCE SET NEXT_VALUE = NEXT_VALUE + INCREMENT_BY WHERE NAME = ?1"
                          " RETURNING NEXT_VALUE - INCREMENT_BY"),
        {name}, QStringLiteral("%1.NEXTVAL").arg(name));
    if (rows.isEmpty())
        fail(QStringLiteral("ORA-02289: a sequência %1 não existe").arg(name));
    const qint64 value = rows.first().first().toLongLong();
    // Kept in the session for fCurrval, which never reads the table.
    SessionOf(h).setCurrentValue(name, value);
    return QVariant(value);
}

QVariant fCurrval(sqlite3 *h, const Args &a)
{
    const QString name = sequenceName(a);
    // Only a value set in this session counts, so CURRVAL before the first NEXTVAL fails even if
    // other connections have used the sequence.
    const std::optional<qint64> value = SessionOf(h).currentValue(name);
    if (!value)
        fail(QStringLiteral("ORA-08002: a sequência %1.CURRVAL ainda não foi definida nesta sessão").arg(name));
    return QVariant(*value);
}

// Adapts an Impl to the signature SQLite calls. The implementation is a template argument, so each
// instance is an ordinary function pointer that needs no user data. Exceptions are turned into SQL
// errors here because they must not unwind through SQLite's C code.
template <Impl F>
void trampoline(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    Args args;
    args.reserve(argc);
    for (int i = 0; i < argc; ++i)
        args.append(engine::FromValue(argv[i]));
    try {
        engine::SetResult(context, F(sqlite3_context_db_handle(context), args));
    } catch (const db::EDatabaseError &e) {
        sqlite3_result_error(context, e.Message().toUtf8().constData(), -1);
    } catch (const std::exception &e) {
        sqlite3_result_error(context, e.what(), -1);
    }
}


// The functions a list query calls on every row and column, taken on the engine's own
// values when the arguments are of the plain kinds; any other case goes the general way
// above, so both give the same answer.
namespace direct {

// What SetResult gives for the value: an empty text (or blob) is Null, as in Oracle.
void resultOf(sqlite3_context *context, sqlite3_value *v)
{
    const int type = sqlite3_value_type(v);
    if ((type == SQLITE_TEXT || type == SQLITE_BLOB) && sqlite3_value_bytes(v) == 0)
        sqlite3_result_null(context);
    else
        sqlite3_result_value(context, v);
}

void nvl(sqlite3_context *context, int, sqlite3_value **argv)
{
    resultOf(context, sqlite3_value_type(argv[0]) == SQLITE_NULL ? argv[1] : argv[0]);
}

void nvl2(sqlite3_context *context, int, sqlite3_value **argv)
{
    resultOf(context, sqlite3_value_type(argv[0]) == SQLITE_NULL ? argv[2] : argv[1]);
}

bool numeric(int type) { return type == SQLITE_INTEGER || type == SQLITE_FLOAT; }

// DECODE compares texts with texts and numbers with numbers here; a text against a
// number (read as a number) and blobs are left to the general way.
void decode(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    if (argc < 3) {
        trampoline<fDecode>(context, argc, argv);
        return;
    }
    // Decides the comparison pair by pair on the raw values. It sets no result until a match is
    // found, so it can still hand the whole call to fDecode at any pair.
    const int keyType = sqlite3_value_type(argv[0]);
    int i = 1;
    for (; i + 1 < argc; i += 2) {
        const int type = sqlite3_value_type(argv[i]);
        bool same;
        if (keyType == SQLITE_NULL || type == SQLITE_NULL) {
            same = keyType == type;
        } else if (numeric(keyType) && numeric(type)) {
            // Integers are compared as doubles too, because sameValue does so through num and both
            // ways must agree.
            same = sqlite3_value_double(argv[0]) == sqlite3_value_double(argv[i]);
        } else if (keyType == SQLITE_TEXT && type == SQLITE_TEXT) {
            same = plain::TextBytes(argv[0]) == plain::TextBytes(argv[i]);
        } else {
            // The general way starts again from the first pair. In DECODE(5, 1, 'a', '5', 'b') the
            // first pair is compared here, the second mixes a number with a text, and fDecode then
            // reads '5' as 5 and returns 'b'.
            trampoline<fDecode>(context, argc, argv);
            return;
        }
        if (same) {
            resultOf(context, argv[i + 1]);
            return;
        }
    }
    if (i < argc)
        resultOf(context, argv[i]);
    else
        sqlite3_result_null(context);
}

// A text as SetResult gives it (an empty one is Null), a short ASCII one without the
// UTF-8 copy of its own.
void resultText(sqlite3_context *context, const QString &text)
{
    char ascii[64];
    const qsizetype n = text.size();
    bool plain = n <= qsizetype(sizeof ascii);
    for (qsizetype i = 0; plain && i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        plain = c < 0x80;
        ascii[i] = char(c);
    }
    if (n == 0)
        sqlite3_result_null(context);
    else if (plain)
        sqlite3_result_text64(context, ascii, sqlite3_uint64(n), SQLITE_TRANSIENT, SQLITE_UTF8);
    else
        engine::SetResult(context, QVariant(text));
}

// TO_CHAR of Null is Null, whatever the mask. A date (a day number) with a date mask is
// written by the mask as read once for the statement, kept with the mask's argument.
void toChar(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    const int type = sqlite3_value_type(argv[0]);
    if (type == SQLITE_NULL)
        return sqlite3_result_null(context);
    // Only a number with a text mask can take the short way; a missing or non-text mask and a text
    // or blob value go to fToChar.
    if (argc < 2 || sqlite3_value_type(argv[1]) != SQLITE_TEXT || (type != SQLITE_INTEGER && type != SQLITE_FLOAT))
        return trampoline<fToChar>(context, argc, argv);
    using formats::DateMask;
    // SQLite keeps this data only while the mask argument is a constant of the statement. For a
    // mask that changes by row it is null here and the mask is read again.
    const auto *kept = static_cast<const DateMask *>(sqlite3_get_auxdata(context, 1));
    std::unique_ptr<DateMask> made;
    try {
        if (!kept) {
            made = std::make_unique<DateMask>(
                QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(argv[1])), sqlite3_value_bytes(argv[1])));
            kept = made.get();
        }
        // A number mask returns before anything is stored, so `made` frees the mask it has just
        // read.
        if (kept->isNumberMask())
            return trampoline<fToChar>(context, argc, argv);
        resultText(context, kept->format(sqlite3_value_double(argv[0])));
    } catch (const std::exception &e) {
        sqlite3_result_error(context, e.what(), -1);
    }
    // The mask is handed over last because SQLite may run the destructor at once, even before
    // sqlite3_set_auxdata returns; `kept` must not be used after this.
    if (made)
        sqlite3_set_auxdata(context, 1, made.release(), [](void *mask) { delete static_cast<DateMask *>(mask); });
}

// A plain function's answer, the general way's where it leaves the case to it.
template <Impl F, void (*Plain)(sqlite3_context *, int, sqlite3_value **, plain::Call)>
void plainOr(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    try {
        Plain(context, argc, argv, trampoline<F>);
    } catch (const std::exception &e) {
        sqlite3_result_error(context, e.what(), -1);
    }
}

// These wrappers fix the side to work on, which gives the shared plain functions the signature
// that plainOr takes as a template argument.
void trimBoth(sqlite3_context *c, int n, sqlite3_value **v, plain::Call g) { plain::trim(c, n, v, plain::Trim::Both, g); }
void trimLeading(sqlite3_context *c, int n, sqlite3_value **v, plain::Call g) { plain::trim(c, n, v, plain::Trim::Leading, g); }
void trimTrailing(sqlite3_context *c, int n, sqlite3_value **v, plain::Call g)
{
    plain::trim(c, n, v, plain::Trim::Trailing, g);
}
void padLeft(sqlite3_context *c, int n, sqlite3_value **v, plain::Call g) { plain::pad(c, n, v, true, g); }
void padRight(sqlite3_context *c, int n, sqlite3_value **v, plain::Call g) { plain::pad(c, n, v, false, g); }

} // namespace direct

// LISTAGG as the translator hands it over: ORA_LISTAGG(value, separator, distinct
// [, directions, key...]). The values are joined in the order of their keys ("A" or "D"
// for each, Nulls last ascending and first descending, as on Oracle; equal keys keep the
// order they came in), or in their text order when no key is given; each value once when
// `distinct` is 1; Null values are left out and no value at all gives Null.
struct ListAggEntry {
    QString value;
    QVariantList keys;
};

// Lives in memory that SQLite allocates for each group and releases without running destructors.
// The strings are therefore constructed in place by listAggStep and destroyed by hand in
// listAggFinal, and `entries` is an owning pointer.
struct ListAgg {
    std::vector<ListAggEntry> *entries;
    QString separator;
    QString directions;
    bool distinct;
};

// Oracle's order of two keys: numbers by their value, before texts, Null at the end.
int compareKeys(const QVariant &a, const QVariant &b)
{
    if (null(a) || null(b))
        return null(a) == null(b) ? 0 : (null(a) ? 1 : -1);
    const bool na = a.typeId() == QMetaType::LongLong || a.typeId() == QMetaType::Double;
    const bool nb = b.typeId() == QMetaType::LongLong || b.typeId() == QMetaType::Double;
    if (na && nb)
        return a.toDouble() < b.toDouble() ? -1 : (a.toDouble() > b.toDouble() ? 1 : 0);
    if (na != nb)
        return na ? -1 : 1;
    // Both keys are texts by now, or at least not numbers, and are compared by character code,
    // without regard to locale.
    return a.toString().compare(b.toString());
}

void listAggStep(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    auto *state = static_cast<ListAgg *>(sqlite3_aggregate_context(context, sizeof(ListAgg)));
    if (!state)
        return;
    // SQLite zeroes the memory on the first call for a group, so a null `entries` marks a state
    // not yet set up. This comes before the Null test on the value, so separator, directions and
    // the distinct flag are those of the group's first row even when its value is left out.
    if (!state->entries) {
        state->entries = new std::vector<ListAggEntry>;
        new (&state->separator) QString(argc > 1 ? engine::FromValue(argv[1]).toString() : QString());
        new (&state->directions) QString(argc > 3 ? engine::FromValue(argv[3]).toString() : QString());
        state->distinct = argc > 2 && engine::FromValue(argv[2]).toInt() == 1;
    }
    const QVariant v = engine::FromValue(argv[0]);
    if (null(v))
        return;
    ListAggEntry entry{v.toString(), {}};
    // Keys start at argument 4, so keys[k] comes from argv[4 + k] and its direction is character k
    // of `directions`.
    for (int k = 4; k < argc; ++k)
        entry.keys << engine::FromValue(argv[k]);
    state->entries->push_back(std::move(entry));
}

void listAggFinal(sqlite3_context *context)
{
    // A size of 0 asks for the existing memory without allocating any. The pointer is null when
    // the group had no rows, and the result is then Null.
    auto *state = static_cast<ListAgg *>(sqlite3_aggregate_context(context, 0));
    if (!state || !state->entries) {
        sqlite3_result_null(context);
        return;
    }
    std::vector<ListAggEntry> &entries = *state->entries;
    const QString directions = state->directions;
    if (directions.isEmpty()) {
        std::stable_sort(entries.begin(), entries.end(), [](const ListAggEntry &a, const ListAggEntry &b) { return a.value < b.value; });
    } else {
        std::stable_sort(entries.begin(), entries.end(), [&](const ListAggEntry &a, const ListAggEntry &b) {
            // The first key that differs decides. With directions "DA" rows are ordered by the
            // first key descending and, where that is equal, by the second ascending. A key
            // without a letter of its own is ascending.
            for (qsizetype k = 0; k < a.keys.size() && k < b.keys.size(); ++k) {
                const bool descending = k < directions.size() && directions[k] == QLatin1Char('D');
                // Descending puts Nulls first, as on Oracle: the whole order turns round.
                const int c = compareKeys(a.keys[k], b.keys[k]) * (descending ? -1 : 1);
                if (c != 0)
                    return c < 0;
            }
            // Rows equal in all keys must compare as not less in both directions; stable_sort
            // relies on that to keep their arrival order.
            return false;
        });
    }
    QStringList values;
    for (const ListAggEntry &e : entries)
        values << e.value;
    // Done after sorting, and the first copy is the one kept, so a repeated value stands at its
    // earliest place in the order of the keys.
    if (state->distinct)
        values.removeDuplicates();
    const QString joined = values.join(state->separator);
    // SQLite calls the final function once for a group that had rows, even if the query is
    // abandoned, so this is the one place where the state is released.
    delete state->entries;
    state->separator.~QString();
    state->directions.~QString();
    if (joined.isEmpty() && values.isEmpty())
        sqlite3_result_null(context);
    else
        engine::SetResult(context, QVariant(joined));
}


struct Builtin {
    const char *name;
    int minArgs;
    int maxArgs;   // -1: any number
    // Tells SQLite that equal arguments give equal results, which lets it compute a call once and
    // reuse it. It must stay false for the clock, the session functions and the sequences: a
    // reused ORA_NEXTVAL would hand the same number to several rows.
    bool deterministic;
    void (*call)(sqlite3_context *, int, sqlite3_value **);
};

const Builtin kBuiltins[] = {
    {"NVL", 2, 2, true, direct::nvl},
    {"NVL2", 3, 3, true, direct::nvl2},
    {"DECODE", 3, -1, true, direct::decode},
    {"TRUNC", 1, 2, true, direct::plainOr<fTrunc, plain::trunc>},
    {"ROUND", 1, 2, true, trampoline<fRound>},
    {"ADD_MONTHS", 2, 2, true, trampoline<fAddMonths>},
    {"MONTHS_BETWEEN", 2, 2, true, trampoline<fMonthsBetween>},
    {"LAST_DAY", 1, 1, true, trampoline<fLastDay>},
    {"TO_CHAR", 1, 3, true, direct::toChar},
    {"TO_DATE", 1, 3, true, trampoline<fToDate>},
    {"TO_NUMBER", 1, 3, true, trampoline<fToNumber>},
    {"LPAD", 2, 3, true, direct::plainOr<fLpad, direct::padLeft>},
    {"RPAD", 2, 3, true, direct::plainOr<fRpad, direct::padRight>},
    {"INSTR", 2, 4, true, trampoline<fInstr>},
    {"SUBSTR", 2, 3, true, direct::plainOr<fSubstr, plain::substr>},
    {"LENGTH", 1, 1, true, direct::plainOr<fLength, plain::length>},
    {"UPPER", 1, 1, true, trampoline<fUpper>},
    {"LOWER", 1, 1, true, trampoline<fLower>},
    {"TRIM", 1, 2, true, direct::plainOr<fTrim, direct::trimBoth>},
    {"LTRIM", 1, 2, true, direct::plainOr<fLtrim, direct::trimLeading>},
    {"RTRIM", 1, 2, true, direct::plainOr<fRtrim, direct::trimTrailing>},
    {"REPLACE", 2, 3, true, direct::plainOr<fReplace, plain::replace>},
    {"TRANSLATE", 3, 3, true, direct::plainOr<fTranslate, plain::translate>},
    {"GREATEST", 1, -1, true, trampoline<fGreatest>},
    {"LEAST", 1, -1, true, trampoline<fLeast>},
    {"MOD", 2, 2, true, trampoline<fMod>},
    {"FLOOR", 1, 1, true, trampoline<fFloor>},
    {"CEIL", 1, 1, true, trampoline<fCeil>},
    {"ORA_CAT", 1, -1, true, direct::plainOr<fCat, plain::cat>},
    {"ORA_SYSDATE", 0, 0, false, trampoline<fSysdate>},
    {"ORA_USER", 0, 0, false, trampoline<fUser>},
    {"ORA_UID", 0, 0, false, trampoline<fUid>},
    {"ORA_NEXTVAL", 1, 1, false, trampoline<fNextval>},
    {"ORA_CURRVAL", 1, 1, false, trampoline<fCurrval>},
};

} // namespace

void RegisterBuiltins(sqlite3 *handle)
{
    for (const Builtin &b : kBuiltins) {
        // SQLITE_UTF8 states the preferred text encoding, which suits the functions here that read
        // argument bytes directly.
        const int flags = SQLITE_UTF8 | (b.deterministic ? SQLITE_DETERMINISTIC : 0);
        if (b.maxArgs < 0) {
            sqlite3_create_function_v2(handle, b.name, -1, flags, nullptr, b.call, nullptr, nullptr, nullptr);
            continue;
        }
        // One registration per arity, so a wrong count is the engine's own error.
        for (int n = b.minArgs; n <= b.maxArgs; ++n)
            sqlite3_create_function_v2(handle, b.name, n, flags, nullptr, b.call, nullptr, nullptr, nullptr);
    }
    // The value, separator and DISTINCT, then the directions and up to eight keys.
    for (int n = 1; n <= 12; ++n)
        sqlite3_create_function_v2(handle, "ORA_LISTAGG", n, SQLITE_UTF8, nullptr, nullptr, listAggStep, listAggFinal,
                                   nullptr);
}

} // namespace ora::detail
