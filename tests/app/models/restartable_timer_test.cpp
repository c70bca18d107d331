/*
 * Drives a restartable timer with a fake clock, so that very long durations elapse at once and
 * deadlines can be checked to the millisecond. Durations are given in minutes, while the clock
 * advances in milliseconds. The last test uses the real Qt backend and therefore has to wait for
 * the event loop.
 */
#include "models/restartable_timer.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace kobrix;

namespace {
constexpr qint64 kMinute = 60 * 1000;
constexpr qint64 kDay = 24 * 60 * kMinute;
} // namespace

TEST(RestartableTimer, LockOffDurationOutlastsQTimerAndFiresAtItsDeadline)
{
    FakeTimerBackend clock;
    RestartableTimer timer(100000010, clock);
    int fired = 0;
    timer.setExpiryHandler([&] { ++fired; });

    // 30 days are 2592000000 ms, more than a 32-bit int can hold, so a wait cut off at the int
    // limit would already have ended here.
    clock.advance(30 * kDay);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(timer.isArmed());

    const qint64 total = 100000010LL * kMinute;
    // Stops one millisecond short of the deadline, so the next step pins the exact moment of
    // firing.
    clock.advance(total - 30 * kDay - 1);
    EXPECT_EQ(fired, 0);
    clock.advance(1);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(timer.isArmed());

    // Fired stays fired: it does not re-arm itself.
    clock.advance(total * 2);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(clock.pendingCount(), 0);
}

TEST(RestartableTimer, RestartArmsTheFullDurationAgain)
{
    FakeTimerBackend clock;
    RestartableTimer timer(10, clock);
    int fired = 0;
    timer.setExpiryHandler([&] { ++fired; });

    clock.advance(9 * kMinute);
    timer.restart();
    // 18 minutes have passed since construction but only 9 since the restart, so the first
    // deadline must have been dropped.
    clock.advance(9 * kMinute);
    EXPECT_EQ(fired, 0);
    clock.advance(kMinute);
    EXPECT_EQ(fired, 1);

    timer.restart();
    EXPECT_EQ(clock.pendingCount(), 1); // the old arming left nothing behind
    clock.advance(10 * kMinute);
    EXPECT_EQ(fired, 2);
}

TEST(RestartableTimer, SecondConstructionReturnsTheFirstTimer)
{
    FakeTimerBackend clock;
    testing_hooks::resetRestartableTimer(&clock);
    RestartableTimer& first = restartableTimer(5);
    RestartableTimer& second = restartableTimer(30);
    EXPECT_EQ(&first, &second);
    // The duration of the second call is ignored: 5 minutes stay in force, not 30.
    EXPECT_EQ(second.durationMs(), 5 * kMinute);
    testing_hooks::resetRestartableTimer(nullptr);
}

TEST(RestartableTimer, QtBackendRunsAndCancels)
{
    QtTimerBackend backend;
    bool ran = false;
    bool cancelledRan = false;
    // Due before the other callback, so once that one has run, this one would have run too if
    // cancelling had failed.
    const auto cancelled = backend.schedule(10, [&] { cancelledRan = true; });
    backend.schedule(20, [&] { ran = true; });
    backend.cancel(cancelled);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ran; }, 2000));
    EXPECT_FALSE(cancelledRan);
    EXPECT_THROW(backend.schedule(TimerBackend::maxDelayMs() + 1, [] {}), std::out_of_range);
}
