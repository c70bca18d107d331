#pragma once

#include "platform/timer_backend.h"

#include <functional>

namespace kobrix {

// The inactivity timer. Armed for the configured minutes; when they have run
// out it calls the expiry handler once (the lock screen installs one) and
// stays fired until restart(). Durations far beyond what one QTimer holds
// (the "lock off" setting is 100000010 minutes, about 190 years) are kept as
// a deadline and reached in steps.
class RestartableTimer {
public:
    RestartableTimer(int minutes, TimerBackend& backend);
    ~RestartableTimer();
    RestartableTimer(const RestartableTimer&) = delete;
    RestartableTimer& operator=(const RestartableTimer&) = delete;

    // Cancels the armed timer and arms it again with the full duration.
    void restart();
    void setExpiryHandler(std::function<void()> handler) { m_onExpiry = std::move(handler); }

    qint64 durationMs() const { return m_durationMs; }
    bool isArmed() const { return m_armed; }
    qint64 deadlineMs() const { return m_deadline; }

private:
    void arm();
    void step();

    TimerBackend& m_backend;
    qint64 m_durationMs;
    qint64 m_deadline = 0;
    bool m_armed = false;
    TimerBackend::Handle m_handle = 0;
    std::function<void()> m_onExpiry;
};

// The process's one inactivity timer: the first call creates and arms it with
// minutes; later calls return it unchanged and ignore their argument.
RestartableTimer& restartableTimer(int minutes);

namespace testing_hooks {
// Drops the process's timer and makes the next restartableTimer() use backend
// (nullptr: the real QTimer one).
void resetRestartableTimer(TimerBackend* backend);
} // namespace testing_hooks

} // namespace kobrix
