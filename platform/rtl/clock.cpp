/*
 * Each clock calls a replaceable function kept in a static local, and reads the machine's own time
 * while that function is empty. FixedClock sets both functions for its lifetime.
 */
#include "platform/rtl/clock.h"

namespace rtl {

namespace {
Clock::Source &workstationSource()
{
    static Clock::Source source;
    return source;
}
Clock::Source &serverSource()
{
    static Clock::Source source;
    return source;
}
} // namespace

QDateTime Clock::workstationNow()
{
    const auto &source = workstationSource();
    return source ? source() : QDateTime::currentDateTime();
}

QDateTime Clock::serverNow()
{
    const auto &source = serverSource();
    return source ? source() : QDateTime::currentDateTime();
}

void Clock::setWorkstationSource(Source source) { workstationSource() = std::move(source); }
void Clock::setServerSource(Source source) { serverSource() = std::move(source); }

FixedClock::FixedClock(const QDateTime &at)
{
    Clock::setWorkstationSource([at] { return at; });
    Clock::setServerSource([at] { return at; });
}

// Both sources are left empty, not put back as they were: ending an inner pin also ends an outer
// one.
FixedClock::~FixedClock()
{
    Clock::setWorkstationSource({});
    Clock::setServerSource({});
}

} // namespace rtl
