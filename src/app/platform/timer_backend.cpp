/*
 * Runs delayed one-shot actions on real QTimers, or on a simulated clock that tests move by hand.
 * Both hand out rising handles and keep what is pending in a map by handle. An entry leaves the
 * map before its action runs, so an action may schedule again or cancel its own handle.
 */
#include "platform/timer_backend.h"

#include <QDeadlineTimer>
#include <QTimer>

#include <stdexcept>

namespace kobrix {

QtTimerBackend::QtTimerBackend() = default;
QtTimerBackend::~QtTimerBackend() = default; // m_owner deletes the timers

qint64 QtTimerBackend::nowMs() const
{
    return QDeadlineTimer::current(Qt::PreciseTimer).deadline();
}

TimerBackend::Handle QtTimerBackend::schedule(qint64 delayMs, std::function<void()> action)
{
    if (delayMs < 0 || delayMs > maxDelayMs())
        throw std::out_of_range("timer delay out of range");
    const Handle handle = m_next++;
    auto* timer = new QTimer(&m_owner);
    timer->setSingleShot(true);
    timer->setTimerType(Qt::CoarseTimer);
    QObject::connect(timer, &QTimer::timeout, &m_owner, [this, handle, timer, action = std::move(action)] {
        m_timers.remove(handle);
        // The timer is still emitting timeout here, so its deletion waits for the event loop.
        timer->deleteLater();
        action();
    });
    m_timers.insert(handle, timer);
    timer->start(static_cast<int>(delayMs));
    return handle;
}

void QtTimerBackend::cancel(Handle handle)
{
    if (QTimer* timer = m_timers.take(handle)) {
        timer->stop();
        timer->deleteLater();
    }
}

TimerBackend::Handle FakeTimerBackend::schedule(qint64 delayMs, std::function<void()> action)
{
    if (delayMs < 0 || delayMs > maxDelayMs())
        throw std::out_of_range("timer delay out of range");
    const Handle handle = m_next++;
    m_pending.insert(handle, Pending{m_now + delayMs, std::move(action)});
    return handle;
}

void FakeTimerBackend::advance(qint64 ms)
{
    const qint64 end = m_now + ms;
    // Searches afresh each round because an action may schedule another: at 0 with one due at 10,
    // advance(20) also runs what that action schedules with delay 5.
    for (;;) {
        auto next = m_pending.end();
        for (auto it = m_pending.begin(); it != m_pending.end(); ++it) {
            // The strict comparison lets the lower handle win a tie, so equal times run in order
            // of scheduling.
            if (it->due <= end && (next == m_pending.end() || it->due < next->due))
                next = it;
        }
        if (next == m_pending.end())
            break;
        m_now = next->due;
        auto action = std::move(next->action);
        m_pending.erase(next);
        action();
    }
    m_now = end;
}

} // namespace kobrix
