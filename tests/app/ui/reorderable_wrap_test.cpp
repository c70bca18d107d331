/*
 * Drives a wrap of three tiles with synthetic mouse events and checks which of its signals comes
 * out: a reorder, a release in place or a tap. The fixture shows the wrap, centreOf() turns a tile
 * index into a screen point and sendAt() delivers each event there. A drag here is a press, a wait
 * of 600 ms, moves and a release, in that order. The last test checks on a window of its own how a
 * toast closes.
 */
#include "app/ui/mouse.h"
#include "ui/reorderable_wrap.h"
#include "ui/toast.h"

#include <QLabel>
#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace kobrix;
using namespace kobrix::test;

namespace {

// The mouse at a point of the screen, sent to the widget that holds it
// (the pressed tile keeps the mouse while it moves).
void sendAt(QWidget* w, QEvent::Type type, QPoint global)
{
    // The point is mapped anew for each event because the tile may have moved since the last one.
    // A release reports no held button, as Qt leaves the button just let go out of the pressed
    // state.
    mouse::send(w, type, w->mapFromGlobal(global), type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton);
}

class ReorderableWrapTest : public ::testing::Test {
protected:
    ReorderableWrapTest()
    {
        std::vector<QWidget*> tiles;
        for (const char* name : {"5a", "6b", "7c"}) {
            auto* tile = new QLabel(QString::fromLatin1(name));
            tile->setFixedSize(60, 40);
            tile->setAlignment(Qt::AlignCenter);
            tiles.push_back(tile);
        }
        wrap.setTiles(tiles);
        wrap.resize(400, 100);
        wrap.show();
        // Screen points and tile positions are read from the live layout, so the window must be up
        // before a test asks for them.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&wrap));
    }

    // Gives the middle of the tile as it lies now. Take it before a drag starts, since the tiles
    // shift while one is held.
    QPoint centreOf(int index) const
    {
        QWidget* tile = wrap.tiles()[std::size_t(index)];
        return tile->mapToGlobal(tile->rect().center());
    }
    QStringList names() const
    {
        QStringList out;
        for (QWidget* tile : wrap.tiles())
            out << static_cast<QLabel*>(tile)->text();
        return out;
    }

    ReorderableWrap wrap;
};

TEST_F(ReorderableWrapTest, TileThreeDroppedBeforeTileOneReportsTwoToZero)
{
    QSignalSpy reordered(&wrap, &ReorderableWrap::reordered);
    QSignalSpy inPlace(&wrap, &ReorderableWrap::releasedInPlace);
    QSignalSpy taps(&wrap, &ReorderableWrap::tileTapped);
    QWidget* third = wrap.tiles()[2];
    const QPoint start = centreOf(2);
    const QPoint target = centreOf(0);
    const int firstLeft = wrap.tiles()[0]->x();

    sendAt(third, QEvent::MouseButtonPress, start);
    QTest::qWait(600);
    // The hold alone starts the drag: the index is set before the first move.
    EXPECT_EQ(wrap.draggedIndex(), 2);
    // Multiplying before dividing makes step 6 land exactly on the target, whatever the rounding
    // of the steps between.
    for (int i = 1; i <= 6; ++i)
        sendAt(third, QEvent::MouseMove, start + (target - start) * i / 6);
    EXPECT_EQ(wrap.dropIndex(), 0);
    // The others make room.
    QTest::qWait(ReorderableWrap::kMoveMs + 80);
    // tiles() still has its old order during the drag, so index 0 is the tile that slid right to
    // free the first place.
    EXPECT_GT(wrap.tiles()[0]->x(), firstLeft);
    sendAt(third, QEvent::MouseButtonRelease, target);

    ASSERT_EQ(reordered.size(), 1);
    EXPECT_EQ(reordered.at(0).at(0).toInt(), 2);
    EXPECT_EQ(reordered.at(0).at(1).toInt(), 0);
    EXPECT_EQ(inPlace.size(), 0);
    EXPECT_EQ(taps.size(), 0);
    EXPECT_EQ(names(), (QStringList{QStringLiteral("7c"), QStringLiteral("5a"), QStringLiteral("6b")}));
    EXPECT_EQ(wrap.draggedIndex(), -1);
}

TEST_F(ReorderableWrapTest, AReleaseInPlaceIsNoReorder)
{
    QSignalSpy reordered(&wrap, &ReorderableWrap::reordered);
    QSignalSpy inPlace(&wrap, &ReorderableWrap::releasedInPlace);
    QWidget* second = wrap.tiles()[1];
    const QPoint at = centreOf(1);
    sendAt(second, QEvent::MouseButtonPress, at);
    QTest::qWait(600);
    // A shift of 8 by 3 pixels stays well inside the 60 by 40 tile, so the drop place is still
    // index 1.
    sendAt(second, QEvent::MouseMove, at + QPoint(8, 3));
    sendAt(second, QEvent::MouseButtonRelease, at + QPoint(8, 3));
    EXPECT_EQ(reordered.size(), 0);
    ASSERT_EQ(inPlace.size(), 1);
    EXPECT_EQ(inPlace.at(0).at(0).toInt(), 1);
    EXPECT_EQ(names(), (QStringList{QStringLiteral("5a"), QStringLiteral("6b"), QStringLiteral("7c")}));
}

TEST_F(ReorderableWrapTest, AClickIsATapOfItsTile)
{
    QSignalSpy taps(&wrap, &ReorderableWrap::tileTapped);
    // With no hold between press and release the same tile reports a tap instead of a drag.
    mouse::click(wrap.tiles()[1], {10, 10});
    ASSERT_EQ(taps.size(), 1);
    EXPECT_EQ(taps.at(0).at(0).toInt(), 1);
}

TEST(ToastTest, ClosesAfterItsTimeAndEarlyOnAClick)
{
    QWidget window;
    window.resize(600, 400);
    window.show();
    // The last argument counts seconds: with 1 the toast is still visible after 700 ms and gone
    // within the next 1500 ms. QPointer turns null when the toast is deleted, which is how the
    // test sees it close.
    QPointer<Toast> toast = showToast(&window, QStringLiteral("Diese Klasse ist bereits vorhanden!"), Qt::red, 1);
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->geometry(), window.rect());
    EXPECT_EQ(toast->findChild<QLabel*>(QStringLiteral("toastText"))->textFormat(), Qt::PlainText);
    QTest::qWait(700);
    EXPECT_TRUE(toast && toast->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!toast, 1500);

    QPointer<Toast> clicked = showToast(&window, QStringLiteral("<b>x</b>"), Qt::red, 4);
    // Four seconds of showing time against a limit of 500 ms proves that the click closed it, not
    // the timer.
    mouse::click(clicked, {5, 5});
    QTRY_VERIFY_WITH_TIMEOUT(!clicked, 500);
    EXPECT_EQ(showToast(nullptr, QStringLiteral("x"), Qt::red), nullptr);
}

} // namespace
