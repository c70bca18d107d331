#include "platform/app_clock.h"

namespace kobrix {

namespace {
std::function<QDateTime()>& clock()
{
    static std::function<QDateTime()> now;
    return now;
}
} // namespace

QDateTime appNow()
{
    return clock() ? clock()() : QDateTime::currentDateTime();
}

ScopedAppClock::ScopedAppClock(std::function<QDateTime()> now) : m_previous(std::move(clock()))
{
    clock() = std::move(now);
}

ScopedAppClock::ScopedAppClock(const QDateTime& now) : ScopedAppClock([now] { return now; }) {}

ScopedAppClock::~ScopedAppClock()
{
    clock() = std::move(m_previous);
}

} // namespace kobrix
