/*
 * Checks how amounts, dates and variants turn into printed text. Masks are written with a comma
 * for thousands and a dot for decimals, while the output uses the Brazilian signs the other way
 * round. formatNumber and formatDateTime are tested with explicit masks; displayText is given
 * values of several types, mostly without a mask, to see the default for each.
 */
#include "platform/report/display_format.h"

#include <gtest/gtest.h>

using report::displayText;
using report::formatDateTime;
using report::formatNumber;
using rtl::Currency;

// The amount is kept as text and parsed as a decimal, so a tie such as 2.005 is exact and not the
// nearest double.
struct MaskCase {
    const char *amount;
    const char *mask;
    const char *expected;
};

class NumberMask : public ::testing::TestWithParam<MaskCase> {};

TEST_P(NumberMask, printsAsTheMaskSays)
{
    const MaskCase c = GetParam();
    EXPECT_EQ(formatNumber(*Currency::parse(c.amount), c.mask), QString::fromUtf8(c.expected));
}

// Semicolons part the masks for positive, negative and zero amounts. With a single mask a negative
// amount gets a minus sign in front. Each 0 forces a digit, so 12 under six zeros is 000012, while
// # leaves out what is not needed: 1.5 under #.## is 1,5. An empty mask groups nothing.
INSTANTIATE_TEST_SUITE_P(Masks, NumberMask, ::testing::Values(
    MaskCase{"1234567.891", "###,###,##0.00", "1.234.567,89"},
    MaskCase{"0.5", "###,###,##0.00", "0,50"},
    MaskCase{"-1234.5", "#,0.00;-#,0.00", "-1.234,50"},
    MaskCase{"-1234.5", "#,##0.00", "-1.234,50"},
    MaskCase{"1234.5", "R$ #,##0.00", "R$ 1.234,50"},
    MaskCase{"2.005", "#,##0.00", "2,01"},          // half away from zero
    MaskCase{"-0.004", "#,##0.00", "0,00"},         // no sign once it rounds to nothing
    MaskCase{"0", "#,##0.00;-#,##0.00;'zero'", "zero"},
    MaskCase{"12", "000000", "000012"},
    MaskCase{"1.5", "#.##", "1,5"},
    MaskCase{"1234", "", "1234"},
    MaskCase{"1234.25", "", "1234,25"},
    MaskCase{"999", ",0", "999"},
    MaskCase{"1000", ",0", "1.000"}));

TEST(DateMask, daysMonthsYearsAndTime)
{
    const QDateTime at(QDate(2024, 3, 5), QTime(14, 7, 9));
    EXPECT_EQ(formatDateTime(at, "dd/mm/yyyy"), "05/03/2024");
    EXPECT_EQ(formatDateTime(at, "d/m/yy"), "5/3/24");
    EXPECT_EQ(formatDateTime(at, "dd/mm/yyyy hh:nn:ss"), "05/03/2024 14:07:09");
    // mm is the month in the masks above; here it follows hh and so gives the minutes, 07 and not
    // 03. nn means minutes anywhere.
    EXPECT_EQ(formatDateTime(at, "hh:mm"), "14:07");   // minutes after an hour
    // Quoted text is copied as it is, so the D of "Dia" is not taken for a day.
    EXPECT_EQ(formatDateTime(at, "'Dia' dd"), "Dia 05");
}

TEST(DisplayText, everyKindOfValue)
{
    EXPECT_EQ(displayText(QVariant()), "");
    EXPECT_EQ(displayText(QVariant(QString("Fornecedor"))), "Fornecedor");
    EXPECT_EQ(displayText(QDate(2026, 12, 14)), "14/12/2026");
    // A time of midnight is left out, so a date stored with a time prints like a plain date.
    EXPECT_EQ(displayText(QDateTime(QDate(2026, 12, 14), QTime(0, 0))), "14/12/2026");
    EXPECT_EQ(displayText(QDateTime(QDate(2026, 12, 14), QTime(8, 30))), "14/12/2026 08:30:00");
    EXPECT_EQ(displayText(42), "42");
    EXPECT_EQ(displayText(1234.5, "#,##0.00"), "1.234,50");
    // Without a mask a double keeps its decimals, here five, and only changes the separator.
    EXPECT_EQ(displayText(1.23456), "1,23456");
    EXPECT_EQ(displayText(QVariant::fromValue(Currency::fromCents(-150)), "#,##0.00"), "-1,50");
    EXPECT_EQ(displayText(1e300), QVariant(1e300).toString());   // too big for an amount
}
