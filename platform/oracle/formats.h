#pragma once
// Oracle's text masks for dates and numbers (TO_CHAR, TO_DATE, TO_NUMBER) and its
// exact decimal rounding. Internal to platform/oracle.

#include <QChar>
#include <QString>
#include <optional>

namespace ora::formats {

// Digits of |value| rounded (half away from zero) or truncated to `decimals` places,
// from the shortest text that reads back as the value.
struct Decimal {
    bool negative = false;
    QString integer;    // at least "0"
    QString fraction;   // exactly `decimals` digits
};
Decimal ToDecimal(double value, int decimals, bool truncate);
double RoundTo(double value, int decimals, bool truncate);

// True when the mask is a number mask (it has 9 or 0).
bool IsNumberMask(const QString &mask);
// Returns nothing for a mask it does not know.
std::optional<QString> FormatNumber(double value, const QString &mask, QChar decimal, QChar group);
QString FormatDate(double serial, const QString &mask);
std::optional<double> ParseDate(const QString &text, const QString &mask);
// A number in text: either separator may be the decimal one; nothing when not a number.
std::optional<double> ParseNumber(const QString &text);
// A number as Oracle shows it without a mask.
QString NumberText(double value, QChar decimal);

} // namespace ora::formats
