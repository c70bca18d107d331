/*
 * Exercises the notifier with subscribers that subscribe, unsubscribe, notify, close or throw from
 * inside a delivery. The tests record what their lambdas receive and compare the lists or counters
 * right after notify returns, so delivery, including events emitted on the way, has to be finished
 * by then. The error handler is set through a static function rather than on a notifier, so the
 * test that sets it also resets it.
 */
#include "wisp/box/change_notifier.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace wisp;

BoxEvent ev(int k)
{
    return BoxEvent{k, k * 10, false};
}
std::vector<int> keysOf(const std::vector<BoxEvent>& events)
{
    std::vector<int> out;
    for (const auto& e : events)
        out.push_back(static_cast<int>(e.key.asInt()));
    return out;
}

TEST(ChangeNotifier, SubscribingAndUnsubscribingDuringDeliveryIsSafe)
{
    ChangeNotifier n;
    std::vector<BoxEvent> a, b, c, d;
    // Declared ahead of the lambdas, which capture the ids by reference and read them only during
    // delivery, when subscribe has already assigned them.
    ChangeNotifier::Subscription idA = 0, idC = 0;
    bool addedD = false;
    idA = n.subscribe([&](const BoxEvent& e) {
        a.push_back(e);
        n.unsubscribe(idA); // itself
    });
    n.subscribe([&](const BoxEvent& e) {
        b.push_back(e);
        n.unsubscribe(idC); // one not yet called
        // The flag keeps the second event from adding another subscriber that writes to d.
        if (!addedD) {
            addedD = true;
            n.subscribe([&](const BoxEvent& e2) { d.push_back(e2); });
        }
    });
    idC = n.subscribe([&](const BoxEvent& e) { c.push_back(e); });
    n.notify(ev(1));
    n.notify(ev(2));
    EXPECT_EQ(keysOf(a), (std::vector<int>{1}));
    EXPECT_EQ(keysOf(b), (std::vector<int>{1, 2}));
    EXPECT_TRUE(c.empty());
    EXPECT_EQ(keysOf(d), (std::vector<int>{2})) << "a new subscriber sees only later events";
}

TEST(ChangeNotifier, EventsEmittedByASubscriberKeepTheOrderForEveryone)
{
    ChangeNotifier n;
    std::vector<BoxEvent> a, b;
    n.subscribe([&](const BoxEvent& e) {
        a.push_back(e);
        // A nested notify that delivered at once would give the second subscriber 2 before 1. b
        // can be {1, 2} only if event 2 waits until event 1 has reached both.
        if (e.key == Key(1))
            n.notify(ev(2));
    });
    n.subscribe([&](const BoxEvent& e) { b.push_back(e); });
    n.notify(ev(1));
    EXPECT_EQ(keysOf(a), (std::vector<int>{1, 2}));
    EXPECT_EQ(keysOf(b), (std::vector<int>{1, 2})) << "delivered before notify returns, in emission order";
}

TEST(ChangeNotifier, FrameEventsCarryKeyAndValueOrNullForDeletion)
{
    ChangeNotifier n;
    std::vector<BoxEvent> seen;
    n.subscribe([&](const BoxEvent& e) { seen.push_back(e); });
    n.notify(*makeFrame("k", 5));
    n.notify(*makeDeletionFrame("k"));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], (BoxEvent{"k", 5}));
    // Equality of events leaves the deleted flag out, so the flag needs its own check.
    EXPECT_FALSE(seen[0].deleted);
    EXPECT_TRUE(seen[1].deleted);
    EXPECT_TRUE(seen[1].value.isNull());
}

TEST(ChangeNotifier, CloseEndsTheStreamForEverySubscriber)
{
    ChangeNotifier n;
    int doneA = 0, doneB = 0, doneLate = 0, eventsB = 0;
    auto idA = n.subscribe([](const BoxEvent&) {}, [&] { ++doneA; });
    n.subscribe(
        [&](const BoxEvent&) {
            ++eventsB;
            n.close(); // from inside delivery
            n.notify(ev(9));
        },
        [&] { ++doneB; });
    auto idGone = n.subscribe([](const BoxEvent&) {}, [&] { ADD_FAILURE() << "unsubscribed, no end notice"; });
    n.unsubscribe(idGone);
    n.notify(ev(1));
    EXPECT_EQ(eventsB, 1) << "events after close are dropped";
    EXPECT_EQ(doneA, 1);
    EXPECT_EQ(doneB, 1);
    n.close();
    n.notify(ev(2));
    EXPECT_EQ(doneA, 1);
    EXPECT_EQ(eventsB, 1);
    // Subscribing to a closed notifier yields the id 0, and the end callback has already run when
    // subscribe returns.
    EXPECT_EQ(n.subscribe([](const BoxEvent&) {}, [&] { ++doneLate; }), 0u);
    EXPECT_EQ(doneLate, 1);
    n.unsubscribe(idA); // harmless after close
}

TEST(ChangeNotifier, FailingSubscriberReachesTheHandlerAndOthersStillHearTheEvent)
{
    std::vector<std::string> errors;
    ChangeNotifier::setListenerErrorHandler([&](std::exception_ptr p) {
        try {
            std::rethrow_exception(p);
        } catch (const std::exception& e) {
            errors.push_back(e.what());
        }
    });
    ChangeNotifier n;
    int heard = 0;
    n.subscribe([](const BoxEvent&) { throw std::runtime_error("boom"); });
    n.subscribe([&](const BoxEvent&) { ++heard; });
    n.notify(ev(1));
    n.notify(ev(2));
    // The handler holds a reference to the local errors vector, so it has to be replaced before
    // the test returns.
    ChangeNotifier::setListenerErrorHandler({});
    EXPECT_EQ(errors, (std::vector<std::string>{"boom", "boom"}));
    EXPECT_EQ(heard, 2);
}

} // namespace
