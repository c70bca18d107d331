/*
 * Drives the grades screen over real boxes and settings and checks what its model shows, what it
 * writes and which dialog or hook a tap leads to. A change goes into a box or setting, the event
 * loop runs, and the screen rebuilds its model, so a test that writes after creating the screen
 * pumps events before it reads. Modal dialogs get their answers queued beforehand through
 * DialogRunner, and calls that leave the screen are caught by functions put into hubHooks(). Both
 * are shared by the whole process and are therefore emptied after each test.
 */
#include "app/support/noten_fixture.h"
#include "app/support/screen_test_helpers.h"
#include "app/ui/mouse.h"
#include "models/restartable_timer.h"
#include "platform/app_clock.h"
#include "platform/timer_backend.h"
#include "screens/klasse/hub_hooks.h"
#include "screens/lnw/note_eintragen.h"
#include "screens/noten/noten_screen.h"
#include "styles/noten_colors.h"
#include "ui/fixed_column_table.h"
#include "ui/list_wheel.h"
#include "ui/shell/dialog_runner.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

namespace kobrix {
namespace {

using noten::Spalte;

class NotenScreenTest : public test::NotenFixture {
protected:
    // Runs before the base fixture takes its data down. A queued answer or a hook left behind
    // would reach the next test, and the hooks here capture locals of the finished test by
    // reference.
    void TearDown() override
    {
        DialogRunner::clearAnswers();
        hubHooks() = HubHooks();
        test::NotenFixture::TearDown();
    }

    // Returns a screen that has settled: the fixed size makes the layout repeatable, and the event
    // pass lets work queued during construction finish before a test reads the model.
    std::unique_ptr<NotenScreen> screen()
    {
        auto s = std::make_unique<NotenScreen>(timer);
        s->resize(1280, 700);
        QApplication::processEvents();
        return s;
    }
    // Finds the table column of kind art and number n, counted from 0, in half-year h, or -1 if it
    // is not shown. The type check skips the fixed columns. For oral grades the kind is the
    // category plus one, so category 2 is found under kind 3.
    static int spalte(NotenScreen& s, int h, int art, int n)
    {
        const auto& spalten = s.model().tabelle().spalten;
        for (std::size_t i = 0; i < spalten.size(); ++i)
            if (spalten[i].typ == Spalte::Gruppe && spalten[i].halbjahr == h && spalten[i].art == art &&
                spalten[i].n == n)
                return int(i);
        return -1;
    }

    // The timer is built on the backend, so the backend has to stay declared first; members are
    // destroyed in reverse order.
    FakeTimerBackend backend;
    RestartableTimer timer{5, backend};
};

TEST_F(NotenScreenTest, StartWritesDefaultsAndTheFirstBuildTheCounts)
{
    // Set before the start so that the check below can see the start clear it.
    write(settings(), BoolKey{"tempAb1", false}, true);
    addPupil(1, QStringLiteral("Adler"), QStringLiteral("Mia"));
    muendlich(1, tag(2024, 10, 1), 2, 3);
    auto s = screen();
    const auto& st = settings();
    // Each fallback here differs from the expected value, so a key that was never written fails
    // the check instead of passing by its default.
    EXPECT_EQ(read(st, BoolKey{"notenMenu", false}), true);
    EXPECT_EQ(read(st, DoubleKey{"notenFontSize", 0}), 35.0);
    EXPECT_EQ(read(st, BoolKey{"mdlDatumZeigen", true}), false);
    EXPECT_EQ(read(st, BoolKey{"tempAb1", true}), false);
    EXPECT_EQ(read(st, klassekeys::kStartHj2)->micros(), tag(2025, 2, 3).micros());
    EXPECT_EQ(read(st, DateTimeKey{"LastNotenEintragDatum"})->micros(), tag(2024, 9, 9).micros());
    EXPECT_EQ(s->markingDate(), QDate(2024, 9, 9));
    // The start's default of two "UB" columns gives way to the real counts.
    EXPECT_EQ(settingInt(st, "anzahlUB_hj1", -1), 0);
    // The fallback -1 tells a missing count from a stored zero. The 1 comes from the single
    // category 3 grade added above.
    EXPECT_EQ(settingInt(st, "anzahlAb_hj1", -1), 1);
    // The writes rebuild once more; that build writes nothing.
    const int builds = s->buildCount();
    // The second pass gives work scheduled by the first its turn. A screen that reacted to its own
    // writes without end would raise the build count here.
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(s->buildCount(), builds);
}

TEST_F(NotenScreenTest, AddedAndDeletedPupilsShowAtOnce)
{
    addPupil(1, QStringLiteral("Adler"), QStringLiteral("Mia"));
    auto s = screen();
    ASSERT_EQ(s->model().rowCount(), 1);
    // Written straight to the box, with nothing but the event loop in between: the screen has to
    // notice the change by itself.
    addPupil(2, QStringLiteral("Berg"), QStringLiteral("Tom"));
    QApplication::processEvents();
    EXPECT_EQ(s->model().rowCount(), 2);
    pupils().deleteKey(std::int64_t(1));
    QApplication::processEvents();
    ASSERT_EQ(s->model().rowCount(), 1);
    // Column 1 holds the name. The remaining pupil has moved up from row 1 to row 0.
    EXPECT_EQ(s->model().text(0, 1), QStringLiteral("Berg"));
}

TEST_F(NotenScreenTest, HoverNamesTheCellByHalfYearKindAndColumn)
{
    addPupil(1, QStringLiteral("Adler"), QStringLiteral("Mia"));
    addPupil(2, QStringLiteral("Berg"), QStringLiteral("Tom"));
    // Ten grades give the group the column numbers 0 to 9, so number 9 exists. The March grade
    // adds a column of the same kind in the other half-year.
    for (int i = 0; i < 10; ++i)
        muendlich(1, tag(2024, 10, 1 + i), 2, 2);
    muendlich(1, tag(2025, 3, 1), 2, 2);
    auto s = screen();
    const int neunte = spalte(*s, 1, 3, 9);
    const int zweitesHj = spalte(*s, 2, 3, 0);
    ASSERT_GE(neunte, 0);
    ASSERT_GE(zweitesHj, 0);
    TableCell cell;
    s->cellEntered(0, neunte);
    EXPECT_EQ(s->model().selectedRow(), 0);
    // Row 1 is not hovered, yet its cell in the hovered column carries the cell mark.
    s->model().cell(1, neunte, cell);
    EXPECT_EQ(cell.background, notencolors::zellenMarke());
    // One TableCell serves several reads, so it is emptied in between; otherwise a background from
    // the last read could decide the next check.
    cell.reset();
    // Neither row nor column is hovered here. Kind 3 alone must not be enough, since the half-year
    // and the column number differ.
    s->model().cell(1, zweitesHj, cell);
    EXPECT_NE(cell.background, notencolors::zellenMarke());
    cell.reset();
    // In the hovered row but another column, the weaker row mark applies.
    s->model().cell(0, zweitesHj, cell);
    EXPECT_EQ(cell.background, notencolors::zeilenMarke());
    // Leaving the cell takes both marks away.
    s->cellLeft(0, neunte);
    EXPECT_EQ(s->model().selectedRow(), -1);
    cell.reset();
    s->model().cell(1, neunte, cell);
    EXPECT_NE(cell.background, notencolors::zellenMarke());
}

TEST_F(NotenScreenTest, HoverFollowsThePointerAndTheNumberOpensTheSheetAtTheFirstClick)
{
    addPupil(1, QStringLiteral("Adler"), QStringLiteral("Mia"));
    addPupil(2, QStringLiteral("Berg"), QStringLiteral("Tom"));
    auto s = screen();
    s->show();
    QApplication::processEvents();
    FixedColumnTable* t = s->table();
    const auto at = [t](int row, int column) { return t->cellRect(row, column).center(); };
    // The table consists of a fixed and a scrolling part with separate viewports, so the event has
    // to go to the part that holds the column.
    const auto moveTo = [&](int row, int column) {
        test::mouse::send(t->partFor(column)->viewport(), QEvent::MouseMove, at(row, column), Qt::NoButton);
    };
    const auto leave = [t] {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(t->fixedPart()->viewport(), &event);
    };
    // The number cell of the highlighted row shows an icon, which makes a non-null icon the sign
    // that a click there opens the sheet.
    const auto numberIsInfo = [&s](int row) {
        TableCell cell;
        s->model().cell(row, 0, cell);
        return !cell.icon.isNull();
    };
    QStringList opened;
    // Queues one answer for one dialog and notes the dialog's object name. It has to be called
    // again before each click that should open something.
    const auto answer = [&opened] {
        DialogRunner::setNextAnswer([&opened](QDialog& d) {
            opened << d.objectName();
            return int(QDialog::Rejected);
        });
    };

    // Enter, leave, enter: shown, gone, shown again.
    moveTo(0, 1);
    EXPECT_EQ(s->model().selectedRow(), 0);
    moveTo(1, 1);
    EXPECT_EQ(s->model().selectedRow(), 1);
    leave();
    EXPECT_EQ(s->model().selectedRow(), -1);
    moveTo(1, 2);
    EXPECT_EQ(s->model().selectedRow(), 1);
    // A tap on the name toggles the highlight off; the next cell entered
    // shows it again instead of the inverse.
    test::mouse::click(t->partFor(2)->viewport(), at(1, 2));
    EXPECT_EQ(s->model().selectedRow(), -1);
    moveTo(1, 0);
    EXPECT_EQ(s->model().selectedRow(), 1);
    EXPECT_TRUE(numberIsInfo(1));
    EXPECT_FALSE(numberIsInfo(0));

    // The number opens the sheet at the first click, also after a sheet of
    // another row was open.
    answer();
    test::mouse::click(t->fixedPart()->viewport(), at(1, 0));
    EXPECT_EQ(opened, QStringList{QStringLiteral("schuelerInfoDialog")});
    // The icon moves with the highlight, even though a dialog was open since the last move.
    moveTo(0, 0);
    EXPECT_TRUE(numberIsInfo(0));
    EXPECT_FALSE(numberIsInfo(1));
    answer();
    test::mouse::click(t->fixedPart()->viewport(), at(0, 0));
    EXPECT_EQ(opened.size(), 2);
}

TEST_F(NotenScreenTest, WrittenCellOpensTheWholeClassEntryUnlessPointsWereEntered)
{
    addPupil(1, QStringLiteral("Adler"), QStringLiteral("Mia"));
    addPupil(2, QStringLiteral("Berg"), QStringLiteral("Tom"));
    const auto ex = lnw(QStringLiteral("ex"), tag(2024, 10, 1), 2, QStringLiteral("Ex"));
    ergebnis(*ex, 1, 3);
    auto verworfen = ergebnis(*ex, 2, 2);
    // The flag and the points are set on the record in memory, so it is stored again before the
    // screen is created.
    verworfen->geloescht = true;
    verworfen->einzelpunkte = NumberGrid{{1.0, -1.0}, {-1.0, -1.0}};
    speichere(verworfen);
    auto s = screen();
    const int c = spalte(*s, 1, 2, 0);
    ASSERT_GE(c, 0);

    // Points only in a discarded result do not count.
    int centre = -1;
    // The lambda runs while the tap is being handled and reads the wheel before the dialog is
    // dismissed. The expected centre 1 is the tapped row, so the wheel starts at that pupil.
    DialogRunner::setNextAnswer([&](QDialog& d) {
        auto& dialog = static_cast<NoteEintragenDialog&>(d);
        centre = dialog.wheel()->centre();
        return int(QDialog::Rejected);
    });
    s->cellTapped(1, c);
    EXPECT_EQ(DialogRunner::pendingAnswers(), 0);
    EXPECT_EQ(centre, 1);

    // A point on the main sheet of a result in use: the message, no dialog.
    auto mitPunkten = schriftlichbox().get(schriftlichKey(QStringLiteral("ex"), 1).toStdString());
    // In these grids -1.0 stands for a field without an entry, while 0.0 is an entered point. A
    // single zero is therefore enough to block the whole-class entry.
    mitPunkten->einzelpunkte = NumberGrid{{-1.0, 0.0}, {-1.0, -1.0}};
    speichere(mitPunkten);
    QApplication::processEvents();
    // This answer is a probe: an opened dialog would use it up, so one answer still pending proves
    // that none came. TearDown removes it.
    DialogRunner::setNextAnswer(int(QDialog::Rejected));
    s->cellTapped(0, c);
    EXPECT_EQ(DialogRunner::pendingAnswers(), 1);
}

TEST_F(NotenScreenTest, OralCellsAndHeadsOpenTheOralDialog)
{
    struct Aufruf {
        int halbjahr;
        qint64 kategorie;
        std::optional<QString> notenID;
        int index;
        qint64 sid;
        int spalte;
    };
    std::vector<Aufruf> aufrufe;
    hubHooks().mdlEinzelnoteWidget = [&](QWidget*, int h, qint64 k, const std::optional<QString>& id, int i, qint64 sid,
                                         int sp) {
        aufrufe.push_back({h, k, id, i, sid, sp});
    };
    std::vector<QString> menues;
    hubHooks().auswahlLnwMenue = [&](QWidget*, const QString& id, RestartableTimer&) { menues.push_back(id); };
    // Rows are ordered by name and not by ID: pupil 4 is row 0 and pupil 2 is row 1. This lets the
    // checks below tell index and sid apart.
    addPupil(4, QStringLiteral("Adler"), QStringLiteral("Mia"));
    addPupil(2, QStringLiteral("Berg"), QStringLiteral("Tom"));
    const auto note = muendlich(2, tag(2025, 3, 1), 2, 3);
    muendlich(4, tag(2025, 3, 2), 2, 3);
    lnw(QStringLiteral("sa"), tag(2024, 10, 1), 1);
    ScopedAppClock clock(QDateTime(QDate(2025, 4, 1), QTime(9, 0)));
    auto s = screen();
    const int abf = spalte(*s, 2, 4, 0);
    ASSERT_GE(abf, 0);
    // Four taps follow: an oral cell, the head of the same column, the head of a written column
    // and a fixed head. The first two reach the oral hook, the third the menu hook.
    s->cellTapped(1, abf);
    s->headerTapped(abf);
    s->headerTapped(spalte(*s, 1, 1, 0));
    s->headerTapped(3); // "Note": nothing
    ASSERT_EQ(aufrufe.size(), 2u);
    EXPECT_EQ(aufrufe[0].halbjahr, 2);
    EXPECT_EQ(aufrufe[0].kategorie, 3);
    EXPECT_EQ(aufrufe[0].notenID, note->notenID);
    EXPECT_EQ(aufrufe[0].index, 1);
    EXPECT_EQ(aufrufe[0].sid, 2);
    // The column is counted within its group, so the first one is 0 wherever it stands in the
    // table. A tap on the head names no column and passes -1.
    EXPECT_EQ(aufrufe[0].spalte, 0);
    EXPECT_EQ(s->model().selectedRow(), 1);
    // The head: a new grade of the category for the first listed pupil.
    EXPECT_EQ(aufrufe[1].halbjahr, 2);
    EXPECT_FALSE(aufrufe[1].notenID.has_value());
    EXPECT_EQ(aufrufe[1].index, 0);
    EXPECT_EQ(aufrufe[1].sid, 4);
    EXPECT_EQ(aufrufe[1].spalte, -1);
    EXPECT_EQ(menues, std::vector<QString>{QStringLiteral("sa")});
}

TEST_F(NotenScreenTest, OralHeadWithoutPupilsDoesNothing)
{
    int aufrufe = 0;
    hubHooks().mdlEinzelnoteWidget = [&](QWidget*, int, qint64, const std::optional<QString>&, int, qint64, int) {
        ++aufrufe;
    };
    write(settings(), BoolKey{"tempUB1", false}, true);
    auto s = screen();
    // The start clears the pending flags; set one again as the hub does.
    ScopedAppClock clock(QDateTime(QDate(2024, 10, 1), QTime(9, 0)));
    // Without pupils there are no grades, so the column can come only from this flag. The clock
    // stands in October because a pending column shows only while its own half-year is running.
    write(settings(), BoolKey{"tempUB1", false}, true);
    QApplication::processEvents();
    const int ub = spalte(*s, 1, 3, 0);
    // Makes sure the column exists; otherwise zero calls would prove nothing.
    ASSERT_GE(ub, 0);
    s->headerTapped(ub);
    EXPECT_EQ(aufrufe, 0);
}

TEST_F(NotenScreenTest, MarkingDateChoiceWritesMidnightOnlyWhenChanged)
{
    auto s = screen();
    // The day is captured by value because the queued lambda runs after pick has returned.
    auto pick = [](QDate day) {
        DialogRunner::setNextAnswer([day](QDialog& d) {
            d.findChild<QCalendarWidget*>(QStringLiteral("calendar"))->setSelectedDate(day);
            return int(QDialog::Accepted);
        });
    };
    const qint64 vorher = read(settings(), DateTimeKey{"LastNotenEintragDatum"})->micros();
    // This is the day already set, so accepting it must leave the stored moment unchanged to the
    // microsecond.
    pick(QDate(2024, 9, 9));
    s->selectDate();
    EXPECT_EQ(read(settings(), DateTimeKey{"LastNotenEintragDatum"})->micros(), vorher);
    pick(QDate(2025, 3, 15));
    s->selectDate();
    // Comparing microseconds also checks the time of day: the calendar yields only a date, and
    // midnight is what gets stored.
    EXPECT_EQ(read(settings(), DateTimeKey{"LastNotenEintragDatum"})->micros(), tag(2025, 3, 15).micros());
    EXPECT_EQ(s->markingDate(), QDate(2025, 3, 15));
    DialogRunner::setNextAnswer(int(QDialog::Rejected));
    s->selectDate();
    EXPECT_EQ(s->markingDate(), QDate(2025, 3, 15));

    // Through its field: the picker opens just below the field.
    s->show();
    QApplication::processEvents();
    auto* field = s->findChild<QPushButton*>(QStringLiteral("markingDateBox"));
    ASSERT_TRUE(field);
    QRect picker;
    DialogRunner::setNextAnswer([&picker](QDialog& d) {
        picker = d.geometry();
        return int(QDialog::Rejected);
    });
    test::click(field);
    test::nextTurns();
    // The picker's geometry is in screen coordinates, so the field is mapped to them first.
    // QRect::bottom() is the last row inside the field; a top beyond it means no overlap, and the
    // gap stays under 20 pixels.
    const QRect below(field->mapToGlobal(QPoint(0, 0)), field->size());
    EXPECT_EQ(picker.left(), below.left());
    EXPECT_GT(picker.top(), below.bottom());
    EXPECT_LT(picker.top(), below.bottom() + 20);
}

} // namespace
} // namespace kobrix
