/*
 * Drives the real class screen and checks what it shows against what it stores. Most tests fill
 * the boxes, build the screen through the fixture's helper, emit a signal of the tile wrap or
 * click a button, and then read tiles, band parts and settings back. Data stored after the screen
 * is built needs a refresh before it shows. The tap test sends mouse clicks to a tile instead, so
 * that it also covers telling a click from a double click.
 */
#include "app/support/class_tap_fixture.h"
#include "app/support/klassen_fixture.h"
#include "app/support/screen_test_helpers.h"
#include "app/ui/mouse.h"
#include "models/folders/change_to_class.h"
#include "models/folders/change_to_home.h"
#include "models/folders/folder_paths.h"
#include "platform/app_clock.h"
#include "screens/home/klassen_kachel.h"
#include "screens/home/klassen_screen.h"
#include "screens/home/klassen_widget.h"
#include "ui/reorderable_wrap.h"
#include "ui/shrink_to_fit_text.h"
#include "ui/toggle_switch.h"

#include <QFileInfo>
#include <QLabel>
#include <QToolButton>

using namespace kobrix;
using namespace kobrix::test;

namespace {

class KlassenScreenTest : public KlassenFixture {
protected:
    void SetUp() override
    {
        KlassenFixture::SetUp();
        DialogRunner::clearAnswers();
    }
    void TearDown() override
    {
        // The screen has to go before the base class tears down, because it was built on the
        // fixture's timer. Left to the member's own destructor, it would outlive that call.
        m_screen.reset();
        DialogRunner::clearAnswers();
        KlassenFixture::TearDown();
    }

    KlassenScreen& screen(QSize window = {1280, 800})
    {
        m_screen = std::make_unique<KlassenScreen>(timer);
        // The widget gets five sevenths of the window's width, 914 of 1280 pixels, while the tile
        // rules are fed the whole window in the next line. Mixing up the two would change the
        // aspect ratio and with it the tile sizes.
        m_screen->resize(window.width() * 5 / 7, window.height());
        m_screen->setWindowSize(window);
        m_screen->show();
        nextTurns();
        return *m_screen;
    }
    std::vector<Klassenkachel*> tiles() const { return m_screen->klassenWidget()->tiles(); }
    ReorderableWrap* wrap() const { return m_screen->klassenWidget()->wrap(); }
    // isHidden asks about the label's own state and not about its parents, so the answer doesn't
    // depend on whether the page is on the display.
    bool hintShown() const { return !m_screen->findChild<ShrinkToFitText*>(QStringLiteral("klassenHint"))->isHidden(); }
    static wisp::Box<wisp::Value> settings() { return wisp::Wisp().box("settingsbox"); }

    std::unique_ptr<KlassenScreen> m_screen;
};

TEST_F(KlassenScreenTest, ADroppedTileRewritesTheKeysInTheNewOrder)
{
    // The gaps in the keys matter: with 0, 1, 2, 3 from the start, a drop that merely swapped
    // records could not be told from one that renumbers them.
    for (const auto& [key, name] : {std::pair{0, "A"}, {3, "B"}, {4, "C"}, {9, "D"}})
        storeKlasse(QString::fromLatin1(name), QStringLiteral("Physik"), key);
    screen();
    ASSERT_EQ(tiles().size(), 4u);
    // Emitting the signal stands in for the drag itself. The screen has to store the new order and
    // then rebuild its tiles from the box, which the checks below follow in that order.
    emit wrap()->reordered(1, 3);
    nextTurns();
    EXPECT_EQ(intKeys(klassen()), (std::vector<std::int64_t>{0, 1, 2, 3}));
    EXPECT_EQ(names(klassen()), strings({"A Physik", "C Physik", "D Physik", "B Physik"}));
    ASSERT_EQ(tiles().size(), 4u);
    EXPECT_EQ(tiles()[3]->klasse()->klassenname, QStringLiteral("B"));
}

TEST_F(KlassenScreenTest, TileSizesBandPartsAndTheRunningClass)
{
    // Wednesday 09:00 runs the third bell row: slot 302.
    std::optional<ScopedAppClock> clock;
    clock.emplace(QDateTime(QDate(2024, 10, 9), QTime(9, 0)));
    for (int i = 0; i < 9; ++i)
        storeKlasse(QStringLiteral("K%1").arg(i), QStringLiteral("Physik"), i);
    screen();
    // The second number is the tile band. A row holds eight tiles at 1280 x 800, so nine classes
    // need 5 parts, while the tiles keep their full height of 48 until the tenth class arrives.
    EXPECT_EQ(m_screen->bandParts(), (std::array<int, 4>{2, 5, 2, 19}));
    EXPECT_EQ(tiles()[0]->size(), QSize(88, 48));

    const auto running = storeKlasse(QStringLiteral("K9"), QStringLiteral("Physik"), 9);
    storeSlot(302, *running->klassenID);
    m_screen->refresh();
    nextTurns();
    ASSERT_EQ(tiles().size(), 10u);
    EXPECT_EQ(tiles()[0]->size(), QSize(88, 40));
    EXPECT_FALSE(tiles()[0]->isaktClass());
    EXPECT_TRUE(tiles()[9]->isaktClass());
    EXPECT_EQ(tiles()[9]->size(), QSize(96, 48));

    // The first clock is ended before the second begins, so the two never overlap. At 10:00 no
    // bell row is running, and the enlarged tile must lose its mark on the next refresh.
    clock.reset();
    clock.emplace(QDateTime(QDate(2024, 10, 9), QTime(10, 0)));
    m_screen->refresh();
    nextTurns();
    EXPECT_FALSE(tiles()[9]->isaktClass());
}

TEST_F(KlassenScreenTest, TileTextIsWhiteOrBlackByTheColour)
{
    storeKlasse(QStringLiteral("A"), QStringLiteral("Physik"), 0, QStringLiteral("#ff3f51b5"));
    storeKlasse(QStringLiteral("B"), QStringLiteral("Physik"), 1, QStringLiteral("#ffffeb3b"));
    storeKlasse(QStringLiteral("C"), QStringLiteral("Physik"), 2, QStringLiteral("#20000000"));
    screen();
    ASSERT_EQ(tiles().size(), 3u);
    EXPECT_EQ(tiles()[0]->textColor(), QColor(Qt::white));
    EXPECT_EQ(tiles()[1]->textColor(), QColor(Qt::black));
    EXPECT_EQ(tiles()[2]->textColor(), QColor(Qt::black));
    // The face is painted in the class colour.
    const QImage face = tiles()[0]->grab().toImage();
    EXPECT_EQ(face.pixelColor(face.width() / 2, 3).rgb(), QColor::fromRgba(0xFF3F51B5).rgb());
}

TEST_F(KlassenScreenTest, TheHintShowsUntilTheFirstTileTapAndNotAfterARestart)
{
    screen();
    EXPECT_FALSE(hintShown()); // no class yet
    storeKlasse(QStringLiteral("9c"), QStringLiteral("Physik"), 0);
    m_screen->refresh();
    EXPECT_TRUE(hintShown());

    emit wrap()->tileTapped(0);
    EXPECT_EQ(classHubs, 1);
    EXPECT_EQ(settings().get("klasseAngeschaut"), wisp::Value(true));
    m_screen->refresh();
    EXPECT_FALSE(hintShown());
    // A second screen built over the same settings box plays the restart: the hint stays away
    // because of the stored klasseAngeschaut, not because of anything the old screen remembered.
    screen();
    EXPECT_FALSE(hintShown());
}

TEST_F(KlassenScreenTest, ADoubleTapOrAReleaseInPlaceOpensTheClassForm)
{
    storeKlasse(QStringLiteral("9c"), QStringLiteral("Physik"), 0);
    screen();
    QStringList titles;
    // Each dialog uses up one queued answer, so two are needed, one for the double tap and one for
    // the release in place. They note the title and reject, which leaves the class unchanged.
    for (int i = 0; i < 2; ++i)
        DialogRunner::setNextAnswer([&titles](QDialog& dialog) {
            titles << dialog.findChild<QLabel*>(QStringLiteral("title"))->text();
            return int(QDialog::Rejected);
        });
    emit wrap()->tileDoubleTapped(0);
    nextTurns();
    emit wrap()->releasedInPlace(0);
    nextTurns();
    EXPECT_EQ(titles, strings({"    Unterricht bearbeiten..", "    Unterricht bearbeiten.."}));
    // Neither gesture may count as a tap, or the class would open along with its form.
    EXPECT_EQ(classHubs, 0);
}

namespace {

class KlassenTapTest : public ClassTapFixture {};

} // namespace

TEST_F(KlassenTapTest, ADoubleClickOnATileOpensTheFormAndLeavesNoTraceAClickOpensTheClassWithItsDefaults)
{
    // Both states of a class are tried, since opening one creates its folder. In the first round
    // class 0 has no folder yet, and a trace of the double click would show there; in the second,
    // class 1 has been opened and left again.
    for (const bool openedBefore : {false, true}) {
        SCOPED_TRACE(openedBefore ? "opened before" : "first opening");
        const std::size_t index = openedBefore ? 1 : 0;
        if (openedBefore) {
            openClass(index);
            changeToHome(nullptr, timer);
        }
        ASSERT_EQ(QFileInfo::exists(folderOf(*classes[index])), openedBefore);
        auto settings = wisp::Wisp().box("settingsbox");
        // The click at the end of the first round stores this flag, so without the deletion the
        // second round would begin with it set and the null check below would fail.
        settings.deleteKey("klasseAngeschaut");
        auto* screen = new KlassenScreen(timer);
        screen->setWindowSize(window.size());
        showPage(screen);
        Klassenkachel* tile = screen->klassenWidget()->tiles().at(index);

        // The double click has to come first. The single click opens the class and sets the flag,
        // after which there would be no telling whether the double click had left something
        // behind.
        expectDoubleClickLeavesNoTrace(tile, tile->rect().center(), [](QDialog&) { return true; });
        EXPECT_TRUE(settings.get("klasseAngeschaut").isNull());
        expectClickOpensClass(tile, tile->rect().center(), *classes[index]);
        EXPECT_EQ(settings.get("klasseAngeschaut"), wisp::Value(true));
    }
}

TEST_F(KlassenScreenTest, HidingTheTilesAndTheDisplaySwitches)
{
    storeKlasse(QStringLiteral("9c"), QStringLiteral("Physik"), 0);
    screen();
    // Nothing in the test has written these two values: they are the defaults the screen stores
    // when it is first shown.
    EXPECT_EQ(settings().get("klassenZeigen"), wisp::Value(true));
    EXPECT_EQ(settings().get("infobox"), wisp::Value(std::string("analog")));
    EXPECT_EQ(m_screen->terminTopMargin(), 0);
    click(m_screen->findChild<QToolButton*>(QStringLiteral("hideKlassen")));
    EXPECT_EQ(settings().get("klassenZeigen"), wisp::Value(false));
    EXPECT_EQ(m_screen->bandParts()[1], 0);
    // With the tiles gone, the appointment list moves down by a tenth of the window's 800 pixels.
    // The margin falls back to 0 once infobox is set to leer, even though the tiles are still
    // hidden.
    EXPECT_EQ(m_screen->terminTopMargin(), 80);
    settings().put("infobox", std::string("leer"));
    m_screen->refresh();
    EXPECT_EQ(m_screen->terminTopMargin(), 0);
    click(m_screen->findChild<QToolButton*>(QStringLiteral("showKlassenArrow")));
    EXPECT_EQ(settings().get("klassenZeigen"), wisp::Value(true));
    // One class fits a single row, so the band comes back with 3 parts.
    EXPECT_EQ(m_screen->bandParts()[1], 3);

    // A missing option shows its switch on; the timetable grid writes its
    // first values of zeitZeigen, raumeZeigen and stundenplanFarbe, never pauseZeigen.
    auto* pausen = m_screen->findChild<ToggleSwitch*>(QStringLiteral("pauseZeigen"));
    ASSERT_TRUE(settings().get("pauseZeigen").isNull());
    EXPECT_TRUE(pausen->isChecked());
    pausen->click();
    EXPECT_EQ(settings().get("pauseZeigen"), wisp::Value(false));
    EXPECT_FALSE(pausen->isChecked());
    auto* zeiten = m_screen->findChild<ToggleSwitch*>(QStringLiteral("zeitZeigen"));
    // Here a value is stored, and it wins over the rule that a missing option counts as on. The
    // click therefore goes from false to true, the opposite way to pauseZeigen.
    ASSERT_EQ(settings().get("zeitZeigen"), wisp::Value(false));
    EXPECT_FALSE(zeiten->isChecked());
    EXPECT_EQ(zeiten->toolTip(), QStringLiteral("Unterrichtszeiten ein-/ausblenden"));
    zeiten->click();
    EXPECT_EQ(settings().get("zeitZeigen"), wisp::Value(true));
    EXPECT_TRUE(zeiten->isChecked());
}

} // namespace
