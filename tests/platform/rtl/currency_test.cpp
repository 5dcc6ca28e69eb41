/*
 * Checks an amount held as an int64_t count of ten-thousandths, so 1234.56 has the raw value
 * 12345600. Text, doubles, whole units and cents all enter through conversions that end in that
 * count, and the tests compare the count itself, where a rounding slip of one unit shows. Input
 * that does not fit is refused, by an empty result from parse and by an exception from the other
 * conversions.
 */
#include "platform/rtl/currency.h"

#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>

using rtl::Currency;
using rtl::Rounding;

// With both marks present, the last one is the decimal mark: "1.234,56" and "1,234.56" give the
// same amount. Digits past the fourth place round half to even: 0.00005 is half a unit and gives
// 0, 0.00015 is one and a half and gives 2.
TEST(Currency, ParsesBothDecimalMarksAndThousands)
{
    struct Case { const char *text; int64_t raw; };
    const Case cases[] = {
        {"1234.56", 12345600}, {"1234,56", 12345600}, {"1.234,56", 12345600},
        {"1,234.56", 12345600}, {"-0,5", -5000}, {"0.00005", 0}, {"0.00015", 2},
        {"7", 70000}, {" 12,3 ", 123000},
    };
    for (const auto &c : cases) {
        auto parsed = Currency::parse(c.text);
        // An assertion that ends the test, because the next line dereferences the result.
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(parsed->raw(), c.raw) << c.text;
    }
    EXPECT_FALSE(Currency::parse(""));
    EXPECT_FALSE(Currency::parse("12a"));
    EXPECT_FALSE(Currency::parse("99999999999999999999"));
}

TEST(Currency, NamedRoundingToCents)
{
    struct Case { int64_t raw; Rounding mode; int64_t cents; };
    const Case cases[] = {
        {12250, Rounding::HalfEven, 122},          // 1.225 -> 1.22 (half to even)
        {12350, Rounding::HalfEven, 124},          // 1.235 -> 1.24
        {12250, Rounding::HalfAwayFromZero, 123},
        {-12250, Rounding::HalfAwayFromZero, -123},
        {-12250, Rounding::HalfEven, -122},
        {12399, Rounding::Truncate, 123},
        {-12399, Rounding::Truncate, -123},
        {12349, Rounding::HalfEven, 123},
        {12351, Rounding::HalfEven, 124},
    };
    // Cents are the raw value over 100: 12349 leaves 49, below the half, and stays at 123, while
    // 12351 leaves 51 and goes to 124.
    for (const auto &c : cases)
        EXPECT_EQ(Currency::fromRaw(c.raw).cents(c.mode), c.cents) << c.raw;
}

TEST(Currency, DoublesAreRoundedOnEntryWithoutBinaryNoise)
{
    EXPECT_EQ(Currency::fromDouble(0.1).raw(), 1000);
    EXPECT_EQ(Currency::fromDouble(2.00005).raw(), 20000);   // half to even
    EXPECT_EQ(Currency::fromDouble(2.00015).raw(), 20002);
    EXPECT_EQ(Currency::fromDouble(-1.23456).raw(), -12346);
    EXPECT_EQ(Currency::fromDouble(1234567.89).raw(), 12345678900);
    EXPECT_THROW(Currency::fromDouble(1e300), std::domain_error);
}

TEST(Currency, ProductsAndQuotientsRoundHalfEvenToFourPlaces)
{
    Currency amount = *Currency::parse("100.00");
    Currency rate = *Currency::parse("0.0333");
    // The raw product carries the scale twice and is divided by 10000 once: 1000000 * 333 / 10000
    // = 33300.
    EXPECT_EQ((amount * rate).raw(), 33300);
    EXPECT_EQ((Currency::fromRaw(5) * Currency::fromRaw(5000)).raw(), 2);  // 0.00025 -> 0.0002
    EXPECT_EQ((Currency::fromUnits(10) / Currency::fromUnits(3)).raw(), 33333);
    EXPECT_EQ((Currency::fromUnits(1) / int64_t(8)).raw(), 1250);
    EXPECT_THROW(Currency::fromUnits(1) / Currency(), std::domain_error);
}

TEST(Currency, TextHasADotAndTheAskedPlaces)
{
    EXPECT_EQ(Currency::fromRaw(12345).toString(), "1.23");
    EXPECT_EQ(Currency::fromRaw(12350).toString(), "1.24");
    EXPECT_EQ(Currency::fromRaw(-12350).toString(), "-1.24");
    // Minus half a cent tells the two half rules apart: half to even would give zero, so text
    // rounds halves away from zero.
    EXPECT_EQ(Currency::fromRaw(-50).toString(), "-0.01");
    EXPECT_EQ(Currency::fromUnits(7).toString(0), "7");
    EXPECT_EQ(Currency::fromRaw(70001).toString(4), "7.0001");
}

// Whole units and cents up to the last count the ten-thousandths can hold; past it, in
// either direction, the amount is refused before anything is multiplied.
TEST(Currency, UnitsAndCentsToTheEdgeOfTheRange)
{
    constexpr int64_t max = std::numeric_limits<int64_t>::max();
    constexpr int64_t min = std::numeric_limits<int64_t>::min();
    struct Case { bool cents; int64_t count; int64_t raw; };
    const Case fits[] = {
        {false, 922337203685477, 9223372036854770000}, {false, -922337203685477, -9223372036854770000},
        {true, 92233720368547758, 9223372036854775800}, {true, -92233720368547758, -9223372036854775800},
        {false, 0, 0}, {true, -1, -100},
    };
    for (const Case &c : fits)
        EXPECT_EQ((c.cents ? Currency::fromCents(c.count) : Currency::fromUnits(c.count)).raw(), c.raw) << c.count;
    // One unit more would need 9223372036854780000 ten-thousandths, above the largest int64_t,
    // 9223372036854775807. The raw column is not read for these cases.
    const Case refused[] = {
        {false, 922337203685478, 0}, {false, -922337203685478, 0}, {false, max, 0}, {false, min, 0},
        {true, 92233720368547759, 0}, {true, -92233720368547759, 0}, {true, max, 0}, {true, min, 0},
    };
    for (const Case &c : refused) {
        try {
            (void)(c.cents ? Currency::fromCents(c.count) : Currency::fromUnits(c.count));
            ADD_FAILURE() << c.count << (c.cents ? " cents" : " units") << " became an amount";
        } catch (const std::range_error &e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("'%1' não cabe em um valor monetário").arg(c.count));
        }
    }
    // Evaluated by the compiler, so both conversions must stay constexpr.
    static_assert(Currency::fromUnits(2).raw() == 20000 && Currency::fromCents(-3).raw() == -300);
}
