/*
 * Opens the results pages for the main and the make-up date and compares their tables, statistics
 * and sizes with values worked out by hand. The fixture stores one assessment with three parts;
 * eintrag adds pupils' results, oeffnen builds a page from the boxes, and the small readers fetch
 * cell texts from whichever page was opened last. Results are therefore stored before a page is
 * opened, except where a test checks how an open page follows a change. The main page adds missing
 * entries when it opens and the make-up page does not, so the order of opening matters too.
 */
#include "app/screens/schluessel/zellen_passen.h"
#include "app/support/noten_fixture.h"
#include "app/support/screen_test_helpers.h"
#include "models/box_keys.h"
#include "models/box_values.h"
#include "models/lnw/create_lnw.h"
#include "models/restartable_timer.h"
#include "platform/timer_backend.h"
#include "screens/lnw/lnw_auswertung_screen.h"
#include "screens/lnw/lnw_hooks.h"
#include "screens/schluessel/pruefungsteile_details.h"
#include "screens/schluessel/schluessel_screen.h"
#include "screens/schluessel/zellen_tafel.h"
#include "ui/fixed_column_table.h"
#include "ui/noten_verteilung_chart.h"
#include "ui/paged_view.h"
#include "ui/shell/box_watch.h"
#include "ui/shrink_to_fit_text.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace kobrix {
namespace {

// The results pages of an assessment graded by exam parts: a text of 30 BE,
// a production by content and language and a mediation of 15 BE.
class PruefungsteileSeitenTest : public test::NotenFixture {
protected:
    void SetUp() override
    {
        NotenFixture::SetUp();
        auto l = lnw(kId, tag(2024, 11, 7), 2, QStringLiteral("Ex"));
        l->modus = true;
        // Content counts 45 % in parts graded by content and language, which leaves 55 % for
        // language.
        l->inhaltprozent = 0.45;
        // A row holds the weight, the BE and the kind of the part. The weights add up to 1, and -1
        // stands where a part has no BE because it gets partial grades.
        l->aufgaben = NumberGrid{{0.5, 30, 1}, {0.3, -1, 3}, {0.2, 15, 7}};
        // The make-up date has its own list and key. They start out equal here, but a test can
        // remove them without touching the main date.
        l->aufgabenNT = l->aufgaben;
        l->schluessel = standardSchluessel();
        l->schluesselNT = standardSchluessel();
        lnwbox().put(kId.toStdString(), l);
        settings().put("zeigeDeaktivierte", false);
    }

    // An entry as the points grid leaves it: the grid of its date and the
    // grade stored from it.
    void eintrag(qint64 sid, qint64 note, bool nachschrift, const NumberGrid& raster, bool geloescht = false,
                 const QString& tendenz = QStringLiteral(" "))
    {
        // The grade is stored as given and not worked out from the grid, so a test can make the
        // two disagree and see which one a page shows.
        auto e = ergebnis(*lnwbox().get(kId.toStdString()), sid, note, tendenz);
        e->nachschrift = nachschrift;
        e->geloescht = geloescht;
        // Points go into the grid of the pupil's own date. A make-up writer has an empty main
        // grid, which the main page shows as "-"; a main writer has no make-up grid at all.
        e->einzelpunkte = nachschrift ? kLeer : raster;
        e->einzelpunkteNT = nachschrift ? std::optional(raster) : std::nullopt;
        speichere(e);
    }

    // Replaces the page opened before, so pointers into the old one are no longer valid. The
    // readers below look their widgets up anew on each call and thus follow the new page.
    SchluesselScreen* oeffnen(const SchluesselVariante& variante, QSize groesse = {1280, 800})
    {
        m_screen = std::make_unique<SchluesselScreen>(variante, kId, timer);
        m_screen->resize(groesse);
        m_screen->show();
        test::nextTurns();
        return m_screen.get();
    }
    // Asks the table's model instead of the painted cells, so rows scrolled out of view can be
    // read too.
    QString zelle(int row, int column) const
    {
        TableCell c;
        static_cast<SchluesselTabelle*>(
            m_screen->findChild<FixedColumnTable*>(QStringLiteral("schuelerTabelle"))->model())
            ->cell(row, column, c);
        return c.plainText();
    }
    // Counts the mean row along with the pupils.
    int zeilen() const
    {
        return m_screen->findChild<FixedColumnTable*>(QStringLiteral("schuelerTabelle"))->model()->rowCount();
    }
    ZellenTafel* tafel(const char* name) const { return m_screen->findChild<ZellenTafel*>(QString::fromLatin1(name)); }
    // Row and column must exist, as nothing is checked here. Row 0 is the heading in the tables of
    // the parts and the key.
    QString tafelText(const char* name, int row, int column) const
    {
        return tafel(name)->zeilen()[std::size_t(row)].zellen[std::size_t(column)].zelle.plainText();
    }
    QString text(const char* name) const { return m_screen->findChild<QLabel*>(QString::fromLatin1(name))->text(); }
    QWidget* teil(const char* name) const { return m_screen->findChild<QWidget*>(QString::fromLatin1(name)); }

    static inline const QString kId = QStringLiteral("2024-11-07 10:00:00.000001_2");
    // -1 means nothing entered, and there is one row for each part. An empty grid differs from an
    // entry without a grid.
    static inline const NumberGrid kLeer{{-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}};
    // Grade 2 on every part: 21 of 30, content and language 2, 10.5 of 15.
    static inline const NumberGrid kZwei{{21, -1, -1}, {2, 2, -1}, {10.5, -1, -1}};
    // Grade 4 on every part: 12 of 30, 4 and 4, 6 of 15.
    static inline const NumberGrid kVier{{12, -1, -1}, {4, 4, -1}, {6, -1, -1}};
    // The timer uses the backend and the screen is given the timer. Members are destroyed in
    // reverse order, so the screen goes first and the backend last.
    FakeTimerBackend backend;
    RestartableTimer timer{10, backend};
    std::unique_ptr<SchluesselScreen> m_screen;
};

TEST_F(PruefungsteileSeitenTest, OpeningMakesTheMainEntriesAndTheMakeUpPageWritesNothing)
{
    addPupil(1, QStringLiteral("Adler"), QStringLiteral("Mia"));
    addPupil(2, QStringLiteral("Berg"), QStringLiteral("Ole"));
    addPupil(3, QStringLiteral("Cem"), QStringLiteral("Ada"), kKlasse, false);
    addPupil(4, QStringLiteral("Dorn"), QStringLiteral("Lea"));
    addPupil(5, QStringLiteral("Ernst"), QStringLiteral("Tim"), kKlasse, false);
    eintrag(1, 2, false, kZwei);
    eintrag(4, 4, true, kVier);
    eintrag(5, 3, true, kZwei); // inactive; its grid gives 2, so a refresh would write
    settings().put("notenMenu", false);
    settings().put("schluesselFontSize", 30.0);
    settings().put("punkteGeheNachUnten", false);

    // The watch starts after the entries and settings are stored, so it counts what opening the
    // page writes and nothing from the preparation.
    BoxWatch watch;
    for (const char* box : {"schriftlichbox", "settingsboxKlasse", "lnwbox"})
        watch.watch(std::string(box));
    QSignalSpy geschrieben(&watch, &BoxWatch::changed);
    // The make-up page comes first, because the main page would add an entry for Berg and spoil
    // the count of 3.
    oeffnen(schluessel::kFsNT);
    EXPECT_EQ(geschrieben.count(), 0);
    EXPECT_EQ(schriftlichbox().length(), 3u);
    ASSERT_EQ(zeilen(), 2); // Dorn and the mean row
    EXPECT_EQ(zelle(0, 1), QStringLiteral("Dorn"));
    EXPECT_EQ(text("detailsTitel"), QStringLiteral("  Details zu den Prüfungsteilen"));
    EXPECT_EQ(m_screen->findChild<NotenVerteilungChart*>(), nullptr);

    oeffnen(schluessel::kFs);
    // Berg had no entry, so the main page made one: no grade, main date, not discarded and an
    // empty grid.
    const auto neu = schriftlichbox().get(schriftlichKey(kId, 2).toStdString());
    ASSERT_TRUE(neu);
    EXPECT_EQ(neu->note, -1);
    EXPECT_EQ(neu->nachschrift, false);
    EXPECT_EQ(neu->geloescht, false);
    EXPECT_EQ(neu->einzelpunkte, kLeer);
    // Cem is inactive and has no entry, and opening leaves it so.
    EXPECT_FALSE(schriftlichbox().get(schriftlichKey(kId, 3).toStdString()));
    EXPECT_EQ(schriftlichbox().get(schriftlichKey(kId, 1).toStdString())->note, 2); // only read
    // Three active pupils and the mean row. Ernst has an entry but is inactive, and
    // zeigeDeaktivierte is off.
    ASSERT_EQ(zeilen(), 4);
    const char* const namen[] = {"Adler", "Berg", "Dorn"};
    const char* const noten[] = {"2 ", "-", "-"}; // Dorn writes at the make-up date
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(zelle(r, 1), QString::fromLatin1(namen[r]));
        EXPECT_EQ(zelle(r, 3), QString::fromLatin1(noten[r])) << r;
    }
    EXPECT_EQ(text("detailsTitel"), QStringLiteral("  Weitere Informationen zur Prüfung"));
    EXPECT_NE(m_screen->findChild<NotenVerteilungChart*>(), nullptr);
    // The menu line keeps the hidden slider of another page.
    EXPECT_FALSE(teil("fontSizeSlider")->isVisibleTo(m_screen.get()));
}

TEST_F(PruefungsteileSeitenTest, StatisticsOfBothDates)
{
    for (qint64 sid = 1; sid <= 5; ++sid)
        addPupil(sid, QStringLiteral("P%1").arg(sid), QStringLiteral("V"));
    eintrag(1, 2, true, kZwei);
    eintrag(2, 4, true, kVier);
    eintrag(3, 1, true, kZwei, true); // not counted
    eintrag(4, 3, false, kLeer);
    eintrag(5, 2, false, kZwei);

    oeffnen(schluessel::kFsNT);
    EXPECT_EQ(m_screen->findChild<ShrinkToFitText*>(QStringLiteral("statistikTitel"))->text(),
              QStringLiteral(" Auswertung (Nachtermin)"));
    EXPECT_EQ(tafelText("statistik", 2, 0), QStringLiteral("2 (3)"));
    // Pupils 1 and 2 count with grades 2 and 4, which gives the mean (2 + 4) / 2 = 3.00. The 1 of
    // the discarded pupil 3 would have lowered it.
    const char* const anzahl[] = {"-", "1", "-", "1", "-", "-"};
    for (int g = 1; g <= 6; ++g)
        EXPECT_EQ(tafelText("statistik", 2, g), QString::fromLatin1(anzahl[g - 1])) << g;
    EXPECT_EQ(tafelText("statistik", 2, 7), QStringLiteral("Ø  3.00"));
    EXPECT_EQ(zelle(0, 3), QStringLiteral("2 "));
    EXPECT_EQ(zelle(1, 3), QStringLiteral("4 "));
    // Row 3 is the mean row here: the discarded pupil still has a row of their own above it.
    EXPECT_EQ(zelle(3, 3), QStringLiteral("3.00"));
    // Means of the make-up parts: 16.5 of 30, partial grades 2 and 4.
    EXPECT_EQ(tafelText("pruefungsteile", 1, 2), QStringLiteral("16.5 / 30 BE"));
    // Pupil 1 has 2 for both content and language and pupil 2 has 4 for both, so the weighting
    // changes nothing and the mean is 3.00. The BE mean above is (21 + 12) / 2.
    EXPECT_EQ(tafelText("pruefungsteile", 2, 2), QStringLiteral("Ø 3.00"));

    oeffnen(schluessel::kFs);
    EXPECT_EQ(m_screen->findChild<ShrinkToFitText*>(QStringLiteral("statistikTitel"))->text(),
              QStringLiteral(" \nAuswertung (Haupttermin) "));
    EXPECT_EQ(tafelText("statistik", 2, 0), QStringLiteral("2 von 5"));
    // The stored grades 3 and 2 of pupils 4 and 5 give 2.50, so pupil 4 counts here although the
    // table shows "-" for them.
    EXPECT_EQ(tafelText("statistik", 2, 7), QStringLiteral("Ø  2.50"));
    // Pupil 4 has nothing entered: "-" although a grade is stored.
    EXPECT_EQ(zelle(3, 3), QStringLiteral("-"));
    // Pupil 4's empty grid is left out of the mean instead of counting as 0, so the 21 of pupil 5
    // stands alone.
    EXPECT_EQ(tafelText("pruefungsteile", 1, 2), QStringLiteral("21.0 / 30 BE"));
    // Only a discarded make-up writer left: no "(Haupttermin)".
    for (qint64 sid : {1, 2})
        schriftlichbox().deleteKey(schriftlichKey(kId, sid).toStdString());
    // Opening the main page gives pupils 1 and 2 new main entries, so pupil 3 is the one make-up
    // writer left.
    oeffnen(schluessel::kFs);
    EXPECT_EQ(m_screen->findChild<ShrinkToFitText*>(QStringLiteral("statistikTitel"))->text(),
              QStringLiteral(" \nAuswertung"));
}

TEST_F(PruefungsteileSeitenTest, UpperSchoolShowsTheStoredPointsAndCountsThemByGrade)
{
    settings().put("oberstufe", true);
    const qint64 punkte[] = {14, 10, 10, 2};
    for (qint64 sid = 1; sid <= 4; ++sid) {
        addPupil(sid, QStringLiteral("P%1").arg(sid), QStringLiteral("V"));
        eintrag(sid, punkte[sid - 1], false, kZwei, false, QString());
    }
    oeffnen(schluessel::kFs);
    // 14 points count as grade 1, 10 as grade 2 and 2 as grade 5, so the two pupils with 10 points
    // share a column.
    const char* const anzahl[] = {"1", "2", "-", "-", "1", "-"};
    for (int g = 1; g <= 6; ++g)
        EXPECT_EQ(tafelText("statistik", 2, g), QString::fromLatin1(anzahl[g - 1])) << g;
    // The mean is taken from the points and not from the whole grades: (17 - 9) / 3 = 2.67, where
    // (1 + 2 + 2 + 5) / 4 would be 2.50.
    EXPECT_EQ(tafelText("statistik", 2, 7), QStringLiteral("Ø  2.67"));
    // (14 + 10 + 10 + 2) / 4 = 9.00 points.
    EXPECT_EQ(tafelText("statistik", 3, 17), QStringLiteral("Ø  9.00"));
    // The columns run down from 15 points in column 1, so 14 points are in column 2.
    EXPECT_EQ(tafelText("statistik", 3, 2), QStringLiteral("1")); // 14 points
    // The stored points, not the computed ones (0.5 × 10 + 0.3 × 2 + 0.2 × 10 = 7.6 points each).
    const char* const texte[] = {"14", "10", "10", "02"};
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(zelle(r, 3), QString::fromLatin1(texte[r])) << r;
    auto* tabelle = m_screen->findChild<FixedColumnTable*>(QStringLiteral("schuelerTabelle"));
    EXPECT_EQ(tabelle->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Punkte"));
    EXPECT_EQ(text("beSchluesselTitel"), QStringLiteral("Schlüssel für Aufgaben mit BE"));
    // A heading and the points from 15 down to 1; 0 points has no row.
    ASSERT_EQ(tafel("beSchluessel")->zeilen().size(), 16u);
    EXPECT_EQ(tafelText("beSchluessel", 0, 0), QStringLiteral("Punkte    "));
    EXPECT_EQ(tafelText("beSchluessel", 1, 0), QStringLiteral("  15"));
    EXPECT_EQ(tafelText("beSchluessel", 15, 0), QStringLiteral("  01"));

    // The make-up page computes them.
    eintrag(5, 3, true, kZwei, false, QString());
    addPupil(5, QStringLiteral("P5"), QStringLiteral("V"));
    oeffnen(schluessel::kFsNT);
    // The entry stores 3, but 7.6 computed points round to 8 and are shown with two digits.
    EXPECT_EQ(zelle(0, 3), QStringLiteral("08"));
}

TEST_F(PruefungsteileSeitenTest, DetailsFrameOfTheParts)
{
    addPupil(1, QStringLiteral("Adler"), QStringLiteral("Mia"));
    // Content 3 and language 4 give 0.45 × 3 + 0.55 × 4 = 3.55, which becomes the whole grade 4
    // and is shown as 4.00. The last part has nothing entered and so shows "-" instead of a mean.
    eintrag(1, 2, false, {{20, -1, -1}, {3, 4, -1}, {-1, -1, -1}});
    oeffnen(schluessel::kFs);
    EXPECT_EQ(text("wertungsZeile"),
              QStringLiteral("Wertung für Aufgaben mit Teilnoten:    Inhalt 45%  -  Sprache 55%\n"));
    const char* const erwartet[][3] = {{"Prüfungsteil", "Gewichtung", "Schnitt"},
                                       {"1. Schreibaufgabe", "    50%", "20.0 / 30 BE"},
                                       {"2. Textproduktion", "    30%", "Ø 4.00"},
                                       {"3. Sprachmittlung", "    20%", "-"}};
    ASSERT_EQ(tafel("pruefungsteile")->zeilen().size(), 4u);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(tafelText("pruefungsteile", r, c), QString::fromUtf8(erwartet[r][c])) << r << c;
    EXPECT_EQ(teil("pruefungsteileBox")->height(), 135);
    EXPECT_EQ(text("beSchluesselTitel"), QStringLiteral("Schlüssel für Aufgaben mit BE\n"));
    // A heading and one row for each of the grades 1 to 6; the last one starts at 0 %, so every
    // result gets a grade.
    ASSERT_EQ(tafel("beSchluessel")->zeilen().size(), 7u);
    EXPECT_EQ(tafelText("beSchluessel", 1, 1), QStringLiteral(" ≥ 85%   "));
    EXPECT_EQ(tafelText("beSchluessel", 6, 1), QStringLiteral(" ≥ 0%"));

    // A make-up page without its list and key: no part rows, no grades, an empty key.
    lnwAendern(kId, [](LNW& l) {
        // Only the make-up fields are emptied; the main date keeps its list and key.
        l.aufgabenNT.reset();
        l.schluesselNT.reset();
    });
    addPupil(2, QStringLiteral("Berg"), QStringLiteral("Ole"));
    eintrag(2, 3, true, kZwei);
    oeffnen(schluessel::kFsNT);
    EXPECT_EQ(tafel("pruefungsteile")->zeilen().size(), 1u);
    // With just the heading left, the box shrinks to nothing instead of showing an empty frame.
    EXPECT_EQ(teil("pruefungsteileBox")->height(), 0);
    EXPECT_EQ(tafel("beSchluessel")->zeilen().size(), 1u);
    // Grade 3 is stored and points are entered, but without parts and key nothing can be worked
    // out, and the page doesn't fall back on the stored grade.
    EXPECT_EQ(zelle(0, 3), QStringLiteral("-"));
}

TEST_F(PruefungsteileSeitenTest, SizesFollowTheWindow)
{
    // The cases sit on both sides of each limit: the chart is 250 high from 901 and 140 up to 900,
    // the indent is 40 from a width of 1000 and 0 at 999, and the right margin turns flexible from
    // 1401.
    struct Fall {
        QSize fenster;
        int diagramm;
        int einzug;
        int rand; // 0: the flexible margin
    } const faelle[] = {
        {{1280, 1000}, 250, 40, 15}, {{1280, 901}, 250, 40, 15}, {{1280, 900}, 140, 40, 15}, {{1280, 700}, 140, 40, 15},
        {{1280, 620}, 140, 40, 15},  {{1280, 600}, 140, 40, 15}, {{999, 700}, 140, 0, 15},   {{1000, 700}, 140, 40, 15},
        {{1400, 700}, 140, 40, 15},  {{1401, 700}, 140, 40, 0},  {{800, 318}, 140, 0, 15},
    };
    for (const Fall& f : faelle) {
        oeffnen(schluessel::kFs, f.fenster);
        EXPECT_EQ(teil("diagrammBox")->height(), f.diagramm) << f.fenster.height();
        // The chart has the box's height, and the column scrolls to all of it.
        QWidget* chart = teil("verteilung");
        EXPECT_EQ(chart->height(), f.diagramm) << f.fenster.height();
        auto* spalte = m_screen->findChild<QScrollArea*>(QStringLiteral("mitteScroll"));
        // The chart's lower edge is converted to the coordinates of the scrolled widget, whose
        // height must reach at least that far, or the end of the chart could not be scrolled to.
        EXPECT_GE(spalte->widget()->height(), chart->mapTo(spalte->widget(), QPoint(0, chart->height())).y());
        // The page of an 800 × 450 window, under its bars, scrolls.
        EXPECT_EQ(spalte->verticalScrollBar()->maximum() > 0, f.fenster.height() < 450) << f.fenster.height();
        for (const char* name : {"pruefungsteile", "beSchluessel", "statistik"})
            test::expectZellenPassen(*tafel(name), std::to_string(f.fenster.width()));
        // The weighting line keeps 10 from the key's title, wrapped where the frame is narrow.
        auto* wertung = static_cast<QLabel*>(teil("wertungsZeile"));
        QWidget* titel = teil("beSchluesselTitel");
        // Left edge of the title minus right edge of the weighting line, both in the screen's
        // coordinates because the two may have different parents.
        EXPECT_GE(titel->mapTo(m_screen.get(), QPoint(0, 0)).x() -
                      wertung->mapTo(m_screen.get(), QPoint(wertung->width(), 0)).x(),
                  10)
            << f.fenster.width();
        // A wrapped line needs more height at a smaller width; a label lower than this would cut
        // off its text.
        EXPECT_GE(wertung->height(), wertung->heightForWidth(wertung->width())) << f.fenster.width();
        EXPECT_EQ(teil("sliderEinzug")->width(), f.einzug) << f.fenster.width();
        EXPECT_EQ(teil("tabellenEinzug")->width(), f.einzug) << f.fenster.width();
        if (f.rand > 0)
            EXPECT_EQ(teil("rechts")->width(), f.rand) << f.fenster.width();
        else
            EXPECT_GT(teil("rechts")->width(), 15) << f.fenster.width();
    }
    // The box follows a window that changes its height.
    m_screen->resize(1401, 1000);
    // The last case left a window 318 high with a chart of 140. At 1000 it is over the limit of
    // 900, and the layout needs a turn to take up the new size.
    test::nextTurns();
    EXPECT_EQ(teil("diagrammBox")->height(), 250);
}

TEST_F(PruefungsteileSeitenTest, TheTableFollowsTheEntriesAndATapRebuildsThePage)
{
    addPupil(1, QStringLiteral("Adler"), QStringLiteral("Mia"));
    eintrag(1, 4, false, kVier);
    oeffnen(schluessel::kFs);
    EXPECT_EQ(zelle(0, 3), QStringLiteral("4 "));
    // The points grid stores a new grade with its tendency.
    eintrag(1, 2, false, kZwei, false, QStringLiteral("-"));
    // The table hears of the change in the box, and the turn gives it time to take it up without
    // the page being built again.
    test::nextTurns();
    EXPECT_EQ(zelle(0, 3), QStringLiteral("2-"));
    EXPECT_EQ(tafelText("statistik", 2, 4), QStringLiteral("1")); // at the next build
    // The statistics are worked out when the page is built, so the pupil moves from column 4 to
    // column 2 only after this tap.
    QTest::mouseClick(teil("unten"), Qt::LeftButton);
    test::nextTurns();
    EXPECT_EQ(tafelText("statistik", 2, 4), QStringLiteral("-"));
    EXPECT_EQ(tafelText("statistik", 2, 2), QStringLiteral("1"));
}

TEST_F(PruefungsteileSeitenTest, TheEvaluationHostShowsTheResultsPagesOnPagesOneAndThree)
{
    addPupil(1, QStringLiteral("Adler"), QStringLiteral("Mia"));
    addPupil(2, QStringLiteral("Berg"), QStringLiteral("Ole"));
    eintrag(1, 2, false, kZwei);
    eintrag(2, 4, true, kVier);
    // Emptied before installing, so that the pages found below come from installLnwSeiten. The
    // host is made after that, with the hooks in place.
    lnwHooks() = {};
    installLnwSeiten();
    LnwAuswertungScreen host(kId, true, timer);
    auto* seiten = host.findChild<PagedView*>(QStringLiteral("seiten"));
    const std::pair<int, const char*> erwartet[] = {{1, "SchluesselScreenFs"}, {3, "SchluesselScreenFsNT"}};
    for (const auto& [seite, name] : erwartet) {
        // The page is a container, so the screen is looked up among its children. The two screens
        // share a class and are told apart by their object names.
        auto* screen = seiten->page(seite)->findChild<SchluesselScreen*>();
        ASSERT_NE(screen, nullptr) << seite;
        EXPECT_EQ(screen->objectName(), QString::fromLatin1(name));
    }
    // The hooks outlive the test, so they are emptied again for the tests that follow.
    lnwHooks() = {};
}

} // namespace
} // namespace kobrix
