/*
 * While a FixedClock is in scope, both the workstation and the server clock return its moment;
 * leaving the scope lifts the pin.
 */
#include "platform/rtl/clock.h"

#include <gtest/gtest.h>

TEST(Clock, FixedClockPinsBothClocksAndRestoresThem)
{
    const QDateTime at(QDate(2025, 2, 22), QTime(10, 30));
    {
        rtl::FixedClock pinned(at);
        EXPECT_EQ(rtl::Clock::workstationNow(), at);
        EXPECT_EQ(rtl::Clock::serverNow(), at);
        EXPECT_EQ(rtl::Clock::workstationToday(), QDate(2025, 2, 22));
    }
    EXPECT_NE(rtl::Clock::serverNow().date(), QDate(2025, 2, 22));
}
