/*
 * Checks a view that rebuilds its child widget from a store box whenever that box changes. The
 * builder from countingBuilder() runs once for an open box and then at most once per turn, however
 * many writes came before. Given a closed box, the view shows a busy indicator, opens the box
 * again by name through the store and only then calls the builder.
 */
#include "ui/shell/wisp_listener.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using kobrix::WispListener;
using wisp::Box;
using wisp::Value;

namespace {

// Several passes are needed as one queued step, such as a reopening, may queue the next.
void nextTurn()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

class WispListenerTest : public ::testing::Test {
protected:
    WispListenerTest() { store.init(dir.path().toStdString()); }

    // A builder that counts its runs, remembers the box it got and updates
    // one label in place.
    WispListener<Value>::Builder countingBuilder(int& runs, Box<Value>* seen = nullptr)
    {
        // The lambda keeps a reference to the counter and the plain pointer, so both must outlive
        // the view that holds the builder.
        return [&runs, seen](const Box<Value>& box, QWidget* current) -> QWidget* {
            ++runs;
            if (seen)
                *seen = box;
            // No widget is passed on the first run, so a label is made; later runs get that same
            // label back, which makes the cast valid.
            auto* label = current ? static_cast<QLabel*>(current) : new QLabel;
            label->setText(QString::number(box.length()));
            return label;
        };
    }

    QTemporaryDir dir;
    wisp::WispImpl store;
};

} // namespace

TEST_F(WispListenerTest, RefreshesOncePerTurnAfterChangesOfItsOwnBox)
{
    auto a = store.openBox("a");
    auto b = store.openBox("b");
    int first = 0, second = 0;
    WispListener<Value> one(a, countingBuilder(first), nullptr, store);
    WispListener<Value> two(a, countingBuilder(second), nullptr, store);
    ASSERT_EQ(first, 1);
    QWidget* child = one.findChild<QLabel*>();

    a.put(1, "x");
    a.put(2, "y");
    a.deleteKey(1);
    EXPECT_EQ(first, 1); // never during the write
    nextTurn();
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(one.findChild<QLabel*>(), child); // updated in place
    // Two puts and one delete leave one entry. The text also shows that the single refresh saw the
    // final state.
    EXPECT_EQ(static_cast<QLabel*>(child)->text(), QStringLiteral("1"));

    b.put(1, "z");
    nextTurn();
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 2);
}

TEST_F(WispListenerTest, NothingReachesAViewAfterItIsDestroyed)
{
    auto a = store.openBox("a");
    int runs = 0;
    auto* view = new WispListener<Value>(a, countingBuilder(runs), nullptr, store);
    a.put(1, "x"); // refresh queued
    delete view;
    nextTurn();
    a.put(2, "y");
    nextTurn();
    // The one run is that of the constructor; the refresh queued by the first write went with the
    // view.
    EXPECT_EQ(runs, 1);
}

TEST_F(WispListenerTest, ClosedBoxIsReopenedByNameWhileABusyIndicatorShows)
{
    auto old = store.openBox("pupilbox");
    old.put(1, "kept");
    old.close();

    int runs = 0;
    Box<Value> seen;
    WispListener<Value> view(old, countingBuilder(runs, &seen), nullptr, store);
    auto* busy = view.findChild<QProgressBar*>(QStringLiteral("wispListenerBusy"));
    ASSERT_NE(busy, nullptr);
    // The builder must not see a closed box, so nothing has run yet.
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(view.isBoxReady());

    nextTurn();
    ASSERT_EQ(runs, 1);
    EXPECT_TRUE(seen.isOpen());
    // The handle given to the view stays closed; the builder gets the box now open under that
    // name, with the entry written before the close.
    EXPECT_EQ(seen, store.box("pupilbox"));
    EXPECT_EQ(seen.get(1), Value("kept"));
    EXPECT_EQ(view.findChild<QProgressBar*>(), nullptr);

    store.box("pupilbox").put(2, "new");
    nextTurn();
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(seen.isOpen());
}

// Here the name is already open again when the view is made, so the view must join that box. A
// write through the other handle then causes the second run.
TEST_F(WispListenerTest, ClosedBoxWhoseNameIsOpenAgainUsesTheOpenBox)
{
    auto old = store.openBox("a");
    old.close();
    auto current = store.openBox("a");
    int runs = 0;
    Box<Value> seen;
    WispListener<Value> view(old, countingBuilder(runs, &seen), nullptr, store);
    nextTurn();
    EXPECT_EQ(seen, current);
    current.put(1, 1);
    nextTurn();
    EXPECT_EQ(runs, 2);
}

TEST_F(WispListenerTest, FailedReopeningKeepsTheIndicator)
{
    auto old = store.openBox("a");
    old.close();
    // This store never had init(), so it has no folder and cannot open the box.
    wisp::WispImpl noFolder;
    int runs = 0;
    WispListener<Value> view(old, countingBuilder(runs), nullptr, noFolder);
    nextTurn();
    EXPECT_EQ(runs, 0);
    EXPECT_NE(view.findChild<QProgressBar*>(QStringLiteral("wispListenerBusy")), nullptr);
}
