/*
 * Tests the timetable widget on top of the model: what it draws, and what taps, long presses and a
 * minute refresh lead to. The first fixture builds the widget over a store of its own; its tests
 * emit the table's signals directly, and queued answers operate the slot dialog. The second works
 * on the boxes of a prepared school year and counts the classes opened, and the last sends mouse
 * events to the table. Each test sets the clock before the widget is built, since today and the
 * running row depend on it.
 */
#include "app/support/class_tap_fixture.h"
#include "app/support/stundenplan_fixture.h"
#include "app/support/year_fixture.h"
#include "app/ui/mouse.h"
#include "models/folders/folder_paths.h"
#include "models/restartable_timer.h"
#include "platform/app_clock.h"
#include "screens/stundenplan/edit_stundenplan.h"
#include "screens/stundenplan/stundenplan_widget.h"
#include "ui/fixed_column_table.h"
#include "ui/form_text_field.h"
#include "ui/shell/dialog_runner.h"

#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace kobrix;

namespace {

QString str(const char* text)
{
    return QString::fromUtf8(text);
}

class StundenplanWidgetTest : public ::testing::Test {
protected:
    ~StundenplanWidgetTest() override { DialogRunner::clearAnswers(); }

    StundenplanWidget& widget()
    {
        // Built on first use, so that a test can set the clock and fill the store beforehand. A
        // call of cellText counts as use too.
        if (!m_widget) {
            m_widget = std::make_unique<StundenplanWidget>(restartableTimer(5), nullptr, s.store);
            m_widget->resize(900, 520);
            m_widget->show();
            m_widget->refresh();
        }
        return *m_widget;
    }

    QString cellText(int row, int column) { return widget().table()->model()->index(row, column).data().toString(); }

    // Declared before m_widget and so destroyed after it, because the widget works on this store.
    StundenplanStore s;
    std::unique_ptr<StundenplanWidget> m_widget;
};

} // namespace

TEST_F(StundenplanWidgetTest, WritesItsOptionsAndShowsOnlyTheHeaderWithoutASchedule)
{
    ScopedAppClock clock(QDateTime(QDate(2024, 11, 13), QTime(9, 0)));
    // Building the widget is what writes the defaults that are read below.
    widget();
    EXPECT_FALSE(s.settings.get("raumeZeigen").asBool());
    EXPECT_FALSE(s.settings.get("zeitZeigen").asBool());
    EXPECT_TRUE(s.settings.get("stundenplanFarbe").asBool());
    EXPECT_TRUE(s.settings.get("pauseZeigen").isNull());
    EXPECT_EQ(widget().table()->model()->rowCount(), 0);
    // Section 0 is the first column, so section 3 is Wednesday. The header has its texts even
    // without a single row.
    EXPECT_EQ(widget().table()->model()->headerData(3, Qt::Horizontal).toString(), str("Mittwoch"));
    EXPECT_GT(widget().table()->model()->headerHeight(), 0);
}

TEST_F(StundenplanWidgetTest, DoubleTapOpensTheSlotDialogAndTheGridRedraws)
{
    ScopedAppClock clock(QDateTime(QDate(2024, 11, 15), QTime(10, 40)));
    s.addDay();
    const auto k9c = s.addKlasse("9c", "Physik", "#ff3f51b5");
    s.putSlot(101, k9c->klassenID, "", "9c Physik", "N2");
    s.putSlot(202, std::nullopt, "Aufsicht", "Aufsicht Hof", "H1");
    s.putSlot(303, std::nullopt, "", "Konferenz");
    EXPECT_EQ(cellText(1, 1), str("9c Physik"));
    EXPECT_EQ(cellText(2, 0), str("P"));
    EXPECT_EQ(cellText(2, 2), str("Aufsicht Hof"));

    // Queued before the signal is emitted, because the dialog opens and closes inside the emit.
    // That is why no answer is pending right after it.
    DialogRunner::setNextAnswer([](QDialog& dialog) {
        auto* content = static_cast<EditStundenplanDialog&>(dialog).content();
        // 9c is the only class and so has tile 0.
        content->tapTile(0);
        content->save();
        return dialog.result();
    });
    emit widget().table()->cellDoubleTapped(4, 5);
    EXPECT_EQ(DialogRunner::pendingAnswers(), 0);
    ASSERT_NE(s.plan.get(504), nullptr);
    // The test does not call refresh here, so the widget has to redraw by itself once the dialog
    // is done.
    EXPECT_EQ(cellText(4, 5), str("9c Physik"));

    // A long press does the same; the back arrow keeps the slot empty.
    DialogRunner::setNextAnswer([](QDialog&) { return int(QDialog::Rejected); });
    emit widget().table()->cellLongPressed(6, 3);
    // The key itself must be missing; saving an empty slot would leave 306 behind with a null
    // value.
    EXPECT_FALSE(s.plan.containsKey(306));
    // The first column opens nothing.
    emit widget().table()->cellDoubleTapped(6, 0);
    EXPECT_EQ(DialogRunner::pendingAnswers(), 0);
    shoot(widget(), "stundenplan_widget");
}

TEST_F(StundenplanWidgetTest, MinuteRefreshKeepsTheScrollPosition)
{
    // Three sets of rows make the table higher than the 300 pixels it gets below, so there is
    // something to scroll.
    for (int i = 0; i < 3; ++i)
        s.addDay();
    QDateTime now(QDate(2024, 11, 13), QTime(8, 10));
    // The clock asks the lambda for the time, so changing now later moves it without a new clock.
    ScopedAppClock clock([&] { return now; });
    widget().resize(600, 300);
    widget().table()->setScrollPosition(QPoint(0, 120));
    const QPoint before = widget().table()->scrollPosition();
    // A position of 0 would also survive a refresh that jumps to the top, so the test stops here
    // if nothing was scrolled.
    ASSERT_GT(before.y(), 0);
    EXPECT_EQ(widget().plan().runningRow(), 0);
    // 8:10 plus 40 minutes is 8:50, which lies in lesson 2, so the next refresh has a real change
    // to show.
    now = now.addSecs(60 * 40);
    widget().refresh();
    EXPECT_EQ(widget().plan().runningRow(), 1);
    EXPECT_EQ(widget().table()->scrollPosition(), before);
}

namespace {

class StundenplanTapTest : public kobrix::test::YearFixture {};

} // namespace

TEST_F(StundenplanTapTest, ATapOnALinkedSlotOpensItsClassAndNothingElseDoes)
{
    ScopedAppClock clock(QDateTime(QDate(2024, 11, 12), QTime(9, 0)));
    // A free entry, and a slot of a class that is gone.
    auto plan = wisp::Wisp().box<StundenplanData>("stundenplanbox");
    auto frei = std::make_shared<StundenplanData>();
    frei->inhalt = str("Konferenz");
    // 303 is row 3 on Wednesday and 403 the same row on Thursday. Both are stored before the grid
    // is built.
    plan.put(303, frei);
    auto weg = std::make_shared<StundenplanData>();
    weg->klassenID = str("8a§Chemie_1");
    weg->inhalt = str("8a Chemie");
    plan.put(403, weg);

    StundenplanWidget grid(timer);
    grid.resize(900, 400);
    grid.show();
    // Tuesday's duty (202), the free entry, the deleted class, an empty cell: nothing.
    for (const auto& [row, day] : {std::pair{2, 2}, {3, 3}, {3, 4}, {0, 5}})
        emit grid.table()->cellTapped(row, day);
    // The four taps are counted together, so a single opened class would fail here.
    EXPECT_EQ(classHubs, 0);

    // Monday's second row is 7b Deutsch.
    emit grid.table()->cellTapped(1, 1);
    EXPECT_EQ(classHubs, 1);
    // The tap also leaves the class's klassenID in this settings box, which shows that the right
    // class was opened and not just some class.
    const wisp::Value id = wisp::Wisp().box("settingsboxKlasse").get("klassenID");
    ASSERT_TRUE(id.isString());
    EXPECT_EQ(QString::fromStdString(id.asString()), *classes[1]->klassenID);
}

namespace {

class LessonTapTest : public kobrix::test::ClassTapFixture {};

} // namespace

TEST_F(LessonTapTest, ADoubleClickOnALessonOpensTheSlotDialogAndLeavesNoTraceAClickOpensItsClass)
{
    ScopedAppClock clock(QDateTime(QDate(2024, 11, 12), QTime(9, 0)));
    auto* grid = new StundenplanWidget(timer);
    grid->setMinimumSize(900, 400);
    showPage(grid);
    // Monday's second row is 7b Deutsch.
    QWidget* viewport = grid->table()->partFor(1)->viewport();
    const QPoint at = grid->table()->cellRect(1, 1).center();

    // A double click begins with an ordinary press and release, so the first click must not open
    // the class at once. This runs before the single click, which does open it.
    expectDoubleClickLeavesNoTrace(
        viewport, at, [](QDialog& dialog) { return qobject_cast<EditStundenplanDialog*>(&dialog) != nullptr; });
    expectClickOpensClass(viewport, at, *classes[1]);
}
