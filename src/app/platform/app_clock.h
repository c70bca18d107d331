#pragma once

// The wall clock of the application: what the views take as "now" when they
// ask which lesson or break is running. Tests put a clock of their own in its
// place with ScopedAppClock.

#include <QDateTime>

#include <functional>

namespace kobrix {

// Local date and time now (the replacement's answer while one is set).
QDateTime appNow();

// Replaces the clock for its lifetime; the previous one comes back at its end.
class ScopedAppClock {
public:
    explicit ScopedAppClock(std::function<QDateTime()> now);
    // A clock that stands still at `now`.
    explicit ScopedAppClock(const QDateTime& now);
    ~ScopedAppClock();
    ScopedAppClock(const ScopedAppClock&) = delete;
    ScopedAppClock& operator=(const ScopedAppClock&) = delete;

private:
    std::function<QDateTime()> m_previous;
};

} // namespace kobrix
