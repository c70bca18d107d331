/*
 * Exercises the seating plan page first alone in a window, then inside the class hub's pager with
 * simulated mouse input. Tests put seats and settings into wisp boxes, build or refresh the page,
 * act on it, and compare what the tiles show with what is stored. The page follows settings
 * through the event loop, so test::nextTurns() stands between a write and a check of the display.
 * Dialogs are answered by callbacks queued in DialogRunner before the action that opens them, and
 * an answer still pending afterwards shows that no dialog came.
 */
#include "app/support/hub_fixture.h"
#include "app/support/screen_test_helpers.h"
#include "app/support/seat_fixture.h"
#include "models/records/stundenthema.h"
#include "models/seating_history.h"
#include "models/sitzplan/plan_table.h"
#include "models/sitzplan/pupil_picker.h"
#include "models/sitzplan/seat_taps.h"
#include "platform/app_clock.h"
#include "screens/klasse/hub_hooks.h"
#include "screens/klasse/start_unterricht_app_bar.h"
#include "screens/klasse/start_unterricht_screen.h"
#include "screens/sitzplan/kachel_links.h"
#include "screens/sitzplan/plan_area.h"
#include "screens/sitzplan/plan_panels.h"
#include "screens/sitzplan/pop_up_sitzplanvorlage.h"
#include "screens/sitzplan/pult.h"
#include "screens/sitzplan/seat_draggable.h"
#include "screens/sitzplan/sitzplan_edit_panel.h"
#include "screens/sitzplan/sitzplan_page.h"
#include "screens/sitzplan/sitzplan_page_model.h"
#include "styles/seat_colors.h"
#include "ui/duration_picker.h"
#include "ui/paged_view.h"
#include "ui/shell/dialog_runner.h"
#include "ui/shell/navigator.h"

#include <QComboBox>
#include <QDropEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <gtest/gtest.h>

using namespace kobrix;
using namespace kobrix::sitzplan;

namespace {

// A seat of pupil sid (-1 empty) on `room` at (x, y).
void sitz(const PlanRoom& room, qint64 key, qint64 sid, double x, double y)
{
    // x and y are fractions of the board's width and height, not pixels. Putting a piece under a
    // key in use replaces it, which the hub tests use to move a seat back to its start.
    auto piece = std::make_shared<PieceData>();
    piece->pieceID = key;
    piece->sid = sid;
    piece->x = x;
    piece->y = y;
    wisp::Wisp().box<PieceData>(room.pieceBox).put(static_cast<std::int64_t>(key), piece);
}

class SitzplanPageTest : public test::SeatFixture {
protected:
    void SetUp() override
    {
        SeatFixture::SetUp();
        DialogRunner::clearAnswers();
        // Gives modes 1 to 11 a known colour and label, for example text4 = T4, so the legend has
        // values to read. Mode 18 gets its own below.
        for (int mode = 1; mode <= 11; ++mode) {
            settings().put("color" + std::to_string(mode), std::int64_t(0xFF80CBC4));
            settings().put("text" + std::to_string(mode), "T" + std::to_string(mode));
        }
        settings().put("text18", "Störung");
        settings().put("color18", std::int64_t(0xFFFF581E));
        settings().put("gedrueckt", 0);
        // Keeps the pupil and the mode and drops the date. The lambda holds this, so TearDown
        // empties the hook while the fixture still exists.
        seatTapHooks().saveEintrag = [this](QWidget*, qint64 sid, qint64 art, const std::optional<RecordDateTime>&) {
            calls.emplace_back(sid, art);
        };
    }
    void TearDown() override
    {
        seatTapHooks().saveEintrag = {};
        DialogRunner::clearAnswers();
        SeatFixture::TearDown();
    }

    std::unique_ptr<SitzplanPage> page(const PlanSpec& plan, QSize window = {1280, 800})
    {
        // The page starts with the settings as they are now, so a test writes its mode, factors
        // and seats before this call. The size is set before show() because a small window changes
        // the labels of the tools.
        auto p = std::make_unique<SitzplanPage>(plan, nullptr);
        p->resize(window);
        p->show();
        test::nextTurns();
        return p;
    }

    std::vector<std::pair<qint64, qint64>> calls;
};

} // namespace

TEST(PlanSizesTest, TilesFollowTheFactorsTheDeskDoesNot)
{
    // At 800 by 400 the unscaled tile is 80 by 50, so the factors 1.2 and 0.8 give 96 by 40. The
    // desk of 200 by 60 is 2.5 and 1.2 times the unscaled tile. The second case, with factors of
    // 1, has the same ratios: 87.5 * 2.5 = 218.75 and 62.5 * 1.2 = 75.
    const PlanSizes a = planSizes(QSizeF(800, 400), 1.2, 0.8);
    EXPECT_DOUBLE_EQ(a.tile.width(), 96);
    EXPECT_DOUBLE_EQ(a.tile.height(), 40);
    EXPECT_DOUBLE_EQ(a.desk.width(), 200);
    EXPECT_DOUBLE_EQ(a.desk.height(), 60);
    const PlanSizes b = planSizes(QSizeF(1000, 700), 1, 1);
    EXPECT_DOUBLE_EQ(b.tile.width(), 87.5);
    EXPECT_DOUBLE_EQ(b.tile.height(), 62.5);
    EXPECT_DOUBLE_EQ(b.desk.width(), 218.75);
    EXPECT_DOUBLE_EQ(b.desk.height(), 75);
    // Just the whole part of the size is fixed here. 666 / 6 and 555 / 5 are both 111, but 1200 /
    // 111 would round down to 10, so the size does not keep growing in proportion to the width.
    for (const auto& [w, size] : std::vector<std::pair<double, double>>{{666, 6}, {555, 5}, {1200, 9}})
        EXPECT_DOUBLE_EQ(std::floor(labelFontSize(w)), size) << w;
    // One short side is enough to make a screen small: a height of 480, or a width of 799. Exactly
    // 800 by 500 is no longer small.
    EXPECT_TRUE(kleinerBildschirm(QSizeF(1280, 480)));
    EXPECT_TRUE(kleinerBildschirm(QSizeF(799, 900)));
    EXPECT_FALSE(kleinerBildschirm(QSizeF(900, 600)));
    EXPECT_FALSE(kleinerBildschirm(QSizeF(800, 500)));
}

TEST_F(SitzplanPageTest, WhatDiffersBetweenThePlans)
{
    // breite is the width factor that the plan writes, andere one of another plan that must stay
    // unset. beobachten is the label of tool 14 where it is shown, and marks tells whether the
    // legend puts " !" behind a mode that pupils are marked for.
    struct Row {
        const PlanSpec* plan;
        const char* breite;
        const char* andere;
        const char* beobachten;
        bool marks;
    };
    const Row rows[] = {{&kHauptplanTabelle, "kachelFaktorWidth", "kachelFaktorWidth2", "Hervorheben", true},
                        {&kRaum2Tabelle, "kachelFaktorWidth2", "kachelFaktorWidth", "Beobachten", false},
                        {&kGruppeATabelle, "kachelFaktorWidthA", "kachelFaktorWidth", "Beobachten", false},
                        {&kGruppeBTabelle, "kachelFaktorWidthB", "kachelFaktorWidth", "Beobachten", false}};
    auto p0 = addPupil(1, QStringLiteral("Adler"), QStringLiteral("Ben"));
    // The entry of today is what legend tile 8 marks on the main plan. The other plans run with
    // the same pupil and must show no mark.
    p0->sa = RecordDateTime::startOfDay(kHeute);
    pupils().put(1, p0);
    for (const Row& row : rows) {
        // A page writes its own factors when it opens. Without this clearing, the width left by
        // the main plan's round would break the isNull check of the next one.
        for (const char* key :
             {"kachelFaktorWidth", "kachelFaktorHeight", "kachelFaktorWidth2", "kachelFaktorHeight2",
              "kachelFaktorWidthA", "kachelFaktorHeightA", "kachelFaktorWidthB", "kachelFaktorHeightB"})
            settings().deleteKey(key);
        EXPECT_EQ(&planSpec(row.plan->room->nummer), row.plan);
        settings().put("raumSitzplan", row.plan->room->nummer);
        settings().put("gedrueckt", 5);
        // A height of 480 counts as a small screen, which is where plans with
        // beobachtenHiddenOnSmallScreen leave out the label of tool 14.
        auto p = page(*row.plan, {1280, 480});
        EXPECT_EQ(settings().get(row.breite), wisp::Value(1.0)) << row.breite;
        EXPECT_EQ(settings().get(row.plan->room->faktorHeight), wisp::Value(1.0));
        EXPECT_TRUE(settings().get(row.andere).isNull()) << row.breite;
        EXPECT_EQ(p->legendTile(8)->look().text.endsWith(QStringLiteral(" !")), row.marks) << row.breite;
        const auto* tool = static_cast<QToolButton*>(p->tool(14));
        EXPECT_EQ(tool->text(), row.plan->beobachtenHiddenOnSmallScreen ? QString() : QString::fromUtf8(row.beobachten))
            << row.breite;
        EXPECT_EQ(!tool->toolTip().isEmpty() || !p->tool(17)->toolTip().isEmpty(), row.plan->toolTips);
        EXPECT_EQ(p->planArea()->name(), getRaumText(settings(), row.plan->room->nummer));
        EXPECT_EQ(p->modus(), 0) << "a new page lights no mode";
        // The page's mode and the stored mode are separate. The page starts at 0 in each round,
        // while the stored 5 survives unless the plan has modeResetOnWindow.
        EXPECT_EQ(settings().get("gedrueckt").asInt(), row.plan->modeResetOnWindow ? 0 : 5) << row.breite;
    }
    // On a larger window the label has to be there, whatever the plan does on a small one.
    auto gross = page(kHauptplanTabelle, {900, 600});
    EXPECT_EQ(static_cast<QToolButton*>(gross->tool(14))->text(), QStringLiteral("Hervorheben"));
}

TEST_F(SitzplanPageTest, ModeControlsWriteTheModeAndTheBackgroundEndsIt)
{
    addPupil(5, QStringLiteral("Adler"), QStringLiteral("Ben"));
    sitz(kHauptplan, 0, 5, 0.1, 0.1);
    auto p = page(kHauptplanTabelle);
    p->modusGewaehlt(4);
    EXPECT_EQ(p->modus(), 4);
    EXPECT_EQ(settings().get("gedrueckt").asInt(), 4);
    EXPECT_TRUE(p->legendTile(4)->look().aktiv);
    // Choosing the current mode a second time switches it off, so the stored 4 goes back to 0.
    p->modusGewaehlt(4);
    EXPECT_EQ(settings().get("gedrueckt").asInt(), 0);

    p->modusGewaehlt(8);
    // Selects the seat with key 0. The tap on the background has to drop this selection together
    // with mode 8.
    settings().put("selectedItems", wisp::makeList(wisp::ElementType::Int, {wisp::Value(0)}));
    emit p->planArea()->backgroundTapped();
    EXPECT_EQ(p->modus(), 0);
    EXPECT_EQ(settings().get("gedrueckt").asInt(), 0);
    EXPECT_TRUE(settings().get("selectedItems").isNull());

    // The hub's edit mode is taken over; a register tile ends it.
    settings().put("gedrueckt", 16);
    test::nextTurns();
    EXPECT_EQ(p->modus(), 16);
    // Grade tile 12 is hidden while mode 16 is on and comes back as soon as mode 2 replaces it.
    EXPECT_FALSE(p->gradeTile(12)->isVisible());
    p->modusGewaehlt(2);
    EXPECT_EQ(settings().get("gedrueckt").asInt(), 2);
    EXPECT_TRUE(p->gradeTile(12)->isVisible());
}

TEST_F(SitzplanPageTest, ANewPageLightsNothingButTapsUseTheStoredMode)
{
    addPupil(5, QStringLiteral("Adler"), QStringLiteral("Ben"));
    for (const PlanSpec* plan : kPlanSpecs) {
        sitz(*plan->room, 0, 5, 0.2, 0.2);
        settings().put("gedrueckt", 3);
        calls.clear();
        auto p = page(*plan);
        for (qint64 mode : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 18})
            EXPECT_FALSE(p->legendTile(mode)->look().aktiv) << mode;
        ASSERT_EQ(p->seats().size(), 1u);
        // Goes straight to the tap handling without a mouse event. The seat takes the stored mode,
        // so 3 is recorded although no legend tile is lit. On a plan with modeResetOnWindow the
        // page has already put the stored mode to 0, and the entry carries 0.
        p->seats().begin()->second->taps().tap(nullptr);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].second, plan->modeResetOnWindow ? 0 : 3) << plan->room->nummer;
    }
}

TEST_F(SitzplanPageTest, TheRandomDrawRestsOnAPlacedPupil)
{
    // Pupils 1 and 3 are placed on the main plan and 2 is not, so the draw there may rest on 1 or
    // 3. No pupil is placed on group A.
    for (qint64 sid : {1, 2, 3}) {
        addPupil(sid, QStringLiteral("N%1").arg(sid), QStringLiteral("V"));
        setPlatziert(pupils(), sid, kHauptplan, sid != 2);
    }
    for (const PlanSpec* plan : {&kHauptplanTabelle, &kGruppeATabelle}) {
        settings().put("gedrueckt", 0);
        // The round of the main plan leaves its drawn pupil here, which would make the isNull
        // check for group A fail.
        settings().deleteKey("zufall");
        auto p = page(*plan);
        // Replaces chance by a fixed choice: of n candidates the last is taken, at index n - 1.
        p->setZiehung([](std::size_t n) { return n - 1; }, 0.02);
        p->zufall();
        if (plan == &kGruppeATabelle) {
            EXPECT_EQ(p->modus(), 0) << "nobody sits on group A";
            EXPECT_TRUE(settings().get("zufall").isNull());
            continue;
        }
        EXPECT_EQ(p->modus(), 15);
        EXPECT_EQ(settings().get("gedrueckt").asInt(), 15);
        // The draw goes on in the event loop after zufall() has returned. Once it rests, the
        // page's own mode is back at 0 while the stored one remains 15.
        QTest::qWait(150);
        const qint64 zufall = settings().get("zufall").asInt();
        EXPECT_TRUE(zufall == 1 || zufall == 3) << zufall;
        EXPECT_EQ(p->modus(), 0);
        EXPECT_EQ(settings().get("gedrueckt").asInt(), 15) << "taps keep doing nothing";
    }
}

TEST_F(SitzplanPageTest, TheChecklistPanelNamesAndResetsItsList)
{
    auto a = addPupil(1, QStringLiteral("Adler"), QStringLiteral("Ben"));
    a->check1 = RecordDateTime::startOfDay(kHeute);
    a->sa = RecordDateTime::startOfDay(kHeute);
    pupils().put(1, a);
    // Pupil 2 has the same check1 but belongs to another class, so a reset that emptied the list
    // for the whole box would be noticed.
    auto fremd = addPupil(2, QStringLiteral("Berg"), QStringLiteral("Cleo"), kAndere);
    fremd->check1 = RecordDateTime::startOfDay(kHeute);
    pupils().put(2, fremd);
    auto p = page(kHauptplanTabelle);

    p->modusGewaehlt(11);
    auto* panel = dynamic_cast<ChecklistPanel*>(p->contextPanel());
    ASSERT_NE(panel, nullptr);
    // A chosen suggestion is written to text11 at once; the legend tile takes the new name in the
    // turns after that.
    panel->vorschlaege()->setCurrentIndex(3);
    emit panel->vorschlaege()->activated(3);
    EXPECT_EQ(settings().get("text11"), wisp::Value("Zettel"));
    test::nextTurns();
    EXPECT_EQ(p->legendTile(11)->look().text, QStringLiteral("Zettel"));

    p->modusGewaehlt(10);
    // Fetched again because the panel from before belongs to list 11, and the reset has to act on
    // list 10.
    panel = dynamic_cast<ChecklistPanel*>(p->contextPanel());
    ASSERT_NE(panel, nullptr);
    // The reset asks before it clears anything, and this queued answer confirms it.
    DialogRunner::setNextAnswer(QDialog::Accepted);
    panel->zuruecksetzen()->click();
    // List 10 is kept in check1. The sa of the same pupil belongs to a different mode and must
    // survive the reset.
    EXPECT_FALSE(pupils().get(1)->check1.has_value());
    EXPECT_TRUE(pupils().get(1)->sa.has_value());
    EXPECT_TRUE(pupils().get(2)->check1.has_value()) << "another class's pupil";
    EXPECT_EQ(settings().get("test"), wisp::Value("nix"));
    test::nextTurns();
    EXPECT_TRUE(p->legendTile(10)->look().text.endsWith(QStringLiteral(" !"))) << "marks stay until a new page";
}

TEST_F(SitzplanPageTest, TheChecklistNameTakesTenTypedCharacters)
{
    // This name has 11 characters, one more than can be typed. It is shown in full, but the field
    // takes no further key.
    settings().put("text10", "Checklist A");
    auto p = page(kHauptplanTabelle);
    p->modusGewaehlt(10);
    auto* panel = dynamic_cast<ChecklistPanel*>(p->contextPanel());
    ASSERT_NE(panel, nullptr);
    QLineEdit* feld = panel->feld();
    EXPECT_EQ(feld->text(), QStringLiteral("Checklist A")) << "a longer stored name is not cut";
    feld->setFocus();
    // Moves the cursor to the end without selecting. A selection would be replaced by the typed
    // key, and the limit would not be tested.
    feld->end(false);
    QTest::keyClick(feld, Qt::Key_X);
    EXPECT_EQ(feld->text(), QStringLiteral("Checklist A"));
    feld->clear();
    // Of the 12 typed characters the first ten are kept, which cuts off the digits.
    QTest::keyClicks(feld, QStringLiteral("Kurzarbeit12"));
    EXPECT_EQ(feld->text(), QStringLiteral("Kurzarbeit"));
    panel->speichern();
    EXPECT_EQ(settings().get("text10"), wisp::Value("Kurzarbeit"));
}

TEST_F(SitzplanPageTest, TheInfoBoxShowsTheLessonAndTheOneBefore)
{
    // Monday and Thursday lessons; the lesson date is a Monday.
    auto tage = wisp::Wisp().box("unterrichtstage");
    tage.clear();
    for (bool flag : {true, false, false, true, false, false, false})
        tage.add(flag);
    auto themen = wisp::Wisp().box<Stundenthema>("stundenthemabox");
    const auto thema = [&](const QDate& day, const char* content, const char* ha, const char* sonst) {
        auto t = std::make_shared<Stundenthema>();
        t->content = QString::fromUtf8(content);
        t->hausaufgabe = QString::fromUtf8(ha);
        t->erinnerung = QString::fromUtf8(sonst);
        themen.put(stundenthemaKey(kKlasse, day).toStdString(), t);
    };
    thema(kHeute, "Brüche", "", "");
    // Four days before the Monday is the Thursday, the lesson before. The Sunday entry below is
    // newer but lies on a day without lessons, so its texts must not appear.
    thema(kHeute.addDays(-4), "Dezimalzahlen", "S. 12 Nr. 3", "Geld mitbringen");
    thema(kHeute.addDays(-1), "Sonntag", "falsch", "falsch");
    auto p = page(kHauptplanTabelle);
    auto* box = dynamic_cast<InfoBox*>(p->contextPanel());
    ASSERT_NE(box, nullptr);
    // The topic comes from today, the homework and the reminder from the lesson before. Today's
    // own homework and reminder are empty in this setup.
    EXPECT_EQ(box->texte(), (QStringList{QStringLiteral("Brüche"), QStringLiteral("S. 12 Nr. 3"),
                                         QStringLiteral("Geld mitbringen")}));
    EXPECT_EQ(p->letzteStundeDatum().date(), kHeute.addDays(-4));
}

TEST_F(SitzplanPageTest, TheDeskOnThePlanRunsTheCountdown)
{
    auto desk = std::make_shared<PieceData>();
    desk->pieceID = 3;
    desk->sid = PieceData::kDeskSid;
    desk->x = 0.4;
    desk->y = 0.7;
    wisp::Wisp().box<PieceData>("piecebox").put(3, desk);
    settings().put("timerOn", false);
    settings().put("timerZeit", 600);
    qint64 ms = 0;
    // The clock moves on by 1 ms with each reading, and the test adds to ms to let minutes pass
    // without waiting.
    ScopedAppClock clock([&ms] { return QDateTime(kHeute, QTime(8, 0)).addMSecs(ms++); });
    auto p = page(kHauptplanTabelle);
    ASSERT_EQ(p->desks().size(), 1u);
    PultDraggable* pult = p->desks().begin()->second;
    const QSizeF size = pult->boundingRect().size();
    EXPECT_FALSE(pult->look().timerOffen);

    // The zones depend on whether the timer is open, so this click uses the closed layout and the
    // later ones use offen.
    pult->clickAt(pultZonen(size, false, false).timer.center(), nullptr);
    EXPECT_EQ(settings().get("timerOn"), wisp::Value(true));
    const PultZonen offen = pultZonen(size, false, true);
    EXPECT_EQ(pult->look().zeit, QStringLiteral("10 : 00"));
    pult->clickAt(offen.startPause.center(), nullptr);
    EXPECT_TRUE(pult->look().laeuft);
    EXPECT_TRUE(pult->tickRunning());
    // 600 s less 125 s would be 7 : 55. The milliseconds added by the clock readings take the rest
    // just below 475 s, and the display rounds down to 7 : 54.
    ms += 125000;
    pult->clickAt(offen.startPause.center(), nullptr);
    EXPECT_FALSE(pult->tickRunning());
    EXPECT_EQ(pult->look().zeit, QStringLiteral("7 : 54"));

    // The picker opens at the time the desk shows, however long it has
    // been stopped; a reset whose picker is closed counts as 60 seconds.
    ms += 19000;
    // Stays empty if a different dialog opens, and the comparison with 474 then fails.
    std::optional<int> angeboten;
    DialogRunner::setNextAnswer([&angeboten](QDialog& dialog) {
        if (auto* picker = qobject_cast<DurationPickerDialog*>(&dialog))
            angeboten = picker->seconds();
        return int(QDialog::Rejected);
    });
    pult->clickAt(offen.reset.center(), nullptr);
    EXPECT_EQ(angeboten, 7 * 60 + 54);
    EXPECT_EQ(pult->look().zeit, QStringLiteral("1 : 00"));
    EXPECT_EQ(settings().get("timerZeit").asInt(), 60);

    // The break button shows the break.
    DialogRunner::setNextAnswer([](QDialog& dialog) {
        EXPECT_EQ(dialog.objectName(), QStringLiteral("auszeit"));
        return int(QDialog::Accepted);
    });
    pult->clickAt(offen.pause.center(), nullptr);
    EXPECT_EQ(DialogRunner::pendingAnswers(), 0);
}

TEST_F(SitzplanPageTest, EditModeSlidersAndADropOnThePlan)
{
    sitz(kRaum2, 0, -1, 0.1, 0.1);
    auto desk = std::make_shared<PieceData>();
    desk->pieceID = 1;
    desk->sid = PieceData::kDeskSid;
    desk->x = 0.5;
    desk->y = 0.7;
    wisp::Wisp().box<PieceData>("piecebox2").put(1, desk);
    settings().put("raumSitzplan", 2);
    settings().put("gedrueckt", 16);
    auto p = page(kRaum2Tabelle, {1280, 400});
    // The panel scrolls in 70 % of the window's height.
    auto* scroll = qobject_cast<QScrollArea*>(p->contextPanel());
    ASSERT_NE(scroll, nullptr);
    auto* panel = qobject_cast<SitzplanEditPanel*>(scroll->widget());
    ASSERT_NE(panel, nullptr);
    // 70 % of 400 is 280. The panel would like to be taller than that, which is why it needs the
    // scroll area.
    EXPECT_EQ(scroll->height(), 280);
    EXPECT_GT(panel->sizeHint().height(), scroll->height());
    const double breit = p->seats().at(0)->boundingRect().width();
    const QSizeF pult = p->desks().at(1)->boundingRect().size();
    // The slider counts in percent, so 130 is stored as 1.3 under the key of room 2. The seat
    // grows by that factor, while the desk keeps the size measured above.
    panel->breite()->setValue(130);
    EXPECT_DOUBLE_EQ(settings().get("kachelFaktorWidth2").asDouble(), 1.3);
    EXPECT_TRUE(settings().get("kachelFaktorWidth").isNull());
    test::nextTurns();
    EXPECT_NEAR(p->seats().at(0)->boundingRect().width(), breit * 1.3, 1e-9);
    EXPECT_EQ(p->desks().at(1)->boundingRect().size(), pult);
    EXPECT_EQ(p->contextPanel(), scroll) << "the panel stays while the slider moves";

    // A new seat dropped with its grab point 10, 5 into the image.
    QMimeData mime;
    std::unique_ptr<QMimeData> data(pupilIdMime(-1));
    // Copies whatever formats pupilIdMime produces, so the test does not have to know their names.
    for (const QString& format : data->formats())
        mime.setData(format, data->data(format));
    mime.setData(QStringLiteral("application/x-kobrix-grab-point"), "10,5");
    QWidget* viewport = p->planArea()->viewport();
    const QSizeF board = p->planArea()->boardSize();
    // The pointer is 10, 5 inside the dragged image. Taking that off again puts the tile's corner
    // at 0.5 and 0.25 of the board.
    const QPointF at(board.width() * 0.5 + 10, board.height() * 0.25 + 5);
    // In a drag the enter event comes before the drop, and both go to the viewport. The enter
    // event takes whole pixels, but the drop carries the exact position, which the tolerance of
    // 1e-9 relies on.
    QDragEnterEvent enter(at.toPoint(), Qt::MoveAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &enter);
    QDropEvent drop(at, Qt::MoveAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &drop);
    auto box = wisp::Wisp().box<PieceData>("piecebox2");
    ASSERT_EQ(box.length(), 3u);
    // The seat and the desk hold keys 0 and 1, so the new seat is found under 2.
    const auto neu = box.get(2);
    EXPECT_EQ(neu->sid, -1);
    EXPECT_NEAR(*neu->x, 0.5, 1e-9);
    EXPECT_NEAR(*neu->y, 0.25, 1e-9);
}

// The tiles of one rebuild share one read of the class's pupils: each tile
// holds the class as it is when the tile is made, without other classes.
TEST_F(SitzplanPageTest, NewTilesHoldTheClassAsItIsWhenTheyAreMade)
{
    const auto sidsOf = [](const PieceDraggable* seat) {
        std::vector<qint64> sids;
        for (const auto& pupil : seat->taps().klassenPupilBox())
            sids.push_back(pupil->sid);
        // Sorted so that the comparison does not depend on the order of the pupils in the box.
        std::sort(sids.begin(), sids.end());
        return sids;
    };
    // Removes any pupils the fixture has put in, since the lists below are compared in full.
    pupils().clear();
    addPupil(1, QStringLiteral("A"), QStringLiteral("a"));
    addPupil(2, QStringLiteral("B"), QStringLiteral("b"));
    addPupil(9, QStringLiteral("X"), QStringLiteral("x"), kAndere);
    sitz(kHauptplan, 0, -1, 0.1, 0.1);
    sitz(kHauptplan, 1, 1, 0.3, 0.1);
    auto p = page(kHauptplanTabelle);
    for (const auto& [key, seat] : p->seats())
        EXPECT_EQ(sidsOf(seat), (std::vector<qint64>{1, 2})) << "seat " << key;

    // Pupil 3 joins after the first tiles exist. The refresh makes a tile for the new seat 2,
    // which sees all three pupils, and keeps the one of seat 0 with its older list.
    addPupil(3, QStringLiteral("C"), QStringLiteral("c"));
    sitz(kHauptplan, 2, -1, 0.5, 0.1);
    p->refresh(); // as after an editing step
    ASSERT_EQ(p->seats().count(2), 1u);
    EXPECT_EQ(sidsOf(p->seats().at(2)), (std::vector<qint64>{1, 2, 3}));
    EXPECT_EQ(sidsOf(p->seats().at(0)), (std::vector<qint64>{1, 2})) << "a tile made before keeps its class";
}

namespace {

// The class hub as the teacher sees it, in a shown window, with the seating
// plan's pages in it: presses, moves and releases reach the tiles through
// the hub's pager as the mouse's do.
class SitzplanHubTest : public test::HubFixture {
protected:
    void SetUp() override
    {
        HubFixture::SetUp();
        // Has to run before a class is opened, because open() and page() expect a plan page inside
        // the hub.
        installSitzplanSeiten();
        // A failed assertion here keeps the test body from running, so no mouse events go to a
        // window that is not on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    static wisp::Box<wisp::Value> settings() { return wisp::Wisp().box("settingsboxKlasse"); }
    static wisp::Box<PieceData> box(const PlanRoom& room) { return wisp::Wisp().box<PieceData>(room.pieceBox); }

    // Class 5a on the classroom page in edit mode, with the seats of `room`
    // rebuilt on the page as it is when the teacher opens the hub.
    StartUnterrichtScreen* open(const std::function<void()>& seats = {})
    {
        openClass(0);
        test::nextTurns();
        hub = qobject_cast<StartUnterrichtScreen*>(navigator->top());
        EXPECT_NE(hub, nullptr);
        // ASSERT cannot be used in a function that returns a value. The null result lets the
        // ASSERT_TRUE around open() in the tests stop them instead.
        if (!hub)
            return nullptr;
        // Runs after the class is open and before the refresh below, so the page ends up with the
        // seats written here.
        if (seats)
            seats();
        // The first-tile tip has been seen.
        settings().put("sitzplantipp", false);
        settings().put("gedrueckt", 16);
        test::nextTurns();
        if (SitzplanPage* p = page())
            p->refresh();
        test::nextTurns();
        return hub;
    }

    // The plan page the hub shows now (pages it replaced are gone first).
    SitzplanPage* page() const
    {
        // A page removed with deleteLater remains a child until this event is handled, and
        // findChild could return it in place of its successor. For the same reason the tests call
        // page() anew after a change of plan.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return hub ? hub->pagedView()->page(2)->findChild<SitzplanPage*>() : nullptr;
    }
    QWidget* viewport() const { return page()->planArea()->viewport(); }
    // Where the middle of the seat of `key` lies on the plan's viewport.
    QPoint seatPoint(qint64 key) const
    {
        const PieceDraggable* seat = page()->seats().at(key);
        return page()->planArea()->mapFromScene(seat->mapToScene(seat->boundingRect().center()));
    }
    QSizeF board() const { return page()->planArea()->boardSize(); }

    // Presses on `pressed` at `from`, moves to `to` in `steps` steps and
    // releases there (both in `pressed`'s coordinates). A tile's drag runs
    // an event loop of its own from the move that starts it; every step is
    // queued before the move before it is sent, so the steps reach the drag
    // there as the mouse's would.
    static void drag(QWidget* pressed, QPoint from, QPoint to, int steps = 8)
    {
        // A drag opens no dialog (a tap in edit mode opens the pupil picker).
        QString dialog;
        // Expected to stay unused: the one pending answer at the end shows that no dialog opened.
        // If one did, its name goes into the failure message.
        DialogRunner::setNextAnswer([&dialog](QDialog& d) {
            dialog = d.objectName();
            return int(QDialog::Rejected);
        });
        QTest::mousePress(pressed, Qt::LeftButton, {}, from);
        int step = 0;
        bool released = false;
        std::function<void()> next = [&] {
            if (step < steps) {
                ++step;
                QTimer::singleShot(0, next);
                // The last step lands exactly on the target whatever was rounded before. A move of
                // 200 in 8 steps advances by 25 each time.
                QTest::mouseMove(pressed, from + (to - from) * step / steps);
                return;
            }
            QTest::mouseRelease(pressed, Qt::LeftButton, {}, to);
            released = true;
        };
        QTimer::singleShot(0, next);
        ASSERT_TRUE(QTest::qWaitFor([&] { return released; }, 5000));
        test::nextTurns();
        EXPECT_EQ(DialogRunner::pendingAnswers(), 1) << "opened " << dialog.toStdString();
        DialogRunner::clearAnswers();
    }

    void expectOnClassroom() const
    {
        // Index 2 is the classroom. A pager that had taken the drag for a swipe would show another
        // page or still be dragging.
        EXPECT_EQ(hub->aktSeite(), 2);
        EXPECT_EQ(hub->pagedView()->currentIndex(), 2);
        EXPECT_FALSE(hub->pagedView()->isDragging());
    }

    StartUnterrichtScreen* hub = nullptr;
};

} // namespace

TEST_F(SitzplanHubTest, ASeatIsDraggedInEveryDirectionAndTheHubStaysOnItsPage)
{
    ASSERT_TRUE(open([] { sitz(kHauptplan, 0, 1000, 0.4, 0.4); }));
    struct Row {
        const char* name;
        QPoint by;
    };
    const Row rows[] = {
        {"right", {200, 0}}, {"left", {-200, 0}}, {"up", {0, -150}}, {"down", {0, 150}}, {"short sideways", {-24, 3}}};
    for (const Row& row : rows) {
        // Starts each direction from the same place, so the expected target is 0.4 plus the move
        // divided by the board's size. Without the refresh the tile would still be where the last
        // round dropped it.
        sitz(kHauptplan, 0, 1000, 0.4, 0.4);
        page()->refresh();
        const QPoint from = seatPoint(0);
        drag(viewport(), from, from + row.by);
        const auto seat = box(kHauptplan).get(0);
        ASSERT_NE(seat, nullptr) << row.name;
        EXPECT_EQ(seat->sid, 1000) << row.name;
        // The mouse moves in whole pixels while the place is stored as a fraction, so 1.5 pixels
        // are allowed, converted into a fraction of the board.
        EXPECT_NEAR(*seat->x, 0.4 + row.by.x() / board().width(), 1.5 / board().width()) << row.name;
        EXPECT_NEAR(*seat->y, 0.4 + row.by.y() / board().height(), 1.5 / board().height()) << row.name;
        EXPECT_EQ(box(kHauptplan).length(), 1u) << row.name;
        EXPECT_TRUE(settings().get("selectedItems").isNull()) << row.name << ": no tap";
        expectOnClassroom();
    }
    // A press beside the tiles still turns the page.
    drag(viewport(), QPoint(20, 300), QPoint(-400, 300));
    EXPECT_EQ(hub->pagedView()->currentIndex(), 3);
}

TEST_F(SitzplanHubTest, ANewSeatIsDraggedFromTheSideColumnIntoThePlan)
{
    ASSERT_TRUE(open([] { sitz(kHauptplan, 0, 1000, 0.1, 0.1); }));
    auto* neu = page()->findChild<InventoryPiece*>();
    ASSERT_NE(neu, nullptr);
    ASSERT_TRUE(neu->isVisible());
    const QPoint grab(6, 5);
    const QPoint ziel(int(board().width() * 0.5), int(board().height() * 0.3));
    // The target is the wanted corner plus the grab offset. It is mapped into the coordinates of
    // neu because drag() sends its events to the pressed widget, even when the pointer is far
    // outside it.
    drag(neu, grab, neu->mapFromGlobal(viewport()->mapToGlobal(ziel + grab)), 10);
    ASSERT_EQ(box(kHauptplan).length(), 2u);
    std::shared_ptr<PieceData> added;
    // The new seat is recognised by not having the id 0 of the existing one, so its key need not
    // be known.
    for (const auto& piece : box(kHauptplan).values())
        if (piece && piece->pieceID != 0)
            added = piece;
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->sid, -1);
    EXPECT_NEAR(*added->x, 0.5, 1.5 / board().width());
    EXPECT_NEAR(*added->y, 0.3, 1.5 / board().height());
    EXPECT_EQ(page()->seats().size(), 2u);
    expectOnClassroom();
}

TEST_F(SitzplanHubTest, UndoShowsTheRestoredPlanAtOnce)
{
    ASSERT_TRUE(open([] {
        sitz(kHauptplan, 0, 1000, 0.2, 0.2);
        sitz(kHauptplan, 1, 1001, 0.6, 0.2);
    }));
    const QPointF vorher = page()->seats().at(0)->pos();
    const QPoint from = seatPoint(0);
    drag(viewport(), from, from + QPoint(200, 120));
    // Makes sure the drag of 200 pixels took effect. Otherwise the tile would be at vorher all
    // along and the check after the undo would prove nothing.
    ASSERT_GT(page()->seats().at(0)->pos().x(), vorher.x() + 150);

    HubToolTile* undo = hub->appBar()->tile(2, QStringLiteral("rueckgaengig"));
    ASSERT_TRUE(undo->isVisible());
    ASSERT_TRUE(undo->isEnabled());
    QTest::mouseClick(undo, Qt::LeftButton);
    test::nextTurns();
    EXPECT_NEAR(*box(kHauptplan).get(0)->x, 0.2, 1e-9);
    ASSERT_EQ(page()->seats().count(0), 1u);
    EXPECT_EQ(page()->seats().at(0)->pos(), vorher) << "the tile is drawn where the restored plan has it";
    EXPECT_EQ(page()->seats().size(), 2u);
    expectOnClassroom();
}

TEST_F(SitzplanHubTest, UndoIsDisabledWhileAnotherPlanIsShown)
{
    ASSERT_TRUE(open([] {
        sitz(kHauptplan, 0, 1000, 0.2, 0.2);
        sitz(kRaum2, 0, 1001, 0.5, 0.5);
    }));
    // A change of the main plan that the undo could take back.
    const QPoint from = seatPoint(0);
    drag(viewport(), from, from + QPoint(0, 150));
    ASSERT_EQ(pieceHistory().size(), 1u);
    ASSERT_NE(box(kHauptplan).get(0), nullptr);
    // Read back instead of calculated, so that the later comparison can ask for exactly the same
    // value.
    const double y = *box(kHauptplan).get(0)->y;
    ASSERT_GT(y, 0.3);

    settings().put("raumSitzplan", 2);
    test::nextTurns();
    ASSERT_EQ(&page()->plan(), &kRaum2Tabelle);
    HubToolTile* undo = hub->appBar()->tile(2, QStringLiteral("rueckgaengig"));
    ASSERT_TRUE(undo->isVisible());
    EXPECT_FALSE(undo->isEnabled());
    // A disabled tile ignores the click. The signal is therefore sent directly as well, to reach
    // the handling behind the button.
    QTest::mouseClick(undo, Qt::LeftButton);
    emit hub->appBar()->rueckgaengig(); // not even a call from elsewhere
    test::nextTurns();
    ASSERT_NE(box(kHauptplan).get(0), nullptr);
    EXPECT_EQ(*box(kHauptplan).get(0)->y, y) << "the main plan is not changed out of sight";
    EXPECT_EQ(pieceHistory().size(), 1u);
    EXPECT_NEAR(*box(kRaum2).get(0)->x, 0.5, 1e-9);

    // The history still holds its one step, so undo is offered again as soon as the main plan
    // returns.
    settings().put("raumSitzplan", 1);
    test::nextTurns();
    EXPECT_TRUE(undo->isEnabled());
}

TEST_F(SitzplanHubTest, TheSelectionStaysWithItsPlanAndItsTiles)
{
    // Judges by the colour a tile is drawn in, not by the selectedItems setting, so the display
    // and the stored selection are checked apart.
    const auto pinkeKeys = [this] {
        std::vector<qint64> keys;
        for (const auto& [key, seat] : page()->seats())
            if (seat->look().fill == palette::seat::selected)
                keys.push_back(key);
        return keys;
    };
    ASSERT_TRUE(open([] {
        // Both plans get the same keys 0, 1 and 2, at x 0.1, 0.3 and 0.5. A selection carried from
        // one to the other would therefore light up tiles there.
        for (const PlanRoom* room : {&kRaum2, &kGruppeA})
            for (qint64 key : {0, 1, 2})
                sitz(*room, key, -1, 0.1 + 0.2 * double(key), 0.3);
    }));
    settings().put("raumSitzplan", 2);
    test::nextTurns();
    settings().put("gedrueckt", 16);
    settings().put("selectMode", true);
    test::nextTurns();
    for (qint64 key : {0, 2})
        QTest::mouseClick(viewport(), Qt::LeftButton, {}, seatPoint(key));
    test::nextTurns();
    ASSERT_EQ(pinkeKeys(), (std::vector<qint64>{0, 2}));

    // Out of edit mode nothing shows as selected.
    settings().put("gedrueckt", 0);
    test::nextTurns();
    EXPECT_TRUE(pinkeKeys().empty());
    // The selection was hidden, not dropped: returning to mode 16 shows the same two keys again
    // without a click.
    settings().put("gedrueckt", 16);
    test::nextTurns();
    ASSERT_EQ(pinkeKeys(), (std::vector<qint64>{0, 2}));

    // Another plan starts without the selection.
    settings().put("raumSitzplan", 3);
    test::nextTurns();
    ASSERT_EQ(&page()->plan(), &kGruppeATabelle);
    EXPECT_TRUE(settings().get("selectedItems").isNull());
    // Written again after the switch, since a plan with modeResetOnWindow clears the stored mode
    // when its page starts. Without mode 16 no tile would be pink anyway.
    settings().put("gedrueckt", 16);
    test::nextTurns();
    EXPECT_TRUE(pinkeKeys().empty());

    // A template's new tiles take the keys from 0 again, unselected.
    for (qint64 key : {0, 1})
        QTest::mouseClick(viewport(), Qt::LeftButton, {}, seatPoint(key));
    test::nextTurns();
    ASSERT_EQ(pinkeKeys(), (std::vector<qint64>{0, 1}));
    DialogRunner::setNextAnswer([](QDialog& dialog) {
        auto* vorlage = qobject_cast<SitzplanVorlageDialog*>(&dialog);
        EXPECT_NE(vorlage, nullptr);
        if (vorlage)
            vorlage->anlegen();
        return int(QDialog::Accepted);
    });
    auto* edit = page()->findChild<SitzplanEditPanel*>();
    ASSERT_NE(edit, nullptr);
    QTest::mouseClick(edit->vorlage(), Qt::LeftButton);
    test::nextTurns(6);
    EXPECT_EQ(DialogRunner::pendingAnswers(), 0);
    // More than the three seats from before shows that the template was written. The new tiles 0
    // and 1 reuse the keys just selected, so an old selection would be visible on them.
    EXPECT_GT(box(kGruppeA).length(), 3u);
    EXPECT_TRUE(settings().get("selectedItems").isNull());
    EXPECT_TRUE(pinkeKeys().empty());
}
