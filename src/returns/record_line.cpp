/*
 * Cuts fields out of fixed-position records and turns them into text, amounts and dates. An amount
 * is read from the field's trimmed text; the date functions take a string already cut, share one
 * helper that checks and splits it, and differ in how they complete the year. A field that does
 * not convert gives an empty optional, so the caller decides what that means.
 */
#include "src/returns/record_line.h"

#include "platform/records/field_text.h"

#include <algorithm>

namespace quira::returns {

QString RecordLine::trimBlanks(const QString &text)
{
    qsizetype start = 0, end = text.size();
    // Only the space character is trimmed, so a tab stays and later fails the digit checks.
    while (start < end && text.at(start) == ' ')
        ++start;
    while (end > start && text.at(end - 1) == ' ')
        --end;
    return text.mid(start, end - start);
}

QString RecordLine::raw(int from, int to) const
{
    return rawView(from, to).toString();
}

QStringView RecordLine::rawView(int from, int to) const
{
    return records::slice(m_line, from, to);
}

// As trimBlanks(raw(from, to)), in one copy: a grid row reads some twenty fields.
QString RecordLine::text(int from, int to) const
{
    QStringView field = rawView(from, to);
    while (!field.isEmpty() && field.front() == u' ')
        field = field.mid(1);
    while (!field.isEmpty() && field.back() == u' ')
        field.chop(1);
    return field.toString();
}

std::optional<rtl::Currency> RecordLine::amount(int from, int to) const
{
    const QString field = text(from, to);
    if (field.isEmpty())
        return std::nullopt;
    int64_t cents = 0;
    for (QChar ch : field) {
        if (ch < '0' || ch > '9')
            return std::nullopt;
        // Tested before multiplying, so the next step cannot overflow. The limit is on the value,
        // not the digit count: leading zeros cost nothing.
        if (cents > (INT64_MAX / 1000))
            return std::nullopt;
        cents = cents * 10 + (ch.unicode() - '0');
    }
    return rtl::Currency::fromCents(cents);
}

bool isAllZeros(const QString &field)
{
    // An empty field is not zeros; without this test the loop would pass it.
    if (field.isEmpty())
        return false;
    for (QChar ch : field)
        if (ch != '0')
            return false;
    return true;
}

namespace {

std::optional<QDate> makeDate(int year, int month, int day)
{
    QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

int digitsAt(QStringView f, qsizetype from, qsizetype count)
{
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i)
        value = value * 10 + (f.at(i).unicode() - u'0');
    return value;
}

// Splits a digit field into (day, month, year-digits) by its order.
bool splitDate(const QString &field, DateOrder order, int yearDigits, int &d, int &m, int &y)
{
    QStringView f(field);
    while (!f.isEmpty() && f.front() == u' ')
        f = f.mid(1);
    while (!f.isEmpty() && f.back() == u' ')
        f.chop(1);
    // Must come before digitsAt, which checks neither bounds nor digits.
    if (f.size() != 4 + yearDigits || !std::all_of(f.begin(), f.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return false;
    if (order == DateOrder::DayMonthYear) {
        d = digitsAt(f, 0, 2);
        m = digitsAt(f, 2, 2);
        y = digitsAt(f, 4, yearDigits);
    } else {
        y = digitsAt(f, 0, yearDigits);
        m = digitsAt(f, yearDigits, 2);
        d = digitsAt(f, yearDigits + 2, 2);
    }
    return true;
}

} // namespace

std::optional<QDate> dateFromDigits(const QString &field, DateOrder order)
{
    int d, m, y;
    // Year 0000 is refused here; a zero day or month fails in makeDate.
    if (!splitDate(field, order, 4, d, m, y) || y == 0)
        return std::nullopt;
    return makeDate(y, m, d);
}

std::optional<QDate> dateFromShortDigits(const QString &field, DateOrder order,
                                         const QDate &today)
{
    int d, m, y;
    if (!splitDate(field, order, 2, d, m, y))
        return std::nullopt;
    const int windowStart = today.year() - 50;
    // With today in 2025 the window starts at 1975: 75 gives 1975 and stays, 74 gives 1974 and
    // moves to 2074.
    int year = (windowStart / 100) * 100 + y;
    if (year < windowStart)
        year += 100;
    return makeDate(year, m, d);
}

std::optional<QDate> dateFromShortDigitsIn2000s(const QString &field, DateOrder order)
{
    int d, m, y;
    if (!splitDate(field, order, 2, d, m, y))
        return std::nullopt;
    return makeDate(2000 + y, m, d);
}

} // namespace quira::returns
