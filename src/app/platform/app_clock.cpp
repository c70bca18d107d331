/*
 * Answers the time from two replaceable functions, one giving date-times and one giving
 * microseconds, and from the system clock while both are empty. ScopedAppClock moves the current
 * pair into itself and puts it back when destroyed, so nested scopes must end in reverse order.
 */
#include "platform/app_clock.h"

#include <chrono>

namespace kobrix {

namespace {
std::function<QDateTime()>& clock()
{
    static std::function<QDateTime()> now;
    return now;
}
std::function<qint64()>& microClock()
{
    static std::function<qint64()> now;
    return now;
}
} // namespace

QDateTime appNow()
{
    return clock() ? clock()() : QDateTime::currentDateTime();
}

qint64 appNowMicros()
{
    if (microClock())
        return microClock()();
    // A date-time carries milliseconds, so 5 ms becomes 5000 here.
    if (clock())
        return clock()().toMSecsSinceEpoch() * 1000;
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

ScopedAppClock::ScopedAppClock(std::function<QDateTime()> now)
    : m_previous(std::move(clock())), m_previousMicros(std::move(microClock()))
{
    clock() = std::move(now);
    // Otherwise an outer scope's microsecond clock would still win in appNowMicros.
    microClock() = nullptr;
}

ScopedAppClock::ScopedAppClock(const QDateTime& now) : ScopedAppClock([now] { return now; }) {}

ScopedAppClock::ScopedAppClock(qint64 microsSinceEpoch)
    : ScopedAppClock([microsSinceEpoch] { return QDateTime::fromMSecsSinceEpoch(microsSinceEpoch / 1000); })
{
    // Must follow the delegated constructor, which empties it. 1234567 stays exact here, while
    // appNow sees 1234 ms.
    microClock() = [microsSinceEpoch] { return microsSinceEpoch; };
}

ScopedAppClock::~ScopedAppClock()
{
    clock() = std::move(m_previous);
    microClock() = std::move(m_previousMicros);
}

} // namespace kobrix
