/*
 * Checks that a watch over several store boxes turns their writes into at most one changed() per
 * turn of the event loop. Each test writes to boxes, lets nextTurn() deliver the queued signal and
 * then compares counts. The later tests close and reopen boxes: the watch must find them again by
 * name, and its ignored keys must survive that.
 */
#include "ui/shell/box_watch.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using kobrix::BoxWatch;
using wisp::Value;

namespace {

// Three passes also reach work that a handler queues while an earlier pass runs.
void nextTurn()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

class BoxWatchTest : public ::testing::Test {
protected:
    BoxWatchTest() { store.init(dir.path().toStdString()); }

    // The folder is declared before the store, so it is destroyed after it and the store never
    // outlives its files.
    QTemporaryDir dir;
    wisp::WispImpl store;
};

} // namespace

TEST_F(BoxWatchTest, WritesToSeveralBoxesInOneTurnGiveOneChanged)
{
    auto a = store.openBox("a");
    auto b = store.openBox("b");
    auto other = store.openBox("other");
    BoxWatch watch(nullptr, store);
    watch.watch(a);
    watch.watch(b);
    watch.watch(a); // once only
    EXPECT_EQ(watch.size(), 2);
    QSignalSpy changed(&watch, &BoxWatch::changed);

    a.put(1, "x");
    b.put(1, "y");
    a.deleteKey(1);
    EXPECT_EQ(changed.count(), 0); // never during the write
    nextTurn();
    EXPECT_EQ(changed.count(), 1);

    other.put(1, "z"); // not watched
    nextTurn();
    EXPECT_EQ(changed.count(), 1);

    b.put(2, "y");
    nextTurn();
    EXPECT_EQ(changed.count(), 2);
}

// Deleting the watch must drop the signal already queued and also end its listening, so neither
// the first write nor the later write and close may reach the lambda.
TEST_F(BoxWatchTest, NothingComesAfterTheWatchIsGone)
{
    auto a = store.openBox("a");
    int calls = 0;
    QObject receiver;
    auto* watch = new BoxWatch(nullptr, store);
    watch->watch(a);
    QObject::connect(watch, &BoxWatch::changed, &receiver, [&calls] { ++calls; });
    a.put(1, "x"); // changed() queued
    delete watch;
    nextTurn();
    a.put(2, "y");
    a.close();
    nextTurn();
    EXPECT_EQ(calls, 0);
}

TEST_F(BoxWatchTest, BoxClosedAndOpenedAgainByNameIsWatchedAgain)
{
    auto old = store.openBox("pupilbox");
    BoxWatch watch(nullptr, store);
    watch.watch(old);
    // A name may be watched before any box of that name is open; it stays unbound until one
    // appears.
    watch.watch(std::string("notyet"));
    EXPECT_FALSE(watch.isBound("notyet"));
    QSignalSpy changed(&watch, &BoxWatch::changed);

    // Closed and opened again within one call, as a folder move does.
    old.close();
    auto reopened = store.openBox("pupilbox");
    // Binding to the new box waits for the event loop, so straight after the reopening the name is
    // still unbound.
    EXPECT_FALSE(watch.isBound("pupilbox"));
    nextTurn();
    EXPECT_EQ(watch.current("pupilbox"), reopened.impl());
    EXPECT_EQ(changed.count(), 1); // the content may differ

    reopened.put(1, "new");
    nextTurn();
    EXPECT_EQ(changed.count(), 2);

    // Closed for longer: found once a box of the name is open again.
    reopened.close();
    nextTurn();
    EXPECT_FALSE(watch.isBound("pupilbox"));
    // Opened with other capitals on purpose: box names match without regard to case.
    auto later = store.openBox("PupilBox");
    auto notyet = store.openBox("notyet");
    // Polled for up to two seconds, because a box that stayed closed for a whole turn need not be
    // found in the very next one.
    EXPECT_TRUE(QTest::qWaitFor([&] { return watch.isBound("pupilbox") && watch.isBound("notyet"); }, 2000));
    EXPECT_EQ(watch.box<Value>("pupilbox"), later);
    // Binding gives changed() too, so the count is taken only after both names are bound. The two
    // writes below then add exactly one.
    const int before = changed.count();
    notyet.put(1, 1);
    later.put(1, 1);
    nextTurn();
    EXPECT_EQ(changed.count(), before + 1);
}

TEST_F(BoxWatchTest, WritesUnderIgnoredKeysGiveNoChangedAlsoAfterTheBoxIsOpenedAgain)
{
    auto settings = store.openBox("settings");
    BoxWatch watch(nullptr, store);
    watch.watch(settings);
    // The box name is given in other capitals here and still applies to "settings".
    watch.ignoreKeys("Settings", {"pieceWidth", "pieceHeight"});
    QSignalSpy changed(&watch, &BoxWatch::changed);

    settings.put("pieceWidth", 80.0);
    settings.deleteKey("pieceHeight");
    nextTurn();
    EXPECT_EQ(changed.count(), 0);

    settings.put("pieceWidth", 90.0);
    settings.put("faktor", 1.2); // counts, in the same turn as an ignored one
    nextTurn();
    EXPECT_EQ(changed.count(), 1);

    settings.close();
    auto reopened = store.openBox("settings");
    nextTurn();
    // The ignored keys were set for the box before it closed; this makes sure the new box is bound
    // before they are tried on it.
    ASSERT_EQ(watch.current("settings"), reopened.impl());
    const int before = changed.count();
    reopened.put("pieceHeight", 50.0);
    nextTurn();
    EXPECT_EQ(changed.count(), before);
    reopened.put(1, "x");
    nextTurn();
    EXPECT_EQ(changed.count(), before + 1);
}
