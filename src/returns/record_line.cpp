#include "src/returns/record_line.h"

namespace quira::returns {

QString RecordLine::trimBlanks(const QString &text)
{
    qsizetype start = 0, end = text.size();
    while (start < end && text.at(start) == ' ')
        ++start;
    while (end > start && text.at(end - 1) == ' ')
        --end;
    return text.mid(start, end - start);
}

QString RecordLine::raw(int from, int to) const
{
    if (from < 1 || to < from || from > m_line.size())
        return {};
    return m_line.mid(from - 1, to - from + 1);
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
        if (cents > (INT64_MAX / 1000))
            return std::nullopt;
        cents = cents * 10 + (ch.unicode() - '0');
    }
    return rtl::Currency::fromCents(cents);
}

bool isAllZeros(const QString &field)
{
    if (field.isEmpty())
        return false;
    for (QChar ch : field)
        if (ch != '0')
            return false;
    return true;
}

namespace {

bool allDigits(const QString &field)
{
    if (field.isEmpty())
        return false;
    for (QChar ch : field)
        if (ch < '0' || ch > '9')
            return false;
    return true;
}

std::optional<QDate> makeDate(int year, int month, int day)
{
    QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

// Splits a digit field into (day, month, year-digits) by its order.
bool splitDate(const QString &field, DateOrder order, int yearDigits, int &d, int &m, int &y)
{
    const QString f = RecordLine::trimBlanks(field);
    if (f.size() != 4 + yearDigits || !allDigits(f))
        return false;
    if (order == DateOrder::DayMonthYear) {
        d = f.mid(0, 2).toInt();
        m = f.mid(2, 2).toInt();
        y = f.mid(4, yearDigits).toInt();
    } else {
        y = f.mid(0, yearDigits).toInt();
        m = f.mid(yearDigits, 2).toInt();
        d = f.mid(yearDigits + 2, 2).toInt();
    }
    return true;
}

} // namespace

std::optional<QDate> dateFromDigits(const QString &field, DateOrder order)
{
    int d, m, y;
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
