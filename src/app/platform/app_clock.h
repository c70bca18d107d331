#pragma once

// The wall clock of the application: what the views take as "now" when they
// ask which lesson or break is running, and the stamp new ids are made from.
// Tests put a clock of their own in its place with ScopedAppClock.

#include <QDateTime>

#include <functional>

namespace kobrix {

// Local date and time now (the replacement's answer while one is set).
QDateTime appNow();
// Microseconds since the epoch now: the replacement's time while one is set
// (to the millisecond for a clock of QDateTimes), else the system clock's.
qint64 appNowMicros();

// Replaces the clock for its lifetime; the previous one comes back at its end.
class ScopedAppClock {
public:
    explicit ScopedAppClock(std::function<QDateTime()> now);
    // A clock that stands still at `now`.
    explicit ScopedAppClock(const QDateTime& now);
    // A clock that stands still at this microsecond (local time).
    explicit ScopedAppClock(qint64 microsSinceEpoch);
    ~ScopedAppClock();
    ScopedAppClock(const ScopedAppClock&) = delete;
    ScopedAppClock& operator=(const ScopedAppClock&) = delete;

private:
    std::function<QDateTime()> m_previous;
    std::function<qint64()> m_previousMicros;
};

} // namespace kobrix
