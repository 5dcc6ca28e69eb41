/*
 * Checks how fields are cut from a return line by positions counted from 1 with both ends
 * included, and how their text becomes amounts, dates and reference numbers, with an empty result
 * where it does not convert.
 */
#include "src/returns/read_frame.h"
#include "src/returns/record_line.h"

#include <gtest/gtest.h>

using namespace quira::returns;

TEST(RecordLine, PositionsTrimAndShortLines)
{
    const RecordLine line("341  ABC   12345");
    EXPECT_EQ(line.raw(4, 8), "  ABC");
    EXPECT_EQ(line.text(4, 8), "ABC");
    EXPECT_EQ(line.text(12, 30), "12345");  // past the end: what is there
    EXPECT_EQ(line.text(40, 50), "");
    EXPECT_EQ(line.at(1), "3");
    // The last two digits are cents and raw() counts ten-thousandths: 12345 is 123.45, held as
    // 1234500.
    EXPECT_EQ(line.amount(12, 16)->raw(), 1234500);
    EXPECT_FALSE(line.amount(1, 8));
    EXPECT_FALSE(line.amount(40, 50));
}

TEST(RecordLine, DatesOfTheReturnLayouts)
{
    struct Case { QString field; DateOrder order; int digits; QDate expected; };
    const QDate none;
    const Case cases[] = {
        {"16122026", DateOrder::DayMonthYear, 4, QDate(2026, 12, 16)},
        {"20261216", DateOrder::YearMonthDay, 4, QDate(2026, 12, 16)},
        {"31022026", DateOrder::DayMonthYear, 4, none},  // no calendar day
        {"00000000", DateOrder::DayMonthYear, 4, none},
        {"1612202", DateOrder::DayMonthYear, 4, none},
        {"240513", DateOrder::YearMonthDay, 2, QDate(2024, 5, 13)},
        {"150376", DateOrder::DayMonthYear, 2, QDate(1976, 3, 15)},  // window from 1976
        {"150375", DateOrder::DayMonthYear, 2, QDate(2075, 3, 15)},
    };
    // Two-digit years fall in the hundred years that start fifty before this day, 1976 to 2075, so
    // 76 is 1976 and 75 is 2075.
    const QDate today(2026, 12, 15);
    for (const auto &c : cases) {
        auto date = c.digits == 4 ? dateFromDigits(c.field, c.order)
                                  : dateFromShortDigits(c.field, c.order, today);
        EXPECT_EQ(date.value_or(QDate()), c.expected) << c.field.toStdString();
    }
    EXPECT_EQ(dateFromShortDigitsIn2000s("150375", DateOrder::DayMonthYear), QDate(2075, 3, 15));
    // No window applies here: 99 is 2099, where the window above would give 1999.
    EXPECT_EQ(dateFromShortDigitsIn2000s("150399", DateOrder::DayMonthYear), QDate(2099, 3, 15));
}

TEST(RecordLine, ReferencesConvertOnlyWhenTheyAreNumbers)
{
    // The fallback of -1 keeps a failed conversion from passing as a number.
    EXPECT_EQ(referenceNumber(" 000123 ").value_or(-1), 123.0);
    EXPECT_FALSE(referenceNumber("D123"));
    EXPECT_FALSE(referenceNumber(""));
    EXPECT_FALSE(referenceNumber("12 3"));
}
