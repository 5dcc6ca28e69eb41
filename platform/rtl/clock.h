#pragma once
// The two clocks of the system: the workstation's and the database server's (SYSDATE).
// Each is one injectable source so tests can pin the time.

#include <QDateTime>
#include <functional>

namespace rtl {

class Clock {
public:
    using Source = std::function<QDateTime()>;

    static QDateTime workstationNow();
    static QDate workstationToday() { return workstationNow().date(); }
    static QDateTime serverNow();

    // An empty source goes back to the system clock.
    static void setWorkstationSource(Source source);
    static void setServerSource(Source source);
};

// Pins both clocks for the life of the object (tests).
class FixedClock {
public:
    explicit FixedClock(const QDateTime &at);
    ~FixedClock();
    FixedClock(const FixedClock &) = delete;
    FixedClock &operator=(const FixedClock &) = delete;
};

} // namespace rtl
