#include "app/support/hub_fixture.h"
#include "app/support/screen_test_helpers.h"
#include "models/box_values.h"
#include "models/folders/change_to_home.h"
#include "models/folders/folder_move_hooks.h"
#include "models/klassenbuch/klassenbuch_hooks.h"
#include "models/seating_history.h"
#include "models/user_hooks.h"
#include "platform/app_clock.h"
#include "screens/home/home_screen.h"
#include "screens/home/klassen_kachel.h"
#include "screens/home/klassen_screen.h"
#include "screens/home/klassen_widget.h"
#include "screens/klasse/checklist_screen.h"
#include "screens/klasse/edit_pupil_widget.h"
#include "screens/klasse/hub_hooks.h"
#include "screens/klasse/pupil_screen_neu.h"
#include "screens/klasse/start_unterricht_app_bar.h"
#include "screens/klasse/start_unterricht_screen.h"
#include "screens/lnw/lnw_hooks.h"
#include "styles/light_theme.h"
#include "styles/palette.h"
#include "ui/bottom_navigation_bar.h"
#include "ui/countdown_ring.h"
#include "ui/paged_view.h"
#include "ui/shell/my_globals.h"
#include "ui/shell/navigator.h"
#include "unterricht.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QThreadPool>
#include <QToolButton>

#include <atomic>
#include <gtest/gtest.h>
#include <map>

// Qt's table of hooks for debugging tools; entries 3 and 4 are called for
// every QObject made and destroyed, in any thread.
extern quintptr Q_CORE_EXPORT qtHookData[];

using namespace kobrix;
using namespace kobrix::test;

namespace {

// Counts the QObjects alive while it exists.
class LiveObjects {
public:
    // Keeps the former entries before putting its own in their place, so that the destructor can
    // restore hooks that a debugging tool may have set. Two of these objects must therefore end in
    // the reverse order of their creation.
    LiveObjects()
    {
        m_saved[0] = qtHookData[kAdd];
        m_saved[1] = qtHookData[kRemove];
        qtHookData[kAdd] = reinterpret_cast<quintptr>(&made);
        qtHookData[kRemove] = reinterpret_cast<quintptr>(&destroyed);
    }
    ~LiveObjects()
    {
        qtHookData[kAdd] = m_saved[0];
        qtHookData[kRemove] = m_saved[1];
    }
    LiveObjects(const LiveObjects&) = delete;
    LiveObjects& operator=(const LiveObjects&) = delete;

    // The number is relative to the moment the hooks were set. Objects older than that lower it
    // when they are destroyed, so it may be negative, and just the difference between two readings
    // has a meaning.
    static long count() { return s_alive; }

private:
    static constexpr int kAdd = 3;
    static constexpr int kRemove = 4;
    static void made(QObject*) { ++s_alive; }
    static void destroyed(QObject*) { --s_alive; }
    // Static because the hooks are plain functions without a context pointer, and atomic because
    // they are called from several threads at once.
    static inline std::atomic<long> s_alive{0};
    quintptr m_saved[2] = {};
};

class HubScreenTest : public HubFixture {
protected:
    // Opens a class and lets the event loop run, so deferred work has had its turns before a test
    // looks at the screen. The result is null if something other than the lesson screen is on top.
    // A test that must see the state directly after opening calls openClass itself.
    StartUnterrichtScreen* open(std::size_t klasse)
    {
        openClass(klasse);
        nextTurns();
        return qobject_cast<StartUnterrichtScreen*>(navigator->top());
    }
    static wisp::Box<wisp::Value> settings() { return wisp::Wisp().box("settingsboxKlasse"); }
    // The toolbars of the pages contain labels with the same object names, so the search first
    // narrows down to the toolbar of the page. Both names have to exist, as the results are used
    // directly.
    static QString label(StartUnterrichtScreen* hub, int seite, const char* name)
    {
        return hub->appBar()
            ->findChild<QWidget*>(QStringLiteral("toolbar%1").arg(seite))
            ->findChild<QLabel*>(QString::fromLatin1(name))
            ->text();
    }
    static HubToolTile* tile(StartUnterrichtScreen* hub, int seite, const char* name)
    {
        return hub->appBar()->tile(seite, QString::fromLatin1(name));
    }
};

} // namespace

TEST_F(HubScreenTest, MakesThePageItShowsFirstTheOthersAfterThePaintAndTheRegisterWhenShown)
{
    // Counts how often a page was made, by name. Comparing the whole map also catches a page that
    // was made too early, which a look at a single entry would miss.
    std::map<QString, int> made;
    const auto page = [&made](const char* name) {
        ++made[QString::fromLatin1(name)];
        auto* w = new QWidget;
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    // The hooks have to be in place before the class is opened, because the plan is made during
    // the opening itself.
    hubHooks().klassenbuchSeite = [&](QWidget*) { return page("register"); };
    hubHooks().sitzplanSeite = [&](int, RestartableTimer&, QWidget*) { return page("plan"); };
    hubHooks().notenSeite = [&](RestartableTimer&, QWidget*) { return page("noten"); };

    // The helper open() is avoided here: it would run the event loop, and the other pages might
    // exist before the first check.
    openClass(0);
    auto* hub = qobject_cast<StartUnterrichtScreen*>(navigator->top());
    ASSERT_NE(hub, nullptr);
    // On the tap's way: the classroom alone.
    EXPECT_EQ(made, (std::map<QString, int>{{QStringLiteral("plan"), 1}}));
    EXPECT_EQ(hub->pagedView()->page(0)->findChild<PupilScreenNeu*>(), nullptr);

    // After the first paint the others, one per turn, but not the register.
    QTRY_VERIFY(hub->pagedView()->page(4)->findChild<ChecklistScreen*>() != nullptr);
    EXPECT_NE(hub->pagedView()->page(0)->findChild<PupilScreenNeu*>(), nullptr);
    EXPECT_EQ(made, (std::map<QString, int>{{QStringLiteral("plan"), 1}, {QStringLiteral("noten"), 1}}));
    // More turns show that the register is left out on purpose and is not just late.
    nextTurns();
    EXPECT_EQ(made.count(QStringLiteral("register")), 0u);

    // Its page shown: the register, once.
    hub->barTapped(1);
    EXPECT_EQ(made[QStringLiteral("register")], 1);
    EXPECT_NE(hub->pagedView()->page(1)->findChild<QWidget*>(QStringLiteral("register")), nullptr);
    // Leaving the page and coming back must reuse the register, so its count stays at 1.
    hub->barTapped(2);
    hub->barTapped(1);
    EXPECT_EQ(made, (std::map<QString, int>{
                        {QStringLiteral("plan"), 1}, {QStringLiteral("noten"), 1}, {QStringLiteral("register"), 1}}));
}

TEST_F(HubScreenTest, OpensOnTheClassroomOrOnThePupilsOfAnEmptyClass)
{
    StartUnterrichtScreen* hub = open(0);
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(navigator->depth(), 1);
    EXPECT_EQ(myGlobals().startUnterrichtScreenKey.currentWidget(), hub);
    // The page numbers run in the order of the bottom bar: 0 pupils, 1 register, 2 classroom, 3
    // grades, 4 checklists.
    EXPECT_EQ(hub->aktSeite(), 2);
    EXPECT_EQ(hub->pagedView()->currentIndex(), 2);
    EXPECT_EQ(label(hub, 2, "titelOben"), QStringLiteral("2024/25 Mathematik"));
    EXPECT_EQ(label(hub, 2, "titelUnten"), QStringLiteral("Klasse 5a"));
    EXPECT_FALSE(hub->floatingButton()->isVisible());
    hub->barTapped(4);
    EXPECT_NE(hub->pagedView()->page(4)->findChild<ChecklistScreen*>(), nullptr);
    changeToHome(hub, timer);
    nextTurns();

    hub = open(2); // 10c has no pupils
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->aktSeite(), 0);
    EXPECT_EQ(label(hub, 0, "titelUnten"), QStringLiteral("10c - Schülerdaten  "));
    EXPECT_TRUE(hub->floatingButton()->isVisible());
    EXPECT_EQ(hub->floatingButton()->toolTip(), QStringLiteral("Schüler hinzufügen"));
    // The page's hint sends the teacher to the orange button at the bottom right.
    EXPECT_EQ(hub->floatingButton()->grab().toImage().pixelColor(6, 20), LightTheme::theme().secondaryColor);
    EXPECT_EQ(hub->bottomBar()->label(0), QStringLiteral("Schüler"));
    // The floating button opens the pupil form for a new pupil.
    bool formShown = false;
    // The answer has to be registered before the click, since it is given while the dialog is
    // open. Rejected closes the form as if it had been cancelled, after the lambda has noted that
    // it was the right form.
    DialogRunner::setNextAnswer([&](QDialog& dialog) {
        formShown = dialog.findChild<EditPupilWidget*>() != nullptr;
        return int(QDialog::Rejected);
    });
    click(hub->floatingButton());
    nextTurns();
    EXPECT_TRUE(formShown);
}

TEST_F(HubScreenTest, BarTapRestartsTheInactivityTimerASwipeDoesNot)
{
    StartUnterrichtScreen* hub = open(0);
    // A minute passes after opening, so the old deadline lies clearly before now plus the
    // duration. The swipe must leave it there and the tap on the bar must move it forward.
    timerBackend.advance(60000);
    // Emitting the signal takes the place of a swipe by hand, so the test covers the reaction of
    // the screen and not the gesture.
    emit hub->pagedView()->pageSwiped(3);
    EXPECT_EQ(hub->aktSeite(), 3);
    EXPECT_LT(timer.deadlineMs(), timerBackend.nowMs() + timer.durationMs());
    click(hub->bottomBar()); // the middle item: the classroom
    EXPECT_EQ(hub->aktSeite(), 2);
    EXPECT_EQ(timer.deadlineMs(), timerBackend.nowMs() + timer.durationMs());
    hub->barTapped(4);
    EXPECT_EQ(hub->pagedView()->currentIndex(), 4);
    EXPECT_EQ(label(hub, 4, "titelUnten"), QStringLiteral("5a - Checklisten  "));
}

TEST_F(HubScreenTest, BackGoesToTheClassroomThenLeavesWithTheMainPlan)
{
    StartUnterrichtScreen* hub = open(0);
    hub->barTapped(1);
    auto* back = hub->appBar()->findChild<HubBackButton*>(QStringLiteral("backButton"));
    EXPECT_EQ(back->text(), QStringLiteral("zurück"));
    // Back has two steps: from another page it goes to the classroom, and from there it leaves the
    // class. Its text changes with the step, which tells the teacher where the next press leads.
    click(back);
    EXPECT_EQ(hub->aktSeite(), 2);
    EXPECT_EQ(back->text(), QStringLiteral(" Stundenplan "));

    // The flags are set to true here so that finding them false after the class is opened again
    // shows that they were cleared in between.
    for (const char* key : {"tempUB1", "tempUB2", "tempAb1", "tempAb2", "tempRef1", "tempRef2", "tempPrd1", "tempPrd2"})
        settings().put(key, true);
    settings().put("raumSitzplan", 4);
    std::vector<std::string> written;
    // Records the keys in the order they are written. The room must come first, because the
    // settings box is closed in the course of leaving and takes no writes afterwards.
    settings().watch(
        [&](const wisp::BoxEvent& e) { written.push_back(e.key.isString() ? e.key.asString() : std::string()); });
    // Compared as a difference, as home screens may have been made before this point.
    const int homesBefore = int(homeScreens.size());
    click(back);
    EXPECT_EQ(int(homeScreens.size()), homesBefore + 1);
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written.front(), "raumSitzplan");
    EXPECT_TRUE(wisp::Wisp().isBoxOpen("klassenbox"));
    EXPECT_FALSE(wisp::Wisp().isBoxOpen("settingsboxKlasse"));
    nextTurns();
    EXPECT_TRUE(hub->isEmptyShown());

    openClass(0);
    for (const char* key : {"tempUB1", "tempUB2", "tempAb1", "tempAb2", "tempRef1", "tempRef2", "tempPrd1", "tempPrd2"})
        EXPECT_FALSE(boolOf(settings().get(key), true)) << key;
}

TEST_F(HubScreenTest, CountdownRingOnTheFirstRunningRow)
{
    // The expected share is minutes left over the length of the row: at 09:36 the break until
    // 09:45 has 9 of 15 minutes left, which is 0.6. The divisions use 35.0 and 12.0, as whole
    // numbers would give 0.
    struct Case {
        QTime now;
        double laenge;
        double left; // share of the ring still left
        const char* text;
        QColor fill;
        QColor ink;
    };
    // The fixture's bell schedule has a break from 09:30 to 09:45.
    for (const Case& c : {Case{QTime(9, 36), 900, 0.6, "9'", palette::red200, palette::red},
                          Case{QTime(8, 10), 2700, 35.0 / 45, "35'", palette::green200, Qt::black},
                          Case{QTime(8, 33), 2700, 12.0 / 45, "12'", palette::orange200, Qt::black}}) {
        // The clock is set before the class is opened, so the ring is right from the start. It
        // lasts for one round of the loop, which ends by leaving the class for the next case.
        ScopedAppClock clock(QDateTime(QDate(2025, 5, 14), c.now));
        StartUnterrichtScreen* hub = open(0);
        CountdownRing* ring = hub->appBar()->ring();
        ASSERT_TRUE(ring->isVisible()) << c.text;
        EXPECT_EQ(ring->lengthSeconds(), c.laenge);
        EXPECT_NEAR(ring->remainingFraction(), c.left, 0.01);
        EXPECT_EQ(ring->text(), QString::fromLatin1(c.text));
        EXPECT_EQ(ring->fillColor(), c.fill);
        EXPECT_EQ(ring->textColor(), c.ink);
        changeToHome(hub, timer);
        nextTurns();
    }
    // At 19:00 no row of the bell schedule is running, so the index is -1 and the ring is hidden.
    ScopedAppClock evening(QDateTime(QDate(2025, 5, 14), QTime(19, 0)));
    StartUnterrichtScreen* hub = open(0);
    EXPECT_EQ(hub->aktIndex(), -1);
    EXPECT_FALSE(hub->appBar()->ring()->isVisible());
}

TEST_F(HubScreenTest, DateNavigatorWritesTheLessonDateAndColoursIt)
{
    QDateTime now(QDate(2025, 5, 14), QTime(10, 0)); // a Wednesday
    // The clock reads the variable through a reference, so the test can move the time while the
    // screen is open.
    ScopedAppClock clock([&now] { return now; });
    StartUnterrichtScreen* hub = open(0);
    // The extra minute separates the time of opening from the time at which datumHeute is called.
    // The later check against now would fail if the screen kept the old moment.
    now = now.addSecs(60);
    auto days = wisp::Wisp().box("unterrichtstage");
    days.clear();
    for (bool d : {true, true, true, true, true, false, false})
        days.add(d);
    auto* weekday = hub->appBar()->findChild<QLabel*>(QStringLiteral("wochentag"));
    auto* date = hub->appBar()->findChild<QLabel*>(QStringLiteral("datum"));
    EXPECT_EQ(weekday->text(), QStringLiteral("Mittwoch"));
    EXPECT_EQ(date->palette().color(QPalette::WindowText), QColor(Qt::white));
    // One step back from Wednesday is Tuesday 13 May. The box receives the start of that day, and
    // the label takes the colour of a past date.
    click(hub->appBar()->findChild<QToolButton*>(QStringLiteral("datumLinks")));
    EXPECT_EQ(date->text(), QStringLiteral("13.05."));
    EXPECT_EQ(read(settings(), DateTimeKey{"datum"})->toQDateTime(), QDateTime(QDate(2025, 5, 13), QTime(0, 0)));
    EXPECT_EQ(date->palette().color(QPalette::WindowText), palette::red100);
    // Two steps forward lead over today to Thursday 15 May, which is shown in the colour for later
    // days.
    hub->datumVor();
    hub->datumVor();
    EXPECT_EQ(weekday->text(), QStringLiteral("Donnerstag"));
    EXPECT_EQ(date->palette().color(QPalette::WindowText), palette::black38);
    // A cancelled date picker must leave the chosen day as it was.
    DialogRunner::setNextAnswer([](QDialog&) { return int(QDialog::Rejected); });
    hub->selectDate();
    EXPECT_EQ(hub->aktDatum().date(), QDate(2025, 5, 15));
    hub->datumHeute();
    EXPECT_EQ(hub->aktDatum(), now);
    // The screen keeps the full moment in aktDatum, while the stored lesson date has no time of
    // day.
    EXPECT_EQ(read(settings(), DateTimeKey{"datum"})->toQDateTime(), QDateTime(QDate(2025, 5, 14), QTime(0, 0)));
}

TEST_F(HubScreenTest, SitzplanEditModeShowsUndoWhichRestoresTwiceThenNothing)
{
    StartUnterrichtScreen* hub = open(0);
    auto piecebox = wisp::Wisp().box<PieceData>("piecebox");
    HubToolTile* sitzplan = tile(hub, 2, "sitzplan");
    EXPECT_TRUE(sitzplan->isHighlighted()); // an empty plan
    const auto seat = [](qint64 sid) {
        auto p = std::make_shared<PieceData>();
        p->sid = sid;
        return p;
    };
    piecebox.put(0, seat(1000));
    // The tile follows the box through the event loop, so the highlight is checked after some
    // turns and not directly after the put.
    nextTurns();
    EXPECT_FALSE(sitzplan->isHighlighted());
    click(sitzplan);
    nextTurns();
    EXPECT_EQ(settingInt(settings(), "gedrueckt", -1), 16);
    EXPECT_TRUE(sitzplan->isHighlighted());
    HubToolTile* undo = tile(hub, 2, "rueckgaengig");
    EXPECT_TRUE(undo->isVisible());
    // In the edit mode undo is shown and the date navigator is hidden; leaving the mode brings the
    // navigator back.
    EXPECT_FALSE(hub->appBar()->findChild<QWidget*>(QStringLiteral("datumsNavigator"))->isVisible());

    // A snapshot is taken before the change it is meant to undo. With snapshots of one and two
    // seats and a third seat placed afterwards, undo gives two, then one. The third click finds an
    // empty history and must leave the plan untouched.
    pieceHistory().add(PieceHistory::snapshotOf(piecebox)); // one seat
    piecebox.put(1, seat(1001));
    pieceHistory().add(PieceHistory::snapshotOf(piecebox)); // two seats
    piecebox.put(2, seat(1002));
    click(undo);
    EXPECT_EQ(piecebox.length(), 2u);
    click(undo);
    EXPECT_EQ(piecebox.length(), 1u);
    click(undo);
    EXPECT_EQ(piecebox.length(), 1u);

    // The undo clicks have used up the history, so it needs a new entry to show that leaving the
    // edit mode empties it.
    pieceHistory().add(PieceHistory::snapshotOf(piecebox));
    click(sitzplan);
    nextTurns();
    EXPECT_EQ(settingInt(settings(), "gedrueckt", -1), 0);
    EXPECT_TRUE(pieceHistory().isEmpty());
    EXPECT_TRUE(hub->appBar()->findChild<QWidget*>(QStringLiteral("datumsNavigator"))->isVisible());
}

TEST_F(HubScreenTest, HalfYearButtonAndItsOwnStart)
{
    StartUnterrichtScreen* hub = open(0);
    hub->barTapped(3);
    HubToolTile* hj = tile(hub, 3, "halbjahr");
    QStringList texts{hj->topText()};
    for (int i = 0; i < 3; ++i) {
        click(hj);
        texts << hj->topText();
        // After the second click the button shows the second half year, and its start becomes
        // visible. The class has no start of its own yet, so the 1 February of the school year is
        // displayed.
        if (i == 1) {
            EXPECT_TRUE(hub->appBar()->findChild<QWidget*>(QStringLiteral("starthj2Box"))->isVisible());
            EXPECT_EQ(hub->appBar()->findChild<QLabel*>(QStringLiteral("starthj2"))->text(), QStringLiteral("01.02"));
        }
    }
    EXPECT_EQ(texts, (QStringList{QStringLiteral("1 / 2"), QStringLiteral(" HJ 1 "), QStringLiteral(" HJ 2 "),
                                  QStringLiteral("1 / 2")}));

    // The dialog: picking the day it already holds writes nothing.
    settings().put("starthj2", wisp::Value(RecordDateTime::startOfDay(QDate(2025, 2, 10)).toWisp()));
    int writes = 0;
    // The watcher is added after the start was stored, so that this first write is not counted.
    settings().watch([&](const wisp::BoxEvent&) { ++writes; });
    QString shown;
    // Two dialogs are nested here. The answer for the calendar is registered inside the answer for
    // the outer dialog, just before the click that opens the calendar. Both are accepted, so the
    // missing write comes from the unchanged day and not from a cancelled dialog.
    DialogRunner::setNextAnswer([&](QDialog& dialog) {
        shown = dialog.findChild<QLabel*>(QStringLiteral("starthj2Text"))->text();
        DialogRunner::setNextAnswer([](QDialog& picker) {
            picker.findChild<QCalendarWidget*>(QStringLiteral("calendar"))->setSelectedDate(QDate(2025, 2, 10));
            return int(QDialog::Accepted);
        });
        dialog.findChild<QToolButton*>(QStringLiteral("starthj2Picker"))->click();
        return int(QDialog::Accepted);
    });
    hub->selectDateHJ();
    EXPECT_EQ(shown, QStringLiteral("Mo. 10.02.25"));
    EXPECT_EQ(writes, 0);
}

TEST_F(HubScreenTest, OralColumnAndLabelsOfTheGradePage)
{
    // A width of 999 is one below the limit for the assessment and PDF labels and also below the
    // 1240 for the rooms, but above the 900 for the information label. Three short texts and one
    // long one are therefore expected.
    window.resize(999, 700);
    StartUnterrichtScreen* hub = open(0);
    nextTurns();
    EXPECT_EQ(tile(hub, 3, "neuerLnw")->label(), QStringLiteral("schrftl. LNW"));
    EXPECT_EQ(tile(hub, 3, "pdfNoten")->label(), QStringLiteral("PDF-Druck"));
    EXPECT_EQ(tile(hub, 3, "informationen")->label(), QStringLiteral("Informationen"));
    EXPECT_EQ(tile(hub, 2, "raumGruppe")->label(), QStringLiteral("Räume"));

    settings().put("starthj2", wisp::Value(RecordDateTime::startOfDay(QDate(2025, 2, 17)).toWisp()));
    // The hook replaces the choice of the kind of oral grade and answers 3, the number that sets
    // the tempAb flags.
    hubHooks().auswahlSerieMdl = [](QWidget*) { return std::optional<qint64>(3); };
    {
        // On 10 February the second half is still a week away, so the flag of the first half is
        // set alone.
        ScopedAppClock clock(QDateTime(QDate(2025, 2, 10), QTime(9, 0)));
        hub->muendlNote();
        EXPECT_TRUE(boolOf(settings().get("tempAb1"), false));
        EXPECT_FALSE(boolOf(settings().get("tempAb2"), false));
    }
    {
        // Noon on 16 February is twelve hours before the start at midnight on the 17th, close
        // enough for the flag of the second half to be set as well.
        ScopedAppClock clock(QDateTime(QDate(2025, 2, 16), QTime(12, 0)));
        hub->muendlNote();
        EXPECT_TRUE(boolOf(settings().get("tempAb2"), false));
    }
    // An empty optional means that nothing was chosen, and the flag checked below must stay unset.
    hubHooks().auswahlSerieMdl = [](QWidget*) { return std::optional<qint64>(); };
    hub->muendlNote();
    EXPECT_TRUE(settings().get("tempRef1").isNull());
}

TEST_F(HubScreenTest, EmptyWhileTheClassBoxesAreClosed)
{
    StartUnterrichtScreen* hub = open(0);
    EXPECT_FALSE(hub->isEmptyShown());
    // Closing the box under the open screen imitates the moment of leaving a class. The next
    // update must show the empty state instead of reading from the closed box.
    settings().close();
    hub->newTime();
    EXPECT_TRUE(hub->isEmptyShown());
}

TEST_F(HubScreenTest, SchuelerImportierenCopiesAnotherClassIntoTheTableInOneBuild)
{
    StartUnterrichtScreen* hub = open(0);
    hub->barTapped(0);
    nextTurns();
    auto* table = hub->pagedView()->page(0)->findChild<PupilScreenNeu*>();
    ASSERT_NE(table, nullptr);
    // Read after the page has been shown and has settled, so the difference at the end belongs to
    // the import alone.
    const int builds = table->buildCount();
    QStringList dialoge;
    // The two answers are used in the order they were registered: the first dialog asks for the
    // source, the second for the class. Both press the real buttons and return the result these
    // leave in the dialog, so the buttons themselves are tested too.
    DialogRunner::setNextAnswer([&](QDialog& dialog) {
        dialoge << dialog.objectName();
        dialog.findChild<QToolButton*>(QStringLiteral("ausKlasse"))->click();
        return dialog.result();
    });
    DialogRunner::setNextAnswer([&](QDialog& dialog) {
        dialoge << dialog.objectName();
        dialog.findChild<QListWidget*>(QStringLiteral("klassenListe"))->setCurrentRow(1);
        dialog.findChild<QPushButton*>(QStringLiteral("uebernehmen"))->click();
        return dialog.result();
    });
    click(tile(hub, 0, "schuelerImportieren"));
    nextTurns(5);
    EXPECT_EQ(dialoge, (QStringList{QStringLiteral("auswahlSchuelerImport"), QStringLiteral("createImportAusKlasse")}));
    EXPECT_EQ(table->model().rowCount(), 7);
    // One build for the whole import: the table must not be rebuilt for each copied pupil.
    EXPECT_EQ(table->buildCount(), builds + 1);
}

TEST_F(HubScreenTest, EachVisitOfAClassLeavesAsManyObjectsAndWidgetsAliveAsTheOneBefore)
{
    // The whole program's screens, opened and left as a teacher does: a tap
    // on the class tile of the home screen, the back button on the hub.
    const FolderMoveHooks folderHooks = folderMoveHooks();
    const UserHooks messageHooks = userHooks();
    const KlassenbuchHooks registerHooks = klassenbuchHooks();
    const LnwHooks assessmentHooks = lnwHooks();
    // This replaces global hooks that the fixture and other tests rely on. The four sets copied
    // above are put back at the end of the test.
    installScreenHooks();
    navigator->pushReplacement(new HomeScreen(timer, false));
    nextTurns();
    // Created after the home screen is in place, so building that first screen is not part of the
    // count.
    LiveObjects live;

    struct Left {
        long objects;
        int widgets;
    };
    std::vector<Left> after;
    for (int visit = 1; visit <= 5; ++visit) {
        // Fetched anew on each visit, because a lesson screen has been on top of the navigator
        // since the last one and an earlier pointer may no longer be valid.
        auto* home = qobject_cast<HomeScreen*>(navigator->top());
        ASSERT_NE(home, nullptr) << "visit " << visit;
        const auto& tiles = home->klassenScreen()->klassenWidget()->tiles();
        ASSERT_FALSE(tiles.empty());
        click(tiles.front());
        QTRY_VERIFY(qobject_cast<StartUnterrichtScreen*>(navigator->top()) != nullptr);
        auto* hub = static_cast<StartUnterrichtScreen*>(navigator->top());
        // Every page made, the register's too, before leaving.
        QTRY_VERIFY(hub->pagedView()->page(4)->findChild<ChecklistScreen*>() != nullptr);
        // The register is made when its page is shown, so it needs this tap. The tap also leaves
        // the classroom, which is why the back button has to be clicked twice below.
        hub->barTapped(1);
        nextTurns();
        auto* back = hub->appBar()->findChild<HubBackButton*>(QStringLiteral("backButton"));
        click(back); // to the classroom
        click(back); // and out of the class
        QTRY_VERIFY(qobject_cast<HomeScreen*>(navigator->top()) != nullptr);
        nextTurns();
        // Objects passed to deleteLater wait for a DeferredDelete event, which ordinary processing
        // may hold back until an outer event loop is reached. Sending these events here makes sure
        // that such objects are gone before the count.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        nextTurns();
        // The pool's worker threads (the class read ahead, the screens' own
        // work) are ended, as an idle pool ends them after a while.
        QThreadPool::globalInstance()->waitForDone();
        after.push_back({LiveObjects::count(), int(QApplication::allWidgets().size())});
    }
    // The first visits may make what the process keeps (shared icons, fonts);
    // from the second on each leaves as much as it found.
    for (int visit = 3; visit <= 5; ++visit) {
        // The list starts at 0, so after[1] is the second visit and serves as the measure; visits
        // 3 to 5 are found at 2 to 4. Equality is required in both directions, so a falling number
        // fails as well as a growing one.
        EXPECT_EQ(after[visit - 1].objects, after[1].objects) << "visit " << visit;
        EXPECT_EQ(after[visit - 1].widgets, after[1].widgets) << "visit " << visit;
    }

    folderMoveHooks() = folderHooks;
    userHooks() = messageHooks;
    klassenbuchHooks() = registerHooks;
    lnwHooks() = assessmentHooks;
}
