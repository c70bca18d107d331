/*
 * Waits for an absolute deadline in delays no longer than the backend accepts. Construction and
 * restart() both go through arm(), which sets the deadline and enters step(); step() schedules
 * itself again until no time is left.
 */
#include "models/restartable_timer.h"

#include <algorithm>
#include <cstdio>

namespace kobrix {

// Negative minutes count as 0. The cast precedes the multiplication because 100000010 minutes in
// milliseconds exceeds an int.
RestartableTimer::RestartableTimer(int minutes, TimerBackend& backend)
    : m_backend(backend), m_durationMs(static_cast<qint64>(std::max(minutes, 0)) * 60 * 1000)
{
    arm();
}

RestartableTimer::~RestartableTimer()
{
    // The scheduled lambda holds this, so it must not stay pending after destruction.
    if (m_armed)
        m_backend.cancel(m_handle);
}

void RestartableTimer::restart()
{
    if (m_armed)
        m_backend.cancel(m_handle);
    arm();
}

void RestartableTimer::arm()
{
    m_deadline = m_backend.nowMs() + m_durationMs;
    m_armed = true;
    step();
}

void RestartableTimer::step()
{
    const qint64 left = m_deadline - m_backend.nowMs();
    if (left > 0) {
        m_handle = m_backend.schedule(std::min(left, TimerBackend::maxDelayMs()), [this] { step(); });
        return;
    }
    // Cleared before the handler runs, so a restart() from inside it leaves the timer armed.
    m_armed = false;
    if (m_onExpiry)
        m_onExpiry();
    else
        std::fputs("Error: no navigator to show the lock screen on.\n", stderr);
}

namespace {
// Both live until the process ends and are never destroyed: nothing may run
// QTimer code after the application object has gone.
TimerBackend* g_backend = nullptr;
RestartableTimer* g_timer = nullptr;
TimerBackend& backend()
{
    if (g_backend)
        return *g_backend;
    static auto* real = new QtTimerBackend;
    return *real;
}
} // namespace

RestartableTimer& restartableTimer(int minutes)
{
    if (!g_timer)
        g_timer = new RestartableTimer(minutes, backend());
    return *g_timer;
}

namespace testing_hooks {
void resetRestartableTimer(TimerBackend* b)
{
    // The destructor may cancel on the old backend, which must therefore still exist here.
    delete g_timer;
    g_timer = nullptr;
    g_backend = b;
}
} // namespace testing_hooks

} // namespace kobrix
