/*
 * Drives the four-page evaluation screen of a written assessment, where pages 0 and 2 take points
 * and pages 1 and 3 show the grade keys, for the main and the make-up date in turn. The first
 * fixture stores one assessment and three ungraded pupils, then opens the host on a navigator. The
 * second one adds the real pages and works them with clicks and typed keys. Results are read back
 * from the boxes, so the tests cover the whole path from input to stored record. Hooks and dialog
 * answers are global state, hence the resets before and after each test.
 */
#include "app/support/noten_fixture.h"
#include "app/support/screen_test_helpers.h"
#include "models/box_keys.h"
#include "models/lnw/create_lnw.h"
#include "models/pdf/lnw_pdf.h"
#include "models/pdf/lnw_pdf_varianten.h"
#include "models/records/schuljahr_data.h"
#include "models/restartable_timer.h"
#include "platform/app_clock.h"
#include "platform/timer_backend.h"
#include "screens/lnw/einzelpunkte_screen.h"
#include "screens/lnw/einzelpunkte_table.h"
#include "screens/lnw/lnw_auswertung_screen.h"
#include "screens/lnw/lnw_hooks.h"
#include "screens/schluessel/schluessel_screen.h"
#include "screens/schluessel/zellen_tafel.h"
#include "ui/bottom_navigation_bar.h"
#include "ui/fixed_column_table.h"
#include "ui/paged_view.h"
#include "ui/shell/dialog_runner.h"
#include "ui/shell/navigator.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace kobrix {
namespace {

// Pupils 1 to 3 start with note -1, meaning no grade yet. Several tests rely on this, because
// choosing the key page turns such pupils into make-up writers.
class LnwAuswertungTest : public test::NotenFixture {
protected:
    void SetUp() override
    {
        NotenFixture::SetUp();
        DialogRunner::clearAnswers();
        lnwHooks() = {};
        klasse->klassenname = QStringLiteral("9c");
        klasse->fach = QStringLiteral("Physik");
        settings().put("klasse", wisp::Value(klasse));
        auto jahr = std::make_shared<SchuljahrData>();
        // The first half-year begins on 1 September 2025, and the subtitle derives its "25/26"
        // from this record.
        jahr->hj1 = tag(2025, 9, 1);
        settings().put("schuljahr", wisp::Value(jahr));
        for (int sid = 1; sid <= 3; ++sid)
            addPupil(sid, QStringLiteral("N%1").arg(sid), QStringLiteral("V%1").arg(sid));
        auto l = lnw(kId, tag(2025, 12, 2), 2, QStringLiteral("KA"));
        l->nummer = 1;
        l->bezeichnung = QStringLiteral("Kurzarbeit");
        l->modus = false;
        lnwbox().put(kId.toStdString(), l);
        for (int sid = 1; sid <= 3; ++sid)
            ergebnis(*l, sid, -1);
        // A plain widget lies at the bottom of the navigator, so that closing the evaluation
        // screen uncovers another page.
        navigator.push(new QWidget);
    }
    void TearDown() override
    {
        lnwHooks() = {};
        DialogRunner::clearAnswers();
        NotenFixture::TearDown();
    }

    LnwAuswertungScreen* oeffnen(bool fs = false)
    {
        auto* s = new LnwAuswertungScreen(kId, fs, timer);
        navigator.push(s);
        return s;
    }
    static QString text(QWidget* s, const char* name)
    {
        return s->findChild<QLabel*>(QString::fromLatin1(name))->text();
    }

    static inline const QString kId = QStringLiteral("2025-11-20 10:00:00.0002_2");
    // Members are built in this order and destroyed in reverse: the timer is constructed with the
    // backend, and the screens pushed on the navigator are constructed with the timer. Moving the
    // navigator above the timer would let the timer go first.
    FakeTimerBackend backend;
    RestartableTimer timer{10, backend};
    Navigator navigator;
};

TEST_F(LnwAuswertungTest, TitlesFollowThePageAndTheMakeUpDate)
{
    // The clock is pinned to an afternoon on purpose. Opening the screen must store 5 December
    // with the time cut off, which a midnight clock could not show.
    ScopedAppClock clock(QDateTime(QDate(2025, 12, 5), QTime(14, 30)));
    auto* s = oeffnen();
    EXPECT_EQ(read(settings(), klassekeys::kDatum), RecordDateTime::startOfDay(QDate(2025, 12, 5)));
    EXPECT_EQ(text(s, "untertitel"), QStringLiteral("9c Physik 25/26 "));
    EXPECT_EQ(text(s, "titel"), QStringLiteral("1. Kurzarbeit am 02.12.2025"));
    // A copy is changed and put back, so the stored record gets its make-up date through the box
    // and not through a shared pointer. The put has to come before the page choices, because the
    // titles on pages 2 and 3 are expected to follow the stored assessment.
    auto l = std::make_shared<LNW>(*lnwbox().get(kId.toStdString()));
    l->datumNT = tag(2025, 12, 9);
    lnwbox().put(kId.toStdString(), l);
    const QString titel[4] = {
        QStringLiteral("1. Kurzarbeit am 02.12.2025"), QStringLiteral("1. Kurzarbeit -   Punkteschlüssel"),
        QStringLiteral("1. Kurzarbeit - Nachtermin (09.12.)"), QStringLiteral("Schlüssel - Nachholtermin")};
    for (int seite = 0; seite < 4; ++seite) {
        s->seitenwahl(seite);
        EXPECT_EQ(text(s, "titel"), titel[seite]) << seite;
    }
    l->modus = true;
    lnwbox().put(kId.toStdString(), l);
    // With modus set, page 1 is headed as a summary instead of a points key. The free function
    // gets just the id and the page, so the changed record must already be in the box.
    EXPECT_EQ(lnwauswertung::titel(kId, 1), QStringLiteral("1. Kurzarbeit -   Zusammenfassung"));
}

// Contrast of two colours by their relative luminance (1 alike, 21 black on white).
double kontrast(const QColor& a, const QColor& b)
{
    // Each channel is first made linear and then weighted by how bright the eye finds it. The
    // weights add up to 1, so white gives 1 and black 0.
    const auto luminanz = [](const QColor& c) {
        const auto kanal = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * kanal(c.redF()) + 0.7152 * kanal(c.greenF()) + 0.0722 * kanal(c.blueF());
    };
    // Sorting by brightness makes the order of the arguments irrelevant and keeps the ratio at 1
    // or above. Black and white give (1 + 0.05) / (0 + 0.05) = 21, and the 0.05 also prevents a
    // division by zero.
    const double hell = std::max(luminanz(a), luminanz(b));
    const double dunkel = std::min(luminanz(a), luminanz(b));
    return (hell + 0.05) / (dunkel + 0.05);
}

TEST_F(LnwAuswertungTest, TheChosenPageReadsClearlyOnItsColourInTheBottomBar)
{
    auto* s = oeffnen();
    s->resize(1280, 800);
    auto* bar = s->findChild<BottomNavigationBar*>(QStringLiteral("navigation"));
    ASSERT_NE(bar, nullptr);
    for (int seite = 0; seite < 4; ++seite) {
        s->seitenwahl(seite);
        const QImage bild = bar->grab().toImage();
        // The background is sampled from the rendered bar, three pixels in from the item's corner,
        // so the check sees the colour really painted behind the chosen item.
        const QColor grund = bild.pixelColor(bar->itemRect(seite).topLeft() + QPoint(3, 3));
        EXPECT_GE(kontrast(bar->itemColor(seite), grund), 2.5) << seite;
    }
}

TEST_F(LnwAuswertungTest, PageChoiceMarksTheMakeUpWritersAndTurnsTheHints)
{
    auto* s = oeffnen();
    auto* seiten = s->findChild<PagedView*>(QStringLiteral("seiten"));
    EXPECT_TRUE(seiten->page(2)
                    ->findChild<QLabel*>(QStringLiteral("hinweis"))
                    ->text()
                    .startsWith(QStringLiteral("Hier kannst du die Auswertung vornehmen")));
    // Choosing the key page is what sets the mark: pupil 1 has no grade, so his entry becomes that
    // of a make-up writer. The hint on page 2 must change with it, although that page is not the
    // one shown.
    s->seitenwahl(1);
    EXPECT_EQ(schriftlichbox().get(schriftlichKey(kId, 1).toStdString())->nachschrift, true);
    EXPECT_TRUE(seiten->page(2)
                    ->findChild<QLabel*>(QStringLiteral("hinweis"))
                    ->text()
                    .startsWith(QStringLiteral("Hier kommen")))
        << "a make-up writer: the make-up page itself";
}

// Guards against a page recomputing the grade from missing points. Pupil 1 holds 2+ without any
// points, and visiting a page must neither clear that grade nor drop his make-up mark.
TEST_F(LnwAuswertungTest, GradesGivenWithoutPointsSurviveEveryPageOfTheExamParts)
{
    auto l = std::make_shared<LNW>(*lnwbox().get(kId.toStdString()));
    l->modus = true;
    l->aufgaben = {{0.5, 40, 1}, {0.5, -1, 2}};
    l->aufgabenNT = l->aufgaben;
    l->schluesselNT = l->schluessel;
    lnwbox().put(kId.toStdString(), l);
    ergebnis(*l, 1, 2, QStringLiteral("+")); // a grade without points: marked as make-up writer
    auto* s = oeffnen(true);
    s->resize(1280, 800);
    auto* bar = s->findChild<BottomNavigationBar*>(QStringLiteral("navigation"));
    ASSERT_NE(bar, nullptr);
    // Page 0 comes last because the screen opens there, so this order makes each click a real
    // change of page. The entry is fetched again after each one, to catch a page that stores a
    // replacement.
    for (int seite : {1, 2, 3, 0}) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->itemRect(seite).center());
        const auto e = schriftlichbox().get(schriftlichKey(kId, 1).toStdString());
        EXPECT_EQ(e->nachschrift, true) << seite;
        EXPECT_EQ(e->note, 2) << seite;
        EXPECT_EQ(e->tendenz, QStringLiteral("+")) << seite;
    }
}

TEST_F(LnwAuswertungTest, BackAndPdfTilesGoToTheKeyPage)
{
    int pdfs = 0;
    int seiteBeimPdf = -1;
    // The screen must exist before the hook is set, because the hook asks it for its page at the
    // moment of printing. That is how the test learns that the switch to page 1 comes before the
    // PDF and not after it.
    LnwAuswertungScreen* s = oeffnen();
    lnwHooks().printPdf = [&](const LNW&, QWidget*) {
        ++pdfs;
        seiteBeimPdf = s->seite();
    };
    for (int seite : {0, 2, 3}) {
        s->seitenwahl(seite);
        s->zurueck();
        EXPECT_EQ(s->seite(), 1) << seite;
        EXPECT_EQ(navigator.top(), s);
    }
    s->seitenwahl(3);
    s->pdfKachel();
    EXPECT_EQ(pdfs, 1);
    EXPECT_EQ(seiteBeimPdf, 1);
    // On page 1 there is no inner step left, so going back closes the screen. The event loop gets
    // its turns before the check, and from then on the pointer is compared but not followed, since
    // the screen may be gone.
    s->zurueck();
    test::nextTurns();
    EXPECT_NE(navigator.top(), s) << "from page 1 it closes";
}

TEST_F(LnwAuswertungTest, DataTileOpensTheFormWithoutDeleteAndReadsAgain)
{
    auto* s = oeffnen();
    bool ohneLoeschen = false;
    // The answer stands in for the user: it looks for a delete button, then changes the stored
    // number from 1 to 2 behind the dialog. It returns Rejected deliberately, so the new title
    // proves that the screen reads the assessment again even when the form is not accepted.
    DialogRunner::setNextAnswer([&](QDialog& d) {
        ohneLoeschen = d.findChild<QWidget*>(QStringLiteral("delete")) == nullptr;
        auto l = std::make_shared<LNW>(*lnwbox().get(kId.toStdString()));
        l->nummer = 2;
        lnwbox().put(kId.toStdString(), l);
        return QDialog::Rejected;
    });
    s->datenKachel();
    EXPECT_TRUE(ohneLoeschen);
    EXPECT_EQ(text(s, "titel"), QStringLiteral("2. Kurzarbeit am 02.12.2025"));
}

// The host with its real pages in an active window: the three pupils N1 to
// N3 write a task-scored assessment of 10 points under the class default key.
class LnwAuswertungSeitenTest : public LnwAuswertungTest {
protected:
    void SetUp() override
    {
        // The base set-up must run first, because it empties the hooks and would otherwise wipe
        // the PDF hook set below.
        LnwAuswertungTest::SetUp();
        auto l = std::make_shared<LNW>(*lnwbox().get(kId.toStdString()));
        l->schluessel = standardSchluessel();
        lnwbox().put(kId.toStdString(), l);
        installEinzelpunkteScreens();
        installLnwSeiten();
        // Nothing is printed: the hook keeps the counts and rows the PDF would be built from, so
        // that the test can compare them with the key page. It writes into this fixture and is
        // removed by the base TearDown while the fixture still exists.
        lnwHooks().printPdf = [this](const LNW& lnw, QWidget*) {
            pdfZaehlung = lnwpdf::zaehlung(lnw, lnwpdf::kAufgaben);
            pdfZeilen = lnwpdf::punkteZeilen(lnw, false);
        };
        host = oeffnen();
        navigator.resize(1280, 800);
        // Qt reports a focus widget only while one of the application's windows is active, and the
        // typed keys are sent to that widget.
        ASSERT_TRUE(test::activate(&navigator));
        test::nextTurns();
    }

    // A click on item `seite` of the bottom bar.
    void waehle(int seite)
    {
        auto* bar = host->findChild<BottomNavigationBar*>(QStringLiteral("navigation"));
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->itemRect(seite).center());
        test::nextTurns();
    }
    // Keys as typed, to the widget that has the keyboard: digits, '\t' Tab,
    // '\n' Return.
    static void tippe(const char* tasten)
    {
        for (const char* c = tasten; *c; ++c) {
            // The focus is looked up again for each key, since Tab or Return may have moved it.
            QWidget* fokus = QApplication::focusWidget();
            ASSERT_NE(fokus, nullptr) << "no widget has the keyboard";
            // A digit is mapped by its distance from '0', so '3' becomes Key_0 + 3. Other
            // characters would give unrelated keys, so the strings may hold nothing but digits,
            // tabs and line breaks.
            const Qt::Key key = *c == '\t'   ? Qt::Key_Tab
                                : *c == '\n' ? Qt::Key_Return
                                             : Qt::Key(Qt::Key_0 + (*c - '0'));
            QTest::keyClick(fokus, key, Qt::NoModifier);
        }
    }
    QWidget* seite(int i) const { return host->findChild<PagedView*>(QStringLiteral("seiten"))->page(i); }
    // Gives null on a page that holds no points screen, which zeilenNote uses to tell the two
    // kinds of page apart.
    EinzelpunkteScreen* punkte(int i) const { return seite(i)->findChild<EinzelpunkteScreen*>(); }
    SchluesselScreen* schluessel(int i) const { return seite(i)->findChild<SchluesselScreen*>(); }
    // The grade the shown page writes in the row of pupil sid.
    QString zeilenNote(int i, qint64 sid) const
    {
        if (EinzelpunkteScreen* p = punkte(i)) {
            const auto& m = p->model();
            for (int row = 0; row < m.pupilRows(); ++row)
                if (m.daten().zeilen()[std::size_t(row)]->sid == sid)
                    return m.text(row, 3);
            return QStringLiteral("<none>");
        }
        SchluesselScreen* k = schluessel(i);
        auto* tabelle = k->findChild<FixedColumnTable*>(QStringLiteral("schuelerTabelle"))->model();
        for (int row = 0; row < int(k->model().zeilen().size()); ++row) {
            if (k->model().zeilen()[std::size_t(row)]->sid == sid)
                return tabelle->index(row, 3).data().toString();
        }
        return QStringLiteral("<none>");
    }
    std::shared_ptr<NotenSchriftlichEintrag> eintrag(qint64 sid) const
    {
        return schriftlichbox().get(schriftlichKey(kId, sid).toStdString());
    }

    LnwAuswertungScreen* host = nullptr;
    lnwpdf::Zaehlung pdfZaehlung;
    std::vector<lnwpdf::PunkteZeile> pdfZeilen;
};

TEST_F(LnwAuswertungSeitenTest, EveryGradeFollowsItsPointsAtOnceThroughThePageChanges)
{
    // Each step: a choice in the bottom bar (-1 none), a row chosen on the
    // shown points page and the keys typed there, the PDF tile; then what
    // pupils 1 to 3 hold, what the shown page writes for pupil `sid` and,
    // on the main key page, its participants cell.
    struct Schritt {
        const char* was;
        int seite;
        int zeile;
        const char* tasten;
        bool pdf;
        std::array<qint64, 3> noten;
        std::array<bool, 3> markiert;
        qint64 sid;
        const char* text;
        const char* teilnehmer;
    };
    // The steps build on each other and cannot be reordered. 3+2+4+1 gives 10 of 10 points and a
    // 1+, yet the mark stays until the key page is chosen. Page 2 then lists pupils 2 and 3, so
    // its row 0 is pupil 2, whose 3+2 = 5 points give 4+. On page 0 he is row 1, where a single
    // main point replaces that grade with a 6 and later removes him from the make-up page.
    const Schritt schritte[] = {
        {"fresh, the key page visited", 1, -1, "", false, {-1, -1, -1}, {true, true, true}, 1, "-", "0 von 3"},
        {"back to the points", 0, -1, "", false, {-1, -1, -1}, {true, true, true}, 1, "", nullptr},
        {"full marks for a marked pupil",
         -1,
         0,
         "3\t2\t4\t1",
         false,
         {1, -1, -1},
         {true, true, true},
         1,
         "1+",
         nullptr},
        {"the key page counts him", 1, -1, "", false, {1, -1, -1}, {false, true, true}, 1, "1+", "1 von 3"},
        {"and so does the PDF", -1, -1, "", true, {1, -1, -1}, {false, true, true}, 1, "1+", "1 von 3"},
        {"make-up points for pupil 2", 2, 0, "3\t2", false, {1, 4, -1}, {false, true, true}, 2, "4+", nullptr},
        {"the make-up key page", 3, -1, "", false, {1, 4, -1}, {false, true, true}, 2, "4+", nullptr},
        {"one main point for the make-up writer", 0, 1, "1", false, {1, 6, -1}, {false, true, true}, 2, "6 ", nullptr},
        {"un-marked, the main date's grade", 1, -1, "", false, {1, 6, -1}, {false, false, true}, 2, "6 ", "2 von 3"},
        {"gone from the make-up page", 3, -1, "", false, {1, 6, -1}, {false, false, true}, 2, "<none>", nullptr},
    };
    for (const Schritt& s : schritte) {
        if (s.seite >= 0)
            waehle(s.seite);
        if (s.zeile >= 0) {
            // The selection is set in the model, on the first cell of the row, while the keys go
            // through the real keyboard path to whichever widget has the focus.
            punkte(host->seite())->model().setAuswahl({s.zeile, 0, 0, 0});
            tippe(s.tasten);
        }
        if (s.pdf)
            test::click(host->findChild<QToolButton*>(QStringLiteral("pdf")));
        for (qint64 sid = 1; sid <= 3; ++sid) {
            EXPECT_EQ(eintrag(sid)->note, s.noten[std::size_t(sid - 1)]) << s.was << ", pupil " << sid;
            EXPECT_EQ(eintrag(sid)->nachschrift, s.markiert[std::size_t(sid - 1)]) << s.was << ", pupil " << sid;
        }
        EXPECT_EQ(zeilenNote(host->seite(), s.sid), QString::fromUtf8(s.text)) << s.was;
        // Steps with a null teilnehmer skip this check, because the cell is compared just where
        // the main key page has been refreshed.
        if (s.teilnehmer) {
            const auto& zeilen = schluessel(1)->findChild<ZellenTafel*>(QStringLiteral("statistik"))->zeilen();
            EXPECT_EQ(zeilen.at(2).zellen.at(0).zelle.plainText(), QString::fromUtf8(s.teilnehmer)) << s.was;
        }
    }
    EXPECT_EQ(eintrag(2)->datum, lnwbox().get(kId.toStdString())->datum) << "written at the main date";

    // What the key page and the PDF counted after full marks: pupil 1 with grade 1.
    EXPECT_EQ(pdfZaehlung.hauptGezaehlt, 1);
    EXPECT_EQ(pdfZaehlung.statistik.anzahl[0], 1);
    ASSERT_EQ(pdfZeilen.size(), 1u);
    EXPECT_EQ(pdfZeilen[0].note, QStringLiteral("1+"));
    waehle(1);
    EXPECT_EQ(schluessel(1)->statistik().anzahl[0], 1);
    // By now pupil 2 counts too, with his 6 at index 5, which makes two participants. Pupil 3
    // still has no grade and stays out.
    EXPECT_EQ(schluessel(1)->statistik().anzahl[5], 1);
    EXPECT_EQ(schluessel(1)->statistik().teilnehmer, 2);
}

TEST_F(LnwAuswertungSeitenTest, ThePointsGridHasTheKeyboardAfterEveryPageChange)
{
    waehle(1);
    waehle(0);
    EinzelpunkteScreen* grid = punkte(0);
    grid->model().setAuswahl({0, 0, 0, 0});
    // Covers leaving and returning as well as a click on the page already shown, which must not
    // take the keyboard away from the grid either.
    for (int seite : {1, 0, 0}) {
        waehle(seite);
        if (seite == 1)
            continue;
        EXPECT_EQ(QApplication::focusWidget(), grid);
        // Copied by value, because Return moves the selection while the digit has to be looked up
        // in the old cell. Rows follow the pupil ids here, so row 0 belongs to pupil 1.
        const EinzelpunkteAuswahl vorher = grid->model().auswahl();
        tippe("2\n");
        EXPECT_EQ(eintrag(vorher.row + 1)->einzelpunkte->at(vorher.task).at(vorher.subtask), 2.0)
            << "the digit reached the selected cell";
        EXPECT_NE(grid->model().auswahl(), vorher) << "Return moved on";
    }
}

} // namespace
} // namespace kobrix
