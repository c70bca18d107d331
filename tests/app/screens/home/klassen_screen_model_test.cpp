/*
 * Checks the rules behind the class tiles on two levels. The first tests pass window sizes, class
 * counts, colours and flags straight to free functions and need no stored data. The fixture tests
 * put classes and timetable slots into boxes, call the code under test and read its result from
 * the boxes or from its return value. Where the time of day matters, a ScopedAppClock sets it, so
 * the result doesn't hang on when the test runs.
 */
#include "app/support/klassen_fixture.h"
#include "models/timetable/get_akt_class.h"
#include "platform/app_clock.h"
#include "screens/home/klassen_screen_model.h"
#include "styles/colors.h"

using namespace kobrix;
using namespace kobrix::test;

namespace {

// The band grows from 3 to 5 parts as soon as the classes no longer fit one row: at 1600 x 900 a
// row holds nine, so the tenth class tips it. No classes still take the 3 parts of a single row,
// and an empty window gives 0 tiles.
TEST(TileRows, CountTilesPerRowAndTheBandParts)
{
    EXPECT_EQ(tilesPerRow({1600, 900}), 9);
    EXPECT_EQ(tilesPerRow({1280, 800}), 8);
    EXPECT_EQ(tilesPerRow({0, 0}), 0);
    EXPECT_EQ(tileBandParts(9, {1600, 900}), 3);
    EXPECT_EQ(tileBandParts(10, {1600, 900}), 5);
    EXPECT_EQ(tileBandParts(8, {1280, 800}), 3);
    EXPECT_EQ(tileBandParts(9, {1280, 800}), 5);
    EXPECT_EQ(tileBandParts(0, {1280, 800}), 3);
}

TEST(TileSizes, DependOnTheClassCountTheAspectAndTheRunningClass)
{
    // 1280 x 800: ratio 1.6, so ten classes make the tiles smaller.
    EXPECT_EQ(tileSize(9, {1280, 800}, false), QSize(88, 48));
    // The running class gains 8 pixels in both directions, whatever the base size: 88 x 48 becomes
    // 96 x 56 here, and 88 x 40 becomes 96 x 48 below.
    EXPECT_EQ(tileSize(9, {1280, 800}, true), QSize(96, 56));
    EXPECT_EQ(tileSize(10, {1280, 800}, false), QSize(88, 40));
    EXPECT_EQ(tileSize(10, {1280, 800}, true), QSize(96, 48));
    // Ratio 1.9 (and exactly 1.88) counts as roomy.
    EXPECT_EQ(tileSize(10, {1520, 800}, false), QSize(88, 48));
    EXPECT_EQ(tileSize(10, {1504, 800}, false), QSize(88, 48));
    // 1503 / 800 is about 1.879, just under the limit of 1.88, so the tile loses its 8 pixels of
    // height again.
    EXPECT_EQ(tileSize(10, {1503, 800}, false), QSize(88, 40));
}

TEST(TileColours, TextByPerceivedBrightnessAndThePageBeneathFaintColours)
{
    const QColor white(Qt::white);
    EXPECT_EQ(tileColors(QStringLiteral("#ff3f51b5"), white, false).text, QColor(Qt::white));
    EXPECT_EQ(tileColors(QStringLiteral("#ffffeb3b"), white, false).text, QColor(Qt::black));
    // Nearly transparent black: the white page shows through, so black text.
    EXPECT_EQ(tileColors(QStringLiteral("#20000000"), white, false).text, QColor(Qt::black));
    // The same colour over a black page turns the text white, which is why the page colour has to
    // be passed in. An alpha of 0x20 covers only about an eighth of what lies beneath.
    EXPECT_EQ(tileColors(QStringLiteral("#20000000"), QColor(Qt::black), false).text, QColor(Qt::white));

    const TileColors t = tileColors(QStringLiteral("#ff3f51b5"), white, true);
    EXPECT_EQ(t.face.rgba(), 0xFF3F51B5u);
    EXPECT_EQ(t.faded.alpha(), 179);                                                    // 0.7 of opaque
    // 0x4c is 76 of 255, or about 0.298. Taking off the 0.3 that turns 1.0 into 0.7 would end
    // below zero, so 0.1 is expected instead, which is 25.5 and rounds to 26.
    EXPECT_EQ(tileColors(QStringLiteral("#4c3f51b5"), white, false).faded.alpha(), 26); // 0.1
    EXPECT_EQ(t.border, darken(t.face, 0.6));
    EXPECT_EQ(t.shadow, lighten(t.face, 0.1));
    EXPECT_EQ(t.elevation, 11);
    EXPECT_EQ(tileColors(QStringLiteral("#ff3f51b5"), white, false).elevation, 6);
}

TEST(KlassenOverview, HintAndAppointmentListMargin)
{
    EXPECT_TRUE(showKlassenHint(false, true));
    EXPECT_FALSE(showKlassenHint(true, true));
    EXPECT_FALSE(showKlassenHint(false, false));

    EXPECT_EQ(terminListeTopMargin(false, QStringLiteral("analog"), QString(), 800), 80);
    EXPECT_EQ(terminListeTopMargin(true, QStringLiteral("analog"), QString(), 800), 0);
    EXPECT_EQ(terminListeTopMargin(false, QStringLiteral("leer"), QString(), 800), 0);
    EXPECT_EQ(terminListeTopMargin(false, QStringLiteral("analog"), QStringLiteral("Pause"), 800), 0);
    EXPECT_EQ(terminListeTopMargin(false, QStringLiteral("analog"), QStringLiteral("Mittagspause"), 800), 0);
    EXPECT_EQ(terminListeTopMargin(false, QStringLiteral("analog"), QStringLiteral("Aufsicht \nHof"), 800), 80);

    // In proportion to the 15 pixels at height 600, 800 would give 20 and 200 would give 5. The
    // expected 18 and 8 show that the size is held at both ends, and a second argument of 14
    // brings the upper result down to 14.
    EXPECT_EQ(headingPixelSize(800), 18);
    EXPECT_EQ(headingPixelSize(600), 15);
    EXPECT_EQ(headingPixelSize(200), 8);
    EXPECT_EQ(headingPixelSize(800, 14), 14);
}

class KlassenReorderTest : public KlassenFixture {};

TEST_F(KlassenReorderTest, ADropStoresAllClassesUnderZeroToNInTheNewOrder)
{
    storeKlasse(QStringLiteral("A"), QStringLiteral("Physik"), 0);
    storeKlasse(QStringLiteral("B"), QStringLiteral("Physik"), 3);
    storeKlasse(QStringLiteral("C"), QStringLiteral("Physik"), 4);
    storeKlasse(QStringLiteral("D"), QStringLiteral("Physik"), 9);

    // The arguments are positions in the list, not box keys: position 1 is B, stored under key 3.
    // B is taken out first and then put in at position 3, so it ends up last.
    reorderKlassen(klassen(), 1, 3);
    EXPECT_EQ(intKeys(klassen()), (std::vector<std::int64_t>{0, 1, 2, 3}));
    EXPECT_EQ(names(klassen()), strings({"A Physik", "C Physik", "D Physik", "B Physik"}));

    reorderKlassen(klassen(), 2, 0);
    EXPECT_EQ(names(klassen()), strings({"D Physik", "A Physik", "C Physik", "B Physik"}));
    // A new class after a reorder comes last, under the next key.
    storeKlasse(QStringLiteral("E"), QStringLiteral("Physik"));
    EXPECT_EQ(intKeys(klassen()), (std::vector<std::int64_t>{0, 1, 2, 3, 4}));

    reorderKlassen(klassen(), 0, 9); // outside: nothing changes
    EXPECT_EQ(names(klassen()).first(), QStringLiteral("D Physik"));
}

TEST_F(KlassenReorderTest, TheRunningClassFollowsTheAppClock)
{
    // Bell rows of the fixture: 08:00-08:45, break 08:45-08:50, 08:50-09:35.
    const auto k = storeKlasse(QStringLiteral("9c"), QStringLiteral("Physik"), 0);
    storeSlot(302, *k->klassenID); // Wednesday, third row
    const QDate wednesday(2024, 10, 9);
    {
        ScopedAppClock clock(QDateTime(wednesday, QTime(9, 0)));
        EXPECT_EQ(actualClass(), 302);
        EXPECT_TRUE(isaktClass(stundenplan(), *k->klassenID, actualClass()));
    }
    {
        ScopedAppClock clock(QDateTime(wednesday, QTime(8, 10)));
        EXPECT_FALSE(isaktClass(stundenplan(), *k->klassenID, actualClass()));
    }
    {
        ScopedAppClock clock(QDateTime(wednesday, QTime(10, 0)));
        // 10:00 lies after the last bell row. The number is then one below 300, Wednesday's first
        // slot, so it matches no lesson of that day.
        EXPECT_EQ(actualClass(), 299);
        EXPECT_FALSE(isaktClass(stundenplan(), *k->klassenID, actualClass()));
    }
}

} // namespace
