/*
 * Does money arithmetic on whole ten-thousandths, widening to 128 bits where a product or scaling
 * needs it, so that rounding starts from exact figures. The rounding rules live in divideRounded,
 * which the operators here, the conversions and parse share. A double too close to a half is
 * written as decimal text and settled by parse.
 */
#include "platform/rtl/currency.h"

#include <cmath>
#include <stdexcept>

namespace rtl {

int64_t divideRounded(Int128 numerator, Int128 denominator, Rounding mode)
{
    if (denominator == 0)
        throw std::domain_error("division by zero");
    // With the sign moved to the numerator, the half test below can compare against a positive
    // denominator.
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    Int128 q = numerator / denominator;  // truncates toward zero
    Int128 r = numerator % denominator;
    if (r == 0 || mode == Rounding::Truncate)
        return int64_t(q);
    // Doubling the remainder finds a half without fractions: 25 / 10 leaves q = 2 and twice = 10,
    // a tie that HalfEven keeps at 2 and HalfAwayFromZero takes to 3.
    Int128 twice = (r < 0 ? -r : r) * 2;
    int sign = numerator < 0 ? -1 : 1;
    bool up = false;
    if (twice > denominator)
        up = true;
    else if (twice == denominator)
        up = (mode == Rounding::HalfAwayFromZero) || (q % 2 != 0);
    if (up)
        q += sign;
    return int64_t(q);
}

void Currency::failOutOfRange(int64_t count)
{
    throw std::range_error(QStringLiteral("'%1' não cabe em um valor monetário").arg(count).toStdString());
}

Currency Currency::fromDouble(double value)
{
    // 9.2e14 times the scale is 9.2e18, just inside 64 bits.
    if (!std::isfinite(value) || std::fabs(value) > 9.2e14)
        throw std::domain_error("amount out of range");
    double scaled = value * double(Scale);
    double fraction = std::fabs(scaled - std::trunc(scaled));
    if (std::fabs(fraction - 0.5) > 1e-6)
        return fromRaw(std::llround(scaled));
    // Near a half the binary value cannot be trusted (2.00005 is stored a hair below):
    // settle it on the shortest decimal text, half-even.
    return *parse(QString::number(value, 'f', 9));
}

std::optional<Currency> Currency::parse(const QString &input)
{
    QString text = input.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    bool negative = false;
    if (text.startsWith('-') || text.startsWith('+')) {
        negative = text.startsWith('-');
        text.remove(0, 1);
    }
    int comma = text.lastIndexOf(',');
    int dot = text.lastIndexOf('.');
    QChar decimalMark = '.';
    // The rightmost mark is the decimal one, so "1,234.56" works too. A lone mark is also decimal:
    // "1.234" is a little over one, not a thousand.
    if (comma >= 0 && (dot < 0 || comma > dot))
        decimalMark = ',';
    QString whole, fraction;
    int markAt = text.lastIndexOf(decimalMark);
    if (markAt >= 0) {
        whole = text.left(markAt);
        fraction = text.mid(markAt + 1);
    } else {
        whole = text;
    }
    QChar thousands = decimalMark == ',' ? '.' : ',';
    whole.remove(thousands);
    if (whole.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    Int128 raw = 0;
    for (QChar ch : whole) {
        if (!ch.isDigit())
            return std::nullopt;
        raw = raw * 10 + ch.digitValue();
        // Tested at each digit, so even a very long number stops before it can overflow 128 bits.
        if (raw > Int128(INT64_MAX))
            return std::nullopt;
    }
    raw *= Scale;
    Int128 fracRaw = 0;
    int places = 0;
    for (QChar ch : fraction) {
        if (!ch.isDigit())
            return std::nullopt;
        // Digits past the ninth must still be digits but no longer count.
        if (places < 9) {
            fracRaw = fracRaw * 10 + ch.digitValue();
            ++places;
        }
    }
    Int128 pow10 = 1;
    for (int i = 0; i < places; ++i)
        pow10 *= 10;
    // The rounded fraction may reach a whole unit, which the sum carries: "1.99995" gives 9999.5,
    // rounded to 10000, and so 2.0000.
    int64_t fracScaled = divideRounded(fracRaw * Scale, pow10, Rounding::HalfEven);
    raw += fracScaled;
    if (raw > Int128(INT64_MAX))
        return std::nullopt;
    return fromRaw(negative ? -int64_t(raw) : int64_t(raw));
}

Currency Currency::rounded(int decimals, Rounding mode) const
{
    if (decimals >= 4)
        return *this;
    if (decimals < 0)
        decimals = 0;
    int64_t step = 1;
    for (int i = decimals; i < 4; ++i)
        step *= 10;
    // For two decimals step is 100: raw 12345 divides to 123 and comes back as 12300, or 1.23.
    return fromRaw(divideRounded(m_raw, step, mode) * step);
}

int64_t Currency::cents(Rounding mode) const { return divideRounded(m_raw, 100, mode); }

int64_t Currency::units(Rounding mode) const { return divideRounded(m_raw, Scale, mode); }

QString Currency::toString(int decimals) const
{
    if (decimals > 4)
        decimals = 4;
    if (decimals < 0)
        decimals = 0;
    // Rounding before the split lets 1.999 carry to "2.00", and -0.001 becomes zero and prints
    // without a minus.
    Currency r = rounded(decimals, Rounding::HalfAwayFromZero);
    int64_t value = r.m_raw < 0 ? -r.m_raw : r.m_raw;
    QString whole = QString::number(value / Scale);
    // The padding keeps leading zeros: raw 10500 leaves 500, which becomes "0500" and then "05".
    QString frac = QString::number(value % Scale).rightJustified(4, '0').left(decimals);
    QString out = (r.m_raw < 0 ? "-" : "") + whole;
    if (decimals > 0)
        out += '.' + frac;
    return out;
}

Currency Currency::operator*(Currency o) const
{
    // The product carries the scale twice, so one is divided out.
    return fromRaw(divideRounded(Int128(m_raw) * o.m_raw, Scale, Rounding::HalfEven));
}

Currency Currency::operator/(Currency o) const
{
    // Scaling the numerator first keeps four places: 10 / 3 gives 33333, or 3.3333.
    return fromRaw(divideRounded(Int128(m_raw) * Scale, o.m_raw, Rounding::HalfEven));
}

Currency Currency::operator/(int64_t n) const
{
    return fromRaw(divideRounded(m_raw, n, Rounding::HalfEven));
}

} // namespace rtl
