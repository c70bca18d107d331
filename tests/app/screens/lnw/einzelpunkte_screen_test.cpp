/*
 * Checks the points entry screen as a pupil's marks are typed, tapped, undone and refused, and how
 * its table, panel and menu are laid out. A test usually sets the assessment's tasks, opens the
 * screen in a window of its own, selects a cell and sends keys or tile taps; the result is read
 * from the stored entry rather than from the table. Tasks have to be set before the screen is
 * built, or `neuBauen` called after they change. The last test looks at the screens inside the
 * evaluation host.
 */
#include "app/support/lnw_fixture.h"
#include "models/restartable_timer.h"
#include "platform/timer_backend.h"
#include "screens/lnw/einzelpunkte_screen.h"
#include "screens/lnw/einzelpunkte_table.h"
#include "screens/lnw/lnw_auswertung_screen.h"
#include "screens/lnw/lnw_hooks.h"
#include "screens/lnw/punkte_tastatur.h"
#include "screens/noten/noten_screen.h"
#include "styles/palette.h"
#include "ui/fixed_column_table.h"
#include "ui/paged_view.h"
#include "wisp/io/faulty_file_system.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace kobrix;
using namespace kobrix::test;

namespace {

class EinzelpunkteScreenTest : public LnwFixture {
protected:
    void TearDown() override
    {
        // The window owns the screen, which works on the fixture's data and timer, so it goes
        // before the base fixture is torn down.
        m_fenster.reset();
        LnwFixture::TearDown();
    }

    // The screen in a window of `groesse`, with `n` pupils.
    EinzelpunkteScreen& oeffnen(const EinzelpunkteVariante& variante, int n = 3, QSize groesse = {1000, 900})
    {
        // Padding to two digits makes text order and number order agree, so the tests can take row
        // r as pupil r + 1.
        for (qint64 sid = 1; sid <= n; ++sid)
            addPupil(sid, QStringLiteral("S%1").arg(sid, 2, 10, QChar(u'0')), QStringLiteral("V"));
        m_fenster = std::make_unique<QWidget>();
        m_fenster->resize(groesse);
        m_screen = new EinzelpunkteScreen(variante, id, timer, m_fenster.get());
        m_screen->resize(groesse);
        m_screen->neuBauen();
        return *m_screen;
    }
    void taste(int key, const QString& text = {}, Qt::KeyboardModifiers mod = {}, bool wiederholt = false)
    {
        // `sendEvent` delivers at once, so the event may live on the stack and the stored value
        // can be checked on the next line.
        QKeyEvent druck(QEvent::KeyPress, key, mod, text, wiederholt);
        QApplication::sendEvent(m_screen, &druck);
    }
    // The 0 in the fourth place starts the cell afresh: the next digit replaces the stored value
    // instead of extending it.
    void waehle(int row, int task, int subtask) { m_screen->model().setAuswahl({row, task, subtask, 0}); }
    double zelle(qint64 sid, int task, int subtask, bool nt = false) const
    {
        const auto e = von(sid);
        const auto& raster = nt ? e->einzelpunkteNT : e->einzelpunkte;
        // -2 says that the entry has no grid at all, which keeps it apart from -1, an empty cell
        // in an existing grid.
        return raster ? raster->at(task).at(subtask) : -2;
    }

    // Declared in this order because the timer refers to the backend and the screen to the timer;
    // members are destroyed in reverse, so each outlives its user.
    FakeTimerBackend backend;
    RestartableTimer timer{10, backend};
    std::unique_ptr<QWidget> m_fenster;
    EinzelpunkteScreen* m_screen = nullptr;
};

TEST_F(EinzelpunkteScreenTest, KeysTypeStoreAndMove)
{
    lnwAendern(id, [](LNW& l) { l.aufgaben = {{10, 10}, {30}}; });
    auto& s = oeffnen(einzelpunkte::kAufgaben);
    // No row selected: nothing.
    taste(Qt::Key_5, QStringLiteral("5"));
    EXPECT_EQ(zelle(1, 0, 0), -1);
    waehle(0, 0, 0);
    taste(Qt::Key_2, QStringLiteral("2"));
    taste(Qt::Key_5, QStringLiteral("5"), {}, true); // a held key enters once
    taste(Qt::Key_Comma, QStringLiteral(","));
    EXPECT_EQ(zelle(1, 0, 0), 2.5);
    // Keypad Enter and the main full stop do nothing.
    taste(Qt::Key_Enter, {}, Qt::KeypadModifier);
    taste(Qt::Key_Period, QStringLiteral("."));
    // The fourth number is 2 after the two accepted keys, "2" and the comma; the held 5, Enter and
    // the full stop left it alone.
    EXPECT_EQ(s.model().auswahl(), (EinzelpunkteAuswahl{0, 0, 0, 2}));
    // The keypad's decimal key is a half point, Backspace takes it back.
    taste(Qt::Key_Backspace);
    EXPECT_EQ(zelle(1, 0, 0), 2);
    // Tab as Enter: along the row to the next cell.
    taste(Qt::Key_Tab);
    EXPECT_EQ(s.model().auswahl(), (EinzelpunkteAuswahl{0, 0, 1, 0}));
    taste(Qt::Key_7, QStringLiteral("7"), Qt::KeypadModifier);
    EXPECT_EQ(zelle(1, 0, 1), 7);
    // 2 + 7 points out of 10 + 10 + 30.
    EXPECT_EQ(von(1)->note, 6); // 9 of 50
    // The grade is taken back once the last value goes.
    taste(Qt::Key_Left);
    taste(Qt::Key_Delete);
    taste(Qt::Key_Right);
    taste(Qt::Key_Delete);
    EXPECT_EQ(zelle(1, 0, 1), -1);
    EXPECT_EQ(von(1)->note, -1);
    EXPECT_EQ(s.redoListe().size(), 3u); // the typed values (2, the half, 7), not the removals
}

TEST_F(EinzelpunkteScreenTest, ExamPartCellsKeepToTheGradeScale)
{
    lnwAendern(id, [](LNW& l) {
        l.modus = true;
        // Each part is its share of the grade, its maximum and its kind. A maximum of -1 means the
        // part is graded directly, so its cells take grades; the second part takes points up to
        // 20.
        l.aufgaben = {{0.5, -1, 1}, {0.5, 20, 2}};
    });
    auto& s = oeffnen(einzelpunkte::kPruefungsteile);
    waehle(0, 0, 0);
    // Grades run from 1 to 6 in whole steps here, so 7, 0 and the half point are all refused and
    // the cell stays empty.
    for (int k : {Qt::Key_7, Qt::Key_0})
        taste(k, QString(QChar(u'0' + (k - Qt::Key_0))));
    taste(Qt::Key_Comma, QStringLiteral(","));
    EXPECT_EQ(zelle(1, 0, 0), -1);
    taste(Qt::Key_3, QStringLiteral("3"));
    EXPECT_EQ(zelle(1, 0, 0), 3);
    EXPECT_TRUE(s.redoListe().empty()); // no undo on the exam-part screens
    EXPECT_FALSE(s.findChild<QWidget*>(QStringLiteral("rueckgaengig"))->isVisibleTo(&s));
    waehle(0, 1, 0);
    taste(Qt::Key_Space, QStringLiteral(" "));
    EXPECT_EQ(zelle(1, 1, 0), 0.5);
}

TEST_F(EinzelpunkteScreenTest, UndoRestoresStepByStepAndAKeypadUndoSelectsThePreviousCell)
{
    lnwAendern(id, [](LNW& l) { l.aufgaben = {{100}}; });
    auto& s = oeffnen(einzelpunkte::kAufgaben, 1);
    waehle(0, 0, 0);
    // Every round replaces the value with the last digit of i, so the cell runs through 1 to 9, 0,
    // 1 and so on and ends at 0 for i = 30.
    for (int i = 1; i <= 30; ++i) {
        s.model().setAuswahl({0, 0, 0, 0});
        taste(Qt::Key_0 + i % 10, QString::number(i % 10));
    }
    // Thirty entries leave only 21 steps: the oldest ones drop out. What remains are the values
    // before entries 10 to 30, so undoing gives 29 % 10 = 9 first and stops at the 9 of entry 9.
    EXPECT_EQ(s.redoListe().size(), 21u);
    // Clicks on the icon and on the text "Rückgängig" beside it: one button.
    m_fenster->show();
    auto* undo = s.findChild<QToolButton*>(QStringLiteral("rueckgaengig"));
    ASSERT_EQ(undo->text(), QStringLiteral("Rückgängig"));
    // Wider than the icon plus half the text, so a click near the right edge really falls on the
    // text.
    ASSERT_GT(undo->width(), undo->iconSize().width() + undo->fontMetrics().horizontalAdvance(undo->text()) / 2);
    for (int i = 29; i >= 9; --i) {
        const int x = i % 2 ? 4 : undo->width() - 6;
        QTest::mouseClick(undo, Qt::LeftButton, {}, QPoint(x, undo->height() / 2));
        EXPECT_EQ(zelle(1, 0, 0), i % 10) << i;
    }
    s.rueckgaengig(); // nothing left
    EXPECT_EQ(zelle(1, 0, 0), 9);

    // Keypad in A, then B: undo restores B and selects A, then restores A and stays.
    lnwAendern(id, [](LNW& l) { l.aufgaben = {{4, 4}}; });
    s.neuBauen();
    waehle(0, 0, 0);
    // Tile k stands for k / 2 points: 2 gives 1, 6 gives 3. A tap also moves on to the next cell,
    // unlike a typed digit, which waits for more.
    s.kachelTippen(2); // 1 into A, on to B
    EXPECT_EQ(s.model().auswahl(), (EinzelpunkteAuswahl{0, 0, 1, 0}));
    s.kachelTippen(6); // 3 into B, stays on the row's last cell
    EXPECT_EQ(zelle(1, 0, 1), 3);
    s.rueckgaengig();
    EXPECT_EQ(zelle(1, 0, 1), -1);
    EXPECT_EQ(s.model().auswahl().subtask, 0);
    s.rueckgaengig();
    EXPECT_EQ(zelle(1, 0, 0), 9); // as it was before the keypad
    EXPECT_EQ(s.model().auswahl().subtask, 0);
}

TEST_F(EinzelpunkteScreenTest, ARefusedWriteShowsTheMessageAndKeepsWhatIsStored)
{
    lnwAendern(id, [](LNW& l) { l.aufgaben = {{10}}; });
    auto& s = oeffnen(einzelpunkte::kAufgaben, 1);
    waehle(0, 0, 0);
    taste(Qt::Key_4, QStringLiteral("4"));
    // The store is opened again on a file system that can fail, after the 4 was written normally.
    // The first write from here on is refused, so the 5 must change neither the entry nor the undo
    // list.
    reopenOn(faulty);
    faulty.failCall(1, wisp::FaultyFileSystem::Op::Write);
    taste(Qt::Key_5, QStringLiteral("5"));
    EXPECT_EQ(zelle(1, 0, 0), 4);
    EXPECT_EQ(s.redoListe().size(), 1u);
    auto* fehler = s.findChild<QLabel*>(QStringLiteral("einzelpunkteFehler"));
    ASSERT_TRUE(fehler);
    EXPECT_EQ(fehler->text(), QStringLiteral("Die Eingabe konnte nicht gespeichert werden."));
    // An undo refused likewise keeps the entry and the step.
    faulty.failCall(1, wisp::FaultyFileSystem::Op::Write);
    s.rueckgaengig();
    EXPECT_EQ(zelle(1, 0, 0), 4);
    EXPECT_EQ(s.redoListe().size(), 1u);
}

TEST_F(EinzelpunkteScreenTest, KeypadTilesWriteAndTheMakeUpExamKeypadIgnoresUnmarkedRows)
{
    lnwAendern(id, [](LNW& l) { l.aufgaben = {{4}}; });
    auto& s = oeffnen(einzelpunkte::kAufgaben, 2);
    waehle(0, 0, 0);
    // A maximum of 4 gives nine tiles from 0 to 4 in half steps, plus "-" for clearing the cell;
    // the maximum of 8 further down gives 17 + 1.
    EXPECT_EQ(s.tastatur().kacheln().size(), 10u);
    s.tastatur().kacheln()[8]->click(); // "4"
    EXPECT_EQ(zelle(1, 0, 0), 4);
    EXPECT_EQ(von(1)->note, 1);
    waehle(0, 0, 0);
    s.kachelTippen(9); // "-" on the only value
    EXPECT_EQ(zelle(1, 0, 0), -1);
    EXPECT_EQ(von(1)->note, -1);

    lnwAendern(id, [](LNW& l) {
        l.modus = true;
        l.aufgaben = {{1, 8, 1}};
        l.aufgabenNT = l.aufgaben;
        l.schluesselNT = l.schluessel;
    });
    setze(2, [](NotenSchriftlichEintrag& e) {
        e.nachschrift = true;
        e.einzelpunkteNT = NumberGrid{{-1, -1, -1}};
    });
    // Destroys the old screen with its window before the one for the make-up date is built;
    // `m_screen` must not be used until it is set again.
    m_fenster.reset();
    m_fenster = std::make_unique<QWidget>();
    m_fenster->resize(1000, 900);
    m_screen = new EinzelpunkteScreen(einzelpunkte::kPruefungsteileNT, id, timer, m_fenster.get());
    auto& nt = *m_screen;
    ASSERT_EQ(nt.model().pupilRows(), 1);
    EXPECT_EQ(nt.tastatur().kacheln().size(), 18u);
    setze(2, [](NotenSchriftlichEintrag& e) { e.note = 3; }); // given without points
    waehle(0, 0, 0);
    // A grade can exist without any points. Deleting in a cell that is already empty must not
    // recompute it, or the 3 would be lost.
    taste(Qt::Key_Delete); // on the empty cell: nothing removed, the grade stays
    EXPECT_EQ(von(2)->note, 3);
    waehle(0, 0, 0);
    nt.kachelTippen(10); // 5 BE
    EXPECT_EQ(zelle(2, 0, 0, true), 5);
    // The open screen still lists the row, so the mark has to be looked up again when a tile is
    // tapped. Tile 12 would write 6; the 5 must stay.
    setze(2, [](NotenSchriftlichEintrag& e) { e.nachschrift = false; }); // unmarked meanwhile
    waehle(0, 0, 0);
    nt.kachelTippen(12);
    EXPECT_EQ(zelle(2, 0, 0, true), 5);
}

TEST_F(EinzelpunkteScreenTest, FramePanelAndMenu)
{
    lnwAendern(id, [](LNW& l) { l.aufgaben = {{7, 5.5}}; });
    auto& s = oeffnen(einzelpunkte::kAufgaben, 2, {1000, 900});
    waehle(0, 0, 0);
    // The panel's share of the height depends on the selected cell: 630 of 900 pixels for the
    // maximum 7, 477 for 5.5.
    EXPECT_EQ(s.panelHoehe(), std::lround(0.7 * 900));
    waehle(0, 0, 1);
    EXPECT_EQ(s.panelHoehe(), std::lround(0.53 * 900));
    EXPECT_LE(s.menuHoehe(), 26);
    m_fenster->resize(1000, 390);
    // The cell with 5.5 is still selected, yet a low window gives it the larger share as well: 273
    // pixels rather than 207.
    EXPECT_EQ(s.panelHoehe(), std::lround(0.7 * 390));
    // The direction switch's key turns the panel's arrows.
    auto* richtung = s.findChild<QLabel*>(QStringLiteral("richtung"));
    EXPECT_EQ(richtung->text(), QStringLiteral("vor / zurück"));
    settings().put("punkteGeheNachUnten", true);
    QCoreApplication::processEvents();
    EXPECT_EQ(richtung->text(), QStringLiteral("Zelle rauf / runter"));
    // The font size grows the table while the setting changes.
    const double f = s.model().masse().f;
    settings().put("einzelpunkteFontSize", 45.0);
    QCoreApplication::processEvents();
    EXPECT_GT(s.model().masse().f, f);
}

TEST_F(EinzelpunkteScreenTest, TheMainTasksTableIsHeldLowWithBarsAndEveryTableIsIndentedWhileItIsNarrow)
{
    // At 1280 × 800 F is 555 × 35 / 1600: a tasks table of 3 subtasks is
    // about 33 + 24.8 F wide, of 20 subtasks 33 + 79.2 F; an exam-parts
    // table of 2 parts 33 + 46 F, of 5 parts 33 + 78.4 F; 0.7 × 1280 = 896.
    struct Fall {
        const EinzelpunkteVariante& variante;
        int spalten; // subtasks or exam parts
        int balken;
        bool niedrig; // 0.7 × 800 high rather than the whole area
        // Applies while the table is narrower than the 896 pixels. With F about 12.14 the tables
        // of 3 subtasks (334) and 2 parts (591) are indented, those of 20 subtasks (995) and 5
        // parts (985) are not.
        int einzug;
        bool passt; // the area holds the whole table
    };
    const Fall faelle[] = {
        {einzelpunkte::kAufgaben, 3, 14, true, 40, true},       {einzelpunkte::kAufgaben, 20, 14, true, 0, false},
        {einzelpunkte::kAufgabenNT, 3, 0, false, 40, true},     {einzelpunkte::kAufgabenNT, 20, 0, false, 0, false},
        {einzelpunkte::kPruefungsteile, 2, 0, false, 40, true}, {einzelpunkte::kPruefungsteileNT, 5, 0, false, 0, true},
    };
    for (qint64 sid = 1; sid <= 40; ++sid)
        addPupil(sid, QStringLiteral("S%1").arg(sid, 2, 10, QChar(u'0')), QStringLiteral("V"));
    for (const Fall& f : faelle) {
        const bool teile = f.variante.pruefungsteile;
        lnwAendern(id, [&](LNW& l) {
            l.modus = teile;
            // Equal shares that add up to 1, such as five parts of 0.2. The task screens get a
            // single task with `spalten` subtasks of 2 points instead.
            l.aufgaben = teile ? NumberGrid(f.spalten, NumberList{1.0 / f.spalten, 10, 1})
                               : NumberGrid{NumberList(f.spalten, 2.0)};
            l.aufgabenNT = l.aufgaben;
            l.schluesselNT = l.schluessel;
        });
        // The make-up tables list marked pupils only, so all 40 are marked to give every case the
        // same number of rows.
        for (qint64 sid = 1; sid <= 40; ++sid)
            setze(sid, [](NotenSchriftlichEintrag& e) { e.nachschrift = true; });
        const std::string fall = std::to_string(f.spalten) + (teile ? " parts" : " subtasks") +
                                 (f.variante.termin == Termin::Nachtermin ? ", make-up" : "");
        m_fenster = std::make_unique<QWidget>();
        m_fenster->resize(1280, 800);
        m_screen = new EinzelpunkteScreen(f.variante, id, timer, m_fenster.get());
        m_screen->resize(1280, 800);
        m_fenster->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_fenster.get()));
        ASSERT_EQ(m_screen->model().pupilRows(), 40) << fall;
        FixedColumnTable& t = m_screen->table().table();
        auto* flaeche = m_screen->findChild<QWidget*>(QStringLiteral("tabellenFlaeche"));
        ASSERT_TRUE(flaeche);

        EXPECT_EQ(t.scrollBarThickness(), f.balken) << fall;
        if (f.balken > 0) {
            EXPECT_EQ(t.body()->horizontalScrollBar()->height(), f.balken) << fall;
        }
        EXPECT_EQ(t.mapTo(flaeche, QPoint()).y(), 5) << fall; // at the top of the area
        EXPECT_EQ(t.height(), f.niedrig ? 560 : flaeche->height() - 10) << fall;
        // The table is as wide as its columns where it fits, else as the
        // area, and shifted right by half the indent.
        const int platz = flaeche->width() - 45;
        EXPECT_EQ(m_screen->table().width(), f.passt ? t.fullWidth() : platz - f.einzug) << fall;
        EXPECT_EQ(t.body()->horizontalScrollBar()->maximum() == 0, f.passt) << fall;
        const double mitte = m_screen->table().mapTo(flaeche, QPoint()).x() + m_screen->table().width() / 2.0;
        EXPECT_NEAR(mitte - (25 + platz / 2.0), f.einzug / 2.0, 1) << fall;
    }
}

TEST_F(EinzelpunkteScreenTest, TheMenuIsSharedWithTheGradeOverviewAndItsSliderSizesTheTableWhileItMoves)
{
    write(settings(), klassekeys::kHj1, RecordDateTime::startOfDay(QDate(2024, 9, 9)));
    write(settings(), klassekeys::kHj2, RecordDateTime::startOfDay(QDate(2025, 2, 3)));
    lnwAendern(id, [](LNW& l) { l.aufgaben = {{4, 4}}; });
    auto& s = oeffnen(einzelpunkte::kAufgaben, 2);
    // The undo icon is grey while there is nothing to undo, black once there is.
    auto iconFarbe = [&] {
        const QImage bild = s.findChild<QToolButton*>(QStringLiteral("rueckgaengig"))->icon().pixmap(64).toImage();
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x)
                if (bild.pixelColor(x, y).alpha() == 255)
                    return bild.pixelColor(x, y).rgb();
        return QRgb(0);
    };
    EXPECT_EQ(iconFarbe(), palette::grey.rgb());
    waehle(0, 0, 0);
    taste(Qt::Key_3, QStringLiteral("3"));
    EXPECT_EQ(iconFarbe(), QColor(Qt::black).rgb());

    auto* slider = s.findChild<QSlider*>(QStringLiteral("fontSizeSlider"));
    ASSERT_TRUE(slider);
    const int breite = s.table().table().fullWidth();
    slider->setValue(slider->minimum() + (slider->maximum() - slider->minimum()) / 2); // 35
    QCoreApplication::processEvents();
    const double f = s.model().masse().f;
    const auto schrift = [&] {
        for (const QLabel* l : s.findChildren<QLabel*>())
            if (l->text() == QStringLiteral("Schriftgröße"))
                return l->font().pixelSize();
        return -1;
    };
    EXPECT_EQ(schrift(), std::lround(f));
    slider->setValue(slider->maximum() - (slider->maximum() - slider->minimum()) / 6); // 45
    QCoreApplication::processEvents();
    // F is proportional to the font size, so moving from 35 to 45 scales it by 45 / 35. The menu's
    // label follows, rounded to whole pixels.
    EXPECT_DOUBLE_EQ(s.model().masse().f, f * 45 / 35);
    EXPECT_EQ(schrift(), std::lround(f * 45 / 35));
    // Were the menu rebuilt on each change, the slider would vanish under the user's drag.
    EXPECT_EQ(s.findChild<QSlider*>(QStringLiteral("fontSizeSlider")), slider); // not made anew while it moves
    EXPECT_GT(s.table().table().fullWidth(), breite);
    EXPECT_LE(s.menuHoehe(), 26);

    // Collapsed here, collapsed on the grade overview of the class.
    NotenScreen noten(timer);
    const auto zeigt = [](QWidget& w, const char* name) {
        const auto knoepfe = w.findChildren<QToolButton*>(QLatin1String(name));
        // `isVisibleTo` tells whether a button would show if its screen did, which is needed
        // because neither screen is shown here.
        return std::any_of(knoepfe.begin(), knoepfe.end(), [&](QToolButton* b) { return b->isVisibleTo(&w); });
    };
    EXPECT_TRUE(zeigt(noten, "menuHide"));
    s.findChild<QToolButton*>(QStringLiteral("menuHide"))->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(zeigt(s, "menuShow"));
    EXPECT_FALSE(zeigt(s, "menuHide"));
    EXPECT_TRUE(zeigt(noten, "menuShow"));
    EXPECT_FALSE(zeigt(noten, "menuHide"));
}

TEST_F(EinzelpunkteScreenTest, TwoHundredKeysPostedAtOnceAreAppliedInOrder)
{
    // 4 tasks of 5 subtasks make 20 cells a row, and 5 pupils make 100 cells, one for each digit.
    // The maximum of 9 admits all of them.
    lnwAendern(id, [](LNW& l) { l.aufgaben = NumberGrid(4, NumberList(5, 9.0)); });
    oeffnen(einzelpunkte::kAufgaben, 5);
    waehle(0, 0, 0);
    for (int i = 0; i < 100; ++i) {
        // Posted events wait in the queue, which takes ownership, so they must come from the heap.
        // None is handled before `processEvents`.
        QCoreApplication::postEvent(
            m_screen, new QKeyEvent(QEvent::KeyPress, Qt::Key_0 + i % 10, Qt::NoModifier, QString::number(i % 10)));
        QCoreApplication::postEvent(m_screen, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
    }
    QCoreApplication::processEvents();
    // Maps the running number back to its cell: i = 37 is pupil 2, task 3, subtask 2 and holds 7.
    // Tab on the last cell of a row must go on to the next pupil for this to hold.
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(zelle(i / 20 + 1, (i % 20) / 5, i % 5), i % 10) << i;
}

} // namespace

TEST_F(EinzelpunkteScreenTest, TheEvaluationHostShowsThePointsScreensOfItsKindOnPagesZeroAndTwo)
{
    for (qint64 sid = 1; sid <= 3; ++sid)
        addPupil(sid, QStringLiteral("S%1").arg(sid), QStringLiteral("V"));
    // Pupil 2 writes at the make-up date, so the host shows that date's pages.
    setze(2, [](NotenSchriftlichEintrag& e) { e.nachschrift = true; });
    // The hooks are shared by the whole process, so they are cleared before the screens are
    // installed and again at the end; otherwise later tests would inherit them.
    lnwHooks() = {};
    installEinzelpunkteScreens();
    for (bool pruefungsteile : {false, true}) {
        lnwAendern(id, [&](LNW& l) { l.modus = pruefungsteile; });
        // Built anew in each round, after the kind has been stored, so that its pages are made for
        // the matching kind.
        LnwAuswertungScreen host(id, pruefungsteile, timer);
        auto* seiten = host.findChild<PagedView*>(QStringLiteral("seiten"));
        for (int seite : {0, 2}) {
            auto* screen = seiten->page(seite)->findChild<EinzelpunkteScreen*>();
            ASSERT_NE(screen, nullptr) << pruefungsteile << " page " << seite;
            EXPECT_EQ(screen->model().variante().pruefungsteile, pruefungsteile) << seite;
            EXPECT_EQ(screen->model().variante().termin, seite == 0 ? Termin::Haupttermin : Termin::Nachtermin)
                << pruefungsteile;
            // The main grid lists the class, the make-up grid its writer only.
            EXPECT_EQ(screen->model().pupilRows(), seite == 0 ? 3 : 1) << pruefungsteile << " page " << seite;
        }
        EXPECT_EQ(seiten->page(1)->findChild<EinzelpunkteScreen*>(), nullptr);
    }
    lnwHooks() = {};
}
