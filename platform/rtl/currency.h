#pragma once
// Exact money: a 64-bit count of ten-thousandths, like the run-time's currency type.
// Every rounding names its rule; nothing here goes through binary floating point
// unless a caller hands in a double, which is rounded half-even to four places.

#include <QString>
#include <compare>
#include <cstdint>
#include <limits>
#include <optional>

namespace rtl {

// Wide enough for any product of two amounts before it is rounded.
__extension__ typedef __int128 Int128;

enum class Rounding {
    HalfEven,          // the run-time's Round
    HalfAwayFromZero,  // the run-time's number formatting
    Truncate,          // toward zero
};

class Currency {
public:
    static constexpr int64_t Scale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromRaw(int64_t tenThousandths) { Currency c; c.m_raw = tenThousandths; return c; }
    // Whole units or whole cents. A count the 64 bits cannot hold at this scale fails
    // with std::range_error ("'N' não cabe em um valor monetário"), told before any
    // arithmetic is done with it.
    static constexpr Currency fromUnits(int64_t units) { return scaled(units, Scale); }
    static constexpr Currency fromCents(int64_t cents) { return scaled(cents, Scale / 100); }
    // A REAL from the database or a double from a caller: rounded half-even to 4 places.
    static Currency fromDouble(double value);
    // "1234.56", "1234,56", "-0,5", "1.234,56" (dot as thousands when a comma follows).
    // Empty or unreadable text gives nothing.
    static std::optional<Currency> parse(const QString &text);

    constexpr int64_t raw() const { return m_raw; }
    double toDouble() const { return double(m_raw) / double(Scale); }

    // Rounded to `decimals` places (0..4) by `mode`.
    Currency rounded(int decimals, Rounding mode) const;
    // Whole cents (the value times 100), rounded by `mode`.
    int64_t cents(Rounding mode) const;
    // Whole units, rounded by `mode`.
    int64_t units(Rounding mode) const;

    // Plain text with a dot and `decimals` places, rounded half away from zero ("1234.50").
    QString toString(int decimals = 2) const;

    constexpr Currency operator-() const { return fromRaw(-m_raw); }
    constexpr Currency operator+(Currency o) const { return fromRaw(m_raw + o.m_raw); }
    constexpr Currency operator-(Currency o) const { return fromRaw(m_raw - o.m_raw); }
    Currency &operator+=(Currency o) { m_raw += o.m_raw; return *this; }
    Currency &operator-=(Currency o) { m_raw -= o.m_raw; return *this; }
    constexpr Currency operator*(int64_t n) const { return fromRaw(m_raw * n); }
    // Product of two amounts (or an amount and a rate), rounded half-even to 4 places
    // as the run-time does; exact before the rounding.
    Currency operator*(Currency o) const;
    // Quotient rounded half-even to 4 places; dividing by zero throws std::domain_error.
    Currency operator/(Currency o) const;
    Currency operator/(int64_t n) const;

    constexpr auto operator<=>(const Currency &) const = default;
    constexpr bool isZero() const { return m_raw == 0; }

private:
    static constexpr Currency scaled(int64_t count, int64_t factor)
    {
        const int64_t limit = std::numeric_limits<int64_t>::max() / factor;
        if (count > limit || count < -limit)
            failOutOfRange(count);
        return fromRaw(count * factor);
    }
    [[noreturn]] static void failOutOfRange(int64_t count);

    int64_t m_raw = 0;
};

// Divides `numerator` by `denominator` (> 0 or < 0), rounding by `mode`.
int64_t divideRounded(Int128 numerator, Int128 denominator, Rounding mode);

} // namespace rtl
