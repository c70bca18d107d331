/*
 * Checks the seat layouts made by sitzplanVorlage, their text preview and how vorlageAnlegen
 * writes one into a plan. The first value picks rows in blocks (1) or the horseshoe (2); the block
 * sizes and the number of rows follow. Positions are shares of the plan area, worked out from
 * window, tile size and factors without touching a box. Storing a layout replaces the plan's tiles
 * and clears that plan's flag for the current class.
 */
#include "app/support/class_boxes_fixture.h"
#include "models/records/plan_tile_data.h"
#include "models/sitzplan/sitzplan_vorlage.h"

#include <gtest/gtest.h>

using namespace kobrix;
using namespace kobrix::sitzplan;

namespace {

using VorlageTest = test::ClassBoxesFixture;

const QSizeF kWindow(1280, 720);
const QSizeF kTile(80, 50);

} // namespace

TEST(SitzplanVorlageTest, RowsInBlocksFitThePlanArea)
{
    const VorlagePlan plan = sitzplanVorlage({1, {3, 3, 3, 0}, 5}, kWindow, kTile, 1, 1);
    EXPECT_EQ(plan.sitzeProReihe, 9);
    EXPECT_EQ(plan.gaenge, 3);
    EXPECT_DOUBLE_EQ(plan.faktorWidth, 1);
    EXPECT_DOUBLE_EQ(plan.faktorHeight, 1);
    ASSERT_EQ(plan.sitze.size(), 45u);
    // Neighbours lie 0.08023 * 1.1 = 0.0883 apart, and an aisle adds half a tile, 0.0401: 0.2192 +
    // 0.0883 + 0.0401 = 0.3476. The left margin 0.0427 is half of what nine seats and three aisles
    // leave free.
    const double xs[] = {0.0427, 0.1309, 0.2192, 0.3476};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(plan.sitze[std::size_t(i)].x(), xs[i], 5e-5) << i;
    EXPECT_NEAR(plan.sitze[8].x(), 0.8289, 5e-5);
    const double ys[] = {0.1064, 0.2213, 0.3361, 0.4510, 0.5658};
    // Seats are listed row by row, so index r * 9 is the first seat of row r.
    for (int r = 0; r < 5; ++r)
        EXPECT_NEAR(plan.sitze[std::size_t(r * 9)].y(), ys[r], 5e-5) << r;

    const VorlagePlan lang = sitzplanVorlage({1, {3, 3, 3, 0}, 10}, kWindow, kTile, 1, 1);
    // Ten rows don't fit at full height, so the height factor shrinks and the first row moves up
    // to 0.03.
    EXPECT_NEAR(lang.faktorHeight, 0.977, 5e-4);
    EXPECT_DOUBLE_EQ(lang.sitze.front().y(), 0.03);

    // The stored tile with its factors: the same layout.
    const VorlagePlan skaliert = sitzplanVorlage({1, {3, 3, 3, 0}, 5}, kWindow, QSizeF(120, 25), 1.5, 0.5);
    // 120 / 1.5 = 80 and 25 / 0.5 = 50: the old factors are taken out before the layout is worked
    // out.
    EXPECT_NEAR(skaliert.sitze[3].x(), 0.3476, 5e-5);

    EXPECT_TRUE(sitzplanVorlage({1, {4, 4, 0, 0}, 0}, kWindow, kTile, 1, 1).sitze.empty());
    const VorlagePlan ohne1 = sitzplanVorlage({1, {0, 2, 0, 0}, 1}, kWindow, kTile, 1, 1);
    ASSERT_EQ(ohne1.sitze.size(), 2u);
    EXPECT_NEAR(ohne1.sitze[0].x(), std::max((1 - ohne1.sitzeProReihe * 0.08023 * 1.1 - 2 * 0.08023 * 0.5) / 2, 0.03),
                5e-4)
        << "block 2 starts at the left margin";
}

TEST(SitzplanVorlageTest, TheHorseshoeAndItsPreview)
{
    // The first block sets the width and the others don't count: 6 in the front row plus 2 in each
    // of 3 further rows make 12. With width 1 both ends fall together, so 3 rows give 3 seats.
    EXPECT_EQ(sitzplanVorlage({2, {6, 9, 9, 9}, 4}, kWindow, kTile, 1, 1).sitze.size(), 12u);
    EXPECT_EQ(sitzplanVorlage({2, {1, 0, 0, 0}, 3}, kWindow, kTile, 1, 1).sitze.size(), 3u);
    EXPECT_EQ(sitzplanVorlage({2, {2, 0, 0, 0}, 3}, kWindow, kTile, 1, 1).sitze.size(), 6u);
    EXPECT_EQ(getVorschau({2, {4, 0, 0, 0}, 3}), QStringLiteral(" o  o  o  o \n o          o \n o          o \n"));
    EXPECT_EQ(getVorschau({2, {1, 0, 0, 0}, 3}), QStringLiteral(" o \n o \n o \n"));
    EXPECT_EQ(getVorschau({2, {0, 0, 0, 0}, 3}), QString());
    EXPECT_EQ(getVorschau({1, {2, 1, 0, 0}, 2}),
              QStringLiteral(" o  o        o             \n o  o        o             \n"));
}

TEST_F(VorlageTest, TheLayoutReplacesThePlanAndResetsOnlyThatPlansFlags)
{
    settings().put("raumSitzplan", 3);
    auto a = addPupil(1, QStringLiteral("Adler"), QStringLiteral("Anna"));
    a->gruppeA = true;
    a->sitzplan = true;
    pupils().put(1, a);
    auto fremd = addPupil(2, QStringLiteral("Berg"), QStringLiteral("Bea"), kAndere);
    fremd->gruppeA = true;
    pupils().put(2, fremd);
    auto box = wisp::Wisp().box<PieceData>("pieceboxA");
    box.add(std::make_shared<PieceData>());
    const VorlagePlan plan = sitzplanVorlage({1, {3, 3, 3, 0}, 10}, kWindow, kTile, 1, 1);
    vorlageAnlegen(plan, kGruppeA, settings());
    // 90 seats and the desk; the tile added beforehand is gone.
    ASSERT_EQ(box.length(), 91u);
    for (qint64 k = 0; k < 90; ++k)
        EXPECT_EQ(box.get(static_cast<std::int64_t>(k))->pieceID, k);
    EXPECT_EQ(box.get(90)->sid, PieceData::kDeskSid);
    EXPECT_EQ(box.add(std::make_shared<PieceData>()), 91) << "the next new seat overwrites no tile";
    EXPECT_FALSE(*pupils().get(1)->gruppeA);
    EXPECT_TRUE(*pupils().get(1)->sitzplan);
    EXPECT_TRUE(*pupils().get(2)->gruppeA) << "another class";
    EXPECT_NEAR(settings().get("kachelFaktorHeightA").asDouble(), 0.977, 5e-4);
    EXPECT_TRUE(settings().get("kachelFaktorHeight").isNull());
}
