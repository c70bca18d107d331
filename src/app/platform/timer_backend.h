#pragma once

#include <QMap>
#include <QObject>

#include <functional>
#include <limits>

class QTimer;

namespace kobrix {

// Clock and one-shot scheduler of the timers that run on the UI thread, so
// tests can run days of waiting in no time. Times are milliseconds on a
// monotonic clock.
class TimerBackend {
public:
    using Handle = quint64;

    virtual ~TimerBackend() = default;
    virtual qint64 nowMs() const = 0;
    // Calls action once, delayMs from now (0 ≤ delayMs ≤ maxDelayMs()).
    virtual Handle schedule(qint64 delayMs, std::function<void()> action) = 0;
    // Drops a scheduled action that has not run yet; unknown handles are ignored.
    virtual void cancel(Handle handle) = 0;

    // QTimer takes an int of milliseconds: about 24.8 days at most.
    static constexpr qint64 maxDelayMs() { return std::numeric_limits<int>::max(); }
};

// QTimer on the calling thread, and the steady clock QTimer itself uses.
class QtTimerBackend : public TimerBackend {
public:
    QtTimerBackend();
    ~QtTimerBackend() override;

    qint64 nowMs() const override;
    Handle schedule(qint64 delayMs, std::function<void()> action) override;
    void cancel(Handle handle) override;

private:
    QObject m_owner;
    QMap<Handle, QTimer*> m_timers;
    Handle m_next = 1;
};

// A clock that moves only when told to; advance() runs what falls due, in
// order of due time. schedule() refuses delays above maxDelayMs() the way
// QTimer would (by throwing), so tests catch a caller that forgets the limit.
class FakeTimerBackend : public TimerBackend {
public:
    qint64 nowMs() const override { return m_now; }
    Handle schedule(qint64 delayMs, std::function<void()> action) override;
    void cancel(Handle handle) override { m_pending.remove(handle); }

    void advance(qint64 ms);
    int pendingCount() const { return static_cast<int>(m_pending.size()); }

private:
    struct Pending {
        qint64 due;
        std::function<void()> action;
    };
    qint64 m_now = 0;
    QMap<Handle, Pending> m_pending;
    Handle m_next = 1;
};

} // namespace kobrix
