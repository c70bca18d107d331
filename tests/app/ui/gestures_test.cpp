/*
 * Plays mouse input on table cells, column heads, a bare widget and a swipeable row, and counts
 * the signals or callbacks that follow. Timing is the core of it: a tap may have to wait for a
 * possible double tap, so counts are read both right after the input and once the double click
 * interval is over. Long presses are held for 600 ms, and swipes are judged after their slide has
 * ended. The table and swipe cases are parameterised, each giving an input and its expected
 * outcome.
 */
#include "app/ui/grid_model.h"
#include "app/ui/mouse.h"
#include "ui/fixed_column_table.h"
#include "ui/swipe_to_dismiss.h"
#include "ui/tap_detector.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QSignalSpy>
#include <QTableView>

#include <gtest/gtest.h>

using namespace kobrix;
using namespace kobrix::test;

namespace {

// The input to play; the switch in OnABodyCell turns it into mouse events.
enum class Action { Click, DoubleClick, Hold, Drag };

// An input and the counts it must lead to. tapsAtOnce is read straight after the input, taps after
// the double click interval: a click that waits for a double tap has 0, then 1.
struct GestureCase {
    const char* name;
    Action action;
    // Whether the test connects to cellDoubleTapped. That connection alone decides whether a tap
    // has to wait.
    bool doubleTapHandled;
    int tapsAtOnce;
    int taps;
    int doubleTaps;
    int longPresses;
    bool scrolls;
    int tapsDropped = 0; // waiting taps that became none
};

// GoogleTest finds this by argument lookup and prints the name in place of the raw bytes of the
// struct.
void PrintTo(const GestureCase& c, std::ostream* os)
{
    *os << c.name;
}

// The parameterised cases run under the suite name Cases/TableGestures, so the plain TESTs further
// down can use TableGestures without this fixture.
class TableGestures : public ::testing::TestWithParam<GestureCase> {};

// A table of rows x columns plain cells, shown 600 x 400.
struct ShownTable {
    ShownTable(int rows, int columns) : model(rows, columns)
    {
        table.setModel(&model);
        table.resize(600, 400);
        table.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&table));
    }
    // Declared first so that it outlives the table, which points to it.
    GridModel model;
    FixedColumnTable table;
};

TEST_P(TableGestures, OnABodyCell)
{
    const GestureCase& c = GetParam();
    ShownTable shown(40, 80);
    FixedColumnTable& table = shown.table;

    int taps = 0, doubleTaps = 0, longPresses = 0, dropped = 0;
    QElapsedTimer clock;
    // Stays at -1 until a tap arrives, which would fail the check on the waiting time.
    qint64 tappedAfter = -1;
    QObject::connect(&table, &FixedColumnTable::cellTapped, [&](int row, int column) {
        EXPECT_EQ(row, 2);
        EXPECT_EQ(column, 3);
        ++taps;
        tappedAfter = clock.elapsed();
    });
    QObject::connect(&table, &FixedColumnTable::cellLongPressed, [&] { ++longPresses; });
    QObject::connect(&table, &FixedColumnTable::cellTapDropped, [&] { ++dropped; });
    if (c.doubleTapHandled)
        QObject::connect(&table, &FixedColumnTable::cellDoubleTapped, [&] { ++doubleTaps; });

    QWidget* viewport = table.partFor(3)->viewport();
    const QPoint at = table.cellRect(2, 3).center();
    const QPoint before = table.scrollPosition();
    clock.start();
    switch (c.action) {
    case Action::Click:
        mouse::click(viewport, at);
        break;
    case Action::DoubleClick:
        mouse::doubleClick(viewport, at);
        break;
    case Action::Hold:
        mouse::press(viewport, at);
        // Longer than the 500 ms that make a long press, so the release comes after it has fired.
        QTest::qWait(600);
        mouse::release(viewport, at);
        break;
    case Action::Drag:
        // Ends on the cell after starting 200 right of and 150 below it. The content follows the
        // pointer to the left and up, so the scroll position grows by (200, 150).
        mouse::drag(viewport, at + QPoint(200, 150), at);
        break;
    }
    // Read before the event loop runs again, so a tap that waits on a timer is not counted yet.
    EXPECT_EQ(taps, c.tapsAtOnce);
    // The 80 ms are a margin for timers that fire late.
    QTest::qWait(mouse::doubleClickInterval() + 80);
    EXPECT_EQ(taps, c.taps);
    EXPECT_EQ(doubleTaps, c.doubleTaps);
    EXPECT_EQ(longPresses, c.longPresses);
    EXPECT_EQ(dropped, c.tapsDropped);
    // A tap that waits for a double tap waits the whole interval, never less.
    if (c.doubleTapHandled && c.taps == 1) {
        EXPECT_GE(tappedAfter, mouse::doubleClickInterval());
    }
    if (c.scrolls)
        EXPECT_EQ(table.scrollPosition(), before + QPoint(200, 150));
    else
        EXPECT_EQ(table.scrollPosition(), before);
}

// Where double taps are handled, the first click of a double click is held back and then dropped:
// no tap, one double tap, one drop. Where they are not, both clicks count as taps at once.
INSTANTIATE_TEST_SUITE_P(
    Cases, TableGestures,
    ::testing::Values(GestureCase{"double click: only the double tap", Action::DoubleClick, true, 0, 0, 1, 0, false, 1},
                      GestureCase{"500 ms press: the long press, no tap", Action::Hold, true, 0, 0, 0, 1, false},
                      GestureCase{"click: the tap after the interval", Action::Click, true, 0, 1, 0, 0, false},
                      GestureCase{"click without double tap: at once", Action::Click, false, 1, 1, 0, 0, false},
                      GestureCase{"two clicks without double tap: two taps", Action::DoubleClick, false, 2, 2, 0, 0,
                                  false},
                      GestureCase{"drag: scrolls, fires nothing", Action::Drag, true, 0, 0, 0, 0, true}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(TableGestures, AWaitingTapIsFinalWhenAnotherCellIsPressed)
{
    ShownTable shown(10, 10);
    GridModel& model = shown.model;
    FixedColumnTable& table = shown.table;
    QList<QPoint> taps;
    // Stored as (column, row), so {2, 1} below means row 1, column 2.
    QObject::connect(&table, &FixedColumnTable::cellTapped, [&](int row, int column) { taps << QPoint(column, row); });
    // The empty slot matters: being connected is what makes the table hold taps back.
    QObject::connect(&table, &FixedColumnTable::cellDoubleTapped, [] {});
    // Where the model answers no double tap, its tap does not wait.
    model.gesturesOf = [](int, int column) {
        return column == 0 ? CellTableModel::Gestures(CellTableModel::Tap)
                           : CellTableModel::Tap | CellTableModel::DoubleTap;
    };

    // Column 0 takes taps alone, so this one is reported at once, although the table has a double
    // tap receiver.
    mouse::click(table.partFor(0)->viewport(), table.cellRect(1, 0).center());
    EXPECT_EQ(taps, (QList<QPoint>{{0, 1}}));
    // The tap on row 1, column 2 is held back. Pressing another cell rules out its double tap, so
    // it is reported before the interval ends, while the new tap starts its own wait.
    mouse::click(table.partFor(2)->viewport(), table.cellRect(1, 2).center());
    mouse::click(table.partFor(4)->viewport(), table.cellRect(3, 4).center());
    EXPECT_EQ(taps, (QList<QPoint>{{0, 1}, {2, 1}}));
    QTest::qWait(mouse::doubleClickInterval() + 80);
    EXPECT_EQ(taps, (QList<QPoint>{{0, 1}, {2, 1}, {4, 3}}));
}

TEST(TableGestures, HeaderTapsAndDoubleTaps)
{
    ShownTable shown(10, 10);
    FixedColumnTable& table = shown.table;
    QSignalSpy taps(&table, &FixedColumnTable::headerTapped);
    // The spy is a receiver too, so heads hold their taps back here, and the double click on
    // column 3 must leave no tap behind.
    QSignalSpy doubleTaps(&table, &FixedColumnTable::headerDoubleTapped);
    QSignalSpy cellTaps(&table, &FixedColumnTable::cellTapped);

    mouse::click(table.headerViewportFor(0), table.headerRect(0).center());
    mouse::doubleClick(table.headerViewportFor(3), table.headerRect(3).center());
    QTest::qWait(mouse::doubleClickInterval() + 80);
    ASSERT_EQ(taps.size(), 1);
    EXPECT_EQ(taps.at(0).at(0).toInt(), 0);
    ASSERT_EQ(doubleTaps.size(), 1);
    EXPECT_EQ(doubleTaps.at(0).at(0).toInt(), 3);
    EXPECT_EQ(cellTaps.size(), 0);
}

TEST(TapDetectorLongPress, FiresOnceWithoutATapAndReportsARelaseInPlace)
{
    QWidget target;
    target.resize(80, 80);
    int taps = 0, longPresses = 0, upsInPlace = 0;
    TapDetector detector(&target, [&] { ++taps; });
    detector.setOnLongPress([&] { ++longPresses; });
    detector.setOnLongPressUp([&] { ++upsInPlace; });

    mouse::press(&target, {40, 40});
    QTest::qWait(600);
    // Let go where it was pressed: this is the one release in place that the test expects.
    mouse::release(&target, {40, 40});
    // Held again, then moved away before letting go: no release in place.
    mouse::press(&target, {40, 40});
    QTest::qWait(600);
    // 30 pixels off in both directions, yet still inside the 80 by 80 widget, so the distance
    // counts and not the widget's edge.
    mouse::move(&target, {70, 70});
    mouse::release(&target, {70, 70});
    // A short click is still a tap.
    mouse::click(&target, {40, 40});
    // Both holds fire the long press and neither gives a tap; the single tap is the short click's.
    // It is read without a wait, as the detector was given no double tap callback.
    EXPECT_EQ(longPresses, 2);
    EXPECT_EQ(upsInPlace, 1);
    EXPECT_EQ(taps, 1);
}

// dx is the sideways drag in pixels, negative to the left. The row is 300 wide, so the limit of a
// third lies at 100: 110 dismisses, 90 does not.
struct SwipeCase {
    const char* name;
    int dx;
    bool dismissed;
};

class Swipes : public ::testing::TestWithParam<SwipeCase> {};

TEST_P(Swipes, PastAThirdDismissesShortOfItSpringsBack)
{
    const SwipeCase& c = GetParam();
    QWidget host;
    auto* row = new SwipeToDismiss(new QLabel(QStringLiteral("Geld einsammeln")), Qt::green, QIcon(), &host);
    row->setGeometry(0, 0, 300, 40);
    host.resize(300, 40);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    QSignalSpy dismissed(row, &SwipeToDismiss::dismissed);
    QSignalSpy tapped(row, &SwipeToDismiss::tapped);

    // Drifts down by 2 pixels, as a hand would; the drag must still count as sideways.
    mouse::drag(row, {150, 20}, {150 + c.dx, 22});
    // Leaves the slide time to finish, since the offset is still changing while it runs.
    QTest::qWait(SwipeToDismiss::kSlideMs + 150);
    EXPECT_EQ(dismissed.size(), c.dismissed ? 1 : 0);
    EXPECT_EQ(tapped.size(), 0);
    // A dismissed row rests a full width away on the side it was dragged to, and any other returns
    // to 0.
    EXPECT_EQ(row->offset(), c.dismissed ? (c.dx > 0 ? 300 : -300) : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, Swipes,
                         ::testing::Values(SwipeCase{"right past a third", 110, true},
                                           SwipeCase{"left past a third", -110, true},
                                           SwipeCase{"right short of a third", 90, false},
                                           SwipeCase{"left short of a third", -60, false}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(Swipes, AClickIsATap)
{
    QWidget host;
    auto* row = new SwipeToDismiss(new QLabel(QStringLiteral("Termin")), Qt::green, QIcon(), &host);
    row->setGeometry(0, 0, 300, 40);
    host.show();
    QSignalSpy tapped(row, &SwipeToDismiss::tapped);
    // The click lands on the label, which hands it on to the row.
    mouse::click(row->content(), {20, 20});
    // No wait before this check: the row must report the tap while the click is being handled.
    EXPECT_EQ(tapped.size(), 1);
}

} // namespace
