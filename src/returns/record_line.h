#pragma once
// One line of a bank return file, read by 1-based inclusive positions. A line shorter
// than a position reads as empty there; texts are trimmed of blanks at both ends.

#include "platform/records/positions.h"
#include "platform/rtl/currency.h"

#include <QDate>
#include <QString>
#include <QStringView>
#include <optional>

namespace quira::returns {

class RecordLine {
public:
    explicit RecordLine(QString line = {}) : m_line(std::move(line)) {}

    const QString &line() const { return m_line; }
    int length() const { return int(m_line.size()); }

    // Positions from..to as they stand (missing part empty).
    QString raw(int from, int to) const;
    // The same without a copy: it lives as long as this line.
    QStringView rawView(int from, int to) const;
    // Positions from..to trimmed of blanks.
    QString text(int from, int to) const;
    QString text(records::Positions at) const { return text(at.from, at.to); }
    QString at(int position) const { return raw(position, position); }

    // A digit field with two implied decimals. Empty or non-digit fields give nothing.
    std::optional<rtl::Currency> amount(int from, int to) const;

    static QString trimBlanks(const QString &text);

private:
    QString m_line;
};

// Dates the return layouts carry, rewritten as day/month/year and converted the way
// the module's short date format does. Nothing when the field is no calendar day.
enum class DateOrder { DayMonthYear, YearMonthDay };
std::optional<QDate> dateFromDigits(const QString &field, DateOrder order);
// Two-digit years fall in the hundred years that begin fifty years before `today`.
std::optional<QDate> dateFromShortDigits(const QString &field, DateOrder order,
                                         const QDate &today);
// Two-digit years read as 20yy.
std::optional<QDate> dateFromShortDigitsIn2000s(const QString &field, DateOrder order);

bool isAllZeros(const QString &field);

} // namespace quira::returns
