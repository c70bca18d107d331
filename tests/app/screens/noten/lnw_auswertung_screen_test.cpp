/*
 * Drives the evaluation screen of one written test through its public calls and reads the outcome
 * from labels, boxes and the navigator. SetUp stores a class, a school year, three pupils and one
 * record under kId; oeffnen then builds the screen on that key and pushes it, so data a test wants
 * to be seen at opening has to be in place before. Later changes go into the box and reach the
 * screen when it reads again. Dialogs and printing are replaced by queued answers and hooks.
 */
#include "app/support/noten_fixture.h"
#include "app/support/screen_test_helpers.h"
#include "models/box_keys.h"
#include "models/records/schuljahr_data.h"
#include "models/restartable_timer.h"
#include "platform/app_clock.h"
#include "platform/timer_backend.h"
#include "screens/noten/lnw_auswertung_screen.h"
#include "screens/noten/lnw_hooks.h"
#include "ui/bottom_navigation_bar.h"
#include "ui/paged_view.h"
#include "ui/shell/dialog_runner.h"
#include "ui/shell/navigator.h"

#include <QLabel>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace kobrix {
namespace {

class LnwAuswertungTest : public test::NotenFixture {
protected:
    void SetUp() override
    {
        NotenFixture::SetUp();
        // Answers and hooks are global, so leftovers of another test would otherwise be used here.
        DialogRunner::clearAnswers();
        lnwHooks() = {};
        klasse->klassenname = QStringLiteral("9c");
        klasse->fach = QStringLiteral("Physik");
        settings().put("klasse", wisp::Value(klasse));
        auto jahr = std::make_shared<SchuljahrData>();
        // The year of this date gives the "25/26" in the subtitle.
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
        // A plain widget below the screen, so that closing the screen leaves something else on
        // top.
        navigator.push(new QWidget);
    }
    void TearDown() override
    {
        // A hook may hold references to locals of the test body, which are gone by now.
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
    // The name must belong to an existing QLabel, as the result is dereferenced directly.
    static QString text(QWidget* s, const char* name)
    {
        return s->findChild<QLabel*>(QString::fromLatin1(name))->text();
    }

    static inline const QString kId = QStringLiteral("2025-11-20 10:00:00.0002_2");
    FakeTimerBackend backend;
    // Built from backend, which therefore has to be declared first.
    RestartableTimer timer{10, backend};
    Navigator navigator;
};

TEST_F(LnwAuswertungTest, TitlesFollowThePageAndTheMakeUpDate)
{
    // Set before the screen opens, because opening stores the day: 14:30 is cut to the start of 5
    // December.
    ScopedAppClock clock(QDateTime(QDate(2025, 12, 5), QTime(14, 30)));
    auto* s = oeffnen();
    EXPECT_EQ(read(settings(), klassekeys::kDatum), RecordDateTime::startOfDay(QDate(2025, 12, 5)));
    EXPECT_EQ(text(s, "untertitel"), QStringLiteral("9c Physik 25/26 "));
    EXPECT_EQ(text(s, "titel"), QStringLiteral("1. Kurzarbeit am 02.12.2025"));
    // The make-up date is put after opening, so the title of page 2 can show 09.12. only if the
    // record is read again on the page choice.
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
    // With modus set, page 1 is titled as a summary instead of a points key; asked from the free
    // function, without the screen.
    l->modus = true;
    lnwbox().put(kId.toStdString(), l);
    EXPECT_EQ(lnwauswertung::titel(kId, 1), QStringLiteral("1. Kurzarbeit -   Zusammenfassung"));
}

// Contrast of two colours by their relative luminance (1 alike, 21 black on white).
double kontrast(const QColor& a, const QColor& b)
{
    const auto luminanz = [](const QColor& c) {
        // Undoes the sRGB gamma of a channel before weighting. The three weights add up to 1, so
        // white has luminance 1 and black 0.
        const auto kanal = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * kanal(c.redF()) + 0.7152 * kanal(c.greenF()) + 0.0722 * kanal(c.blueF());
    };
    // The lighter one goes on top, so the order of the arguments does not matter. White and black
    // give 1.05 / 0.05 = 21.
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
        // A point 3 pixels in from the item's corner stands for the background. pixelColor counts
        // image pixels, which match itemRect at a device pixel ratio of 1.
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
    // Choosing page 1 writes nachschrift into the stored results, checked here for pupil 1; the
    // hint on page 2 changes although that page is not chosen.
    s->seitenwahl(1);
    EXPECT_EQ(schriftlichbox().get(schriftlichKey(kId, 1).toStdString())->nachschrift, true);
    EXPECT_TRUE(seiten->page(2)
                    ->findChild<QLabel*>(QStringLiteral("hinweis"))
                    ->text()
                    .startsWith(QStringLiteral("Hier kommen")))
        << "a make-up writer: the make-up page itself";
}

TEST_F(LnwAuswertungTest, BackAndPdfTilesGoToTheKeyPage)
{
    int pdfs = 0;
    int seiteBeimPdf = -1;
    LnwAuswertungScreen* s = oeffnen();
    // Takes the place of the printing and notes the page at the moment of the call, so the switch
    // to page 1 has to come before it.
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
    // The PDF tile left the screen on page 1, where going back closes it. That shows only after
    // some turns of the event loop; from here on s is compared but not dereferenced.
    s->zurueck();
    test::nextTurns();
    EXPECT_NE(navigator.top(), s) << "from page 1 it closes";
}

TEST_F(LnwAuswertungTest, DataTileOpensTheFormWithoutDeleteAndReadsAgain)
{
    auto* s = oeffnen();
    bool ohneLoeschen = false;
    // Stands in for the form: changes the number in the box while the dialog is open, then returns
    // Rejected. The new title proves that the screen reads again whatever the result was.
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

} // namespace
} // namespace kobrix
