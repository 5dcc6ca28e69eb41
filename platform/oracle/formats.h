#pragma once
// Oracle's text masks for dates and numbers (TO_CHAR, TO_DATE, TO_NUMBER) and its
// exact decimal rounding. Internal to platform/oracle.

#include <QChar>
#include <QString>
#include <optional>
#include <vector>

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
// A date mask read once, for the many dates one TO_CHAR of a query writes: format() gives
// what FormatDate gives with the mask.
class DateMask {
public:
    explicit DateMask(const QString &mask);
    bool isNumberMask() const { return m_number; }
    QString format(double serial) const;

private:
    struct Piece {
        int kind;      // an element of the mask, 0 for text written as it stands
        QString text;  // the element's word in the mask, or the text
    };
    std::vector<Piece> m_pieces;
    bool m_number = false;
};
std::optional<double> ParseDate(const QString &text, const QString &mask);
// A number in text: either separator may be the decimal one; nothing when not a number.
std::optional<double> ParseNumber(const QString &text);
// A number as Oracle shows it without a mask.
QString NumberText(double value, QChar decimal);

} // namespace ora::formats
