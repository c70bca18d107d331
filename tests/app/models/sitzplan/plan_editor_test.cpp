/*
 * Checks how PlanEditor moves, adds, assigns, aligns and removes seats on a plan, and when it
 * records an undo snapshot. The editor works on the piece box of one plan room together with the
 * settings, the pupils and a history that the fixture owns. A drag comes in two steps:
 * seatDragStarted takes the seat off and remembers it, then drop or add puts a tile back. The
 * selection travels through the settings key selectedItems, so a test can change it after the
 * editor was made.
 */
#include "app/support/class_boxes_fixture.h"
#include "models/sitzplan/plan_editor.h"
#include "models/sitzplan/pupil_picker.h"
#include "models/sitzplan/seat_taps.h"

#include <functional>
#include <gtest/gtest.h>

using namespace kobrix;
using namespace kobrix::sitzplan;

namespace {

class PlanEditorTest : public test::ClassBoxesFixture {
protected:
    void SetUp() override
    {
        ClassBoxesFixture::SetUp();
        // 16 is the edit mode that the drops need; the drop test later sets 1 to see that nothing
        // happens.
        settings().put("gedrueckt", 16);
        history.clear();
    }

    static wisp::Box<PieceData> box(const PlanRoom& room = kHauptplan)
    {
        return wisp::Wisp().box<PieceData>(room.pieceBox);
    }
    PlanEditor editor(const PlanSpec& plan = kHauptplanTabelle)
    {
        return PlanEditor(plan, box(*plan.room), settings(), pupils(), &history);
    }
    static void sitz(qint64 key, qint64 id, double x, double y, const PlanRoom& room = kHauptplan)
    {
        auto t = std::make_shared<PieceData>();
        t->pieceID = key;
        t->sid = id;
        t->x = x;
        t->y = y;
        box(room).put(static_cast<std::int64_t>(key), t);
    }
    static void select(std::vector<qint64> keys)
    {
        std::vector<wisp::Value> items;
        for (qint64 k : keys)
            items.emplace_back(static_cast<std::int64_t>(k));
        settings().put("selectedItems", wisp::makeList(wisp::ElementType::Int, items));
    }
    static std::pair<double, double> at(qint64 key, const PlanRoom& room = kHauptplan)
    {
        // The tile must exist, since t is not checked; -99 marks a missing coordinate.
        const auto t = box(room).get(static_cast<std::int64_t>(key));
        return {t->x.value_or(-99), t->y.value_or(-99)};
    }

    PieceHistory history;
};

} // namespace

TEST_F(PlanEditorTest, ADropMovesTheSelectionClampedAndAddsTheTileWhereItFell)
{
    sitz(0, -1, 0.2, 0.3);  // A
    sitz(1, -1, 0.1, 0.85); // B
    sitz(2, -1, 0.0, 0.5);  // C
    select({0, 1, 2});
    auto e = editor();
    e.seatDragStarted(0);
    e.drop(-1, 0.25, 0.4);
    // A moved by (0.05, 0.1) and the selection follows: B goes from x 0.1 to 0.15 and from y 0.85
    // to 0.95, which is held at 0.88. C goes from x 0.0 to 0.05.
    const auto [bx, by] = at(1);
    EXPECT_NEAR(bx, 0.15, 1e-9);
    EXPECT_DOUBLE_EQ(by, 0.88);
    EXPECT_DOUBLE_EQ(at(2).first, 0.05);
    // The dragged A comes back as the dropped tile under its old key.
    EXPECT_EQ(at(0), (std::pair<double, double>{0.25, 0.4}));

    select({2});
    // B lies at x 0.15 by now, so the drop at 0.05 shifts the selection by -0.1; C, at 0.05, is
    // stopped at the left edge.
    e.seatDragStarted(1);
    e.drop(-1, 0.05, 0.9); // C would go to x -0.05
    EXPECT_DOUBLE_EQ(at(2).first, 0.0);

    settings().put("selectedItems", wisp::Value());
    e.seatDragStarted(2);
    e.drop(-1, -0.1, 0.3);
    EXPECT_DOUBLE_EQ(at(2).first, -0.1) << "a lone seat keeps where it fell";

    // Outside edit mode nothing moves.
    settings().put("gedrueckt", 1);
    e.drop(-1, 0.5, 0.5);
    EXPECT_EQ(box().length(), 3u);
}

TEST_F(PlanEditorTest, SnapshotsOfTheMainPlanByAction)
{
    struct Row {
        const char* name;
        std::function<void(PlanEditor&)> act;
        std::size_t snapshots;
    };
    // A missing selection and an empty list are not the same: for a seat drag the missing one
    // gives one snapshot, the empty one two. A list holding just the dragged seat also gives two,
    // a list with another tile one.
    const std::vector<Row> rows = {
        {"seat drag, no selection", [](PlanEditor& e) { e.seatDragStarted(0); }, 1},
        {"seat drag, empty selection",
         [](PlanEditor& e) {
             select({});
             e.seatDragStarted(0);
         },
         2},
        {"seat drag, only the dragged seat selected",
         [](PlanEditor& e) {
             select({0});
             e.seatDragStarted(0);
         },
         2},
        {"seat drag, other tiles selected",
         [](PlanEditor& e) {
             select({1});
             e.seatDragStarted(0);
         },
         1},
        {"desk drag, no selection", [](PlanEditor& e) { e.deskDragStarted(2); }, 1},
        {"desk drag, a selection",
         [](PlanEditor& e) {
             select({1});
             e.deskDragStarted(2);
         },
         0},
        {"a pupil on a seat", [](PlanEditor& e) { e.update(0, 5); }, 1},
        {"alignment",
         [](PlanEditor& e) {
             select({0, 1});
             e.ausrichten(true);
         },
         1},
        {"alignment without selection", [](PlanEditor& e) { e.ausrichten(true); }, 0},
        {"a drop from the panel", [](PlanEditor& e) { e.drop(-1, 0.5, 0.5); }, 0},
        {"Alle Kacheln entfernen",
         [](PlanEditor& e) {
             select({0, 1});
             e.alleEntfernen();
         },
         0},
    };
    for (const Row& row : rows) {
        // Seats, selection and history start anew for each row, so a select or a snapshot from the
        // row before can't change the count.
        box().clear();
        settings().deleteKey("selectedItems");
        history.clear();
        sitz(0, -1, 0.1, 0.1);
        sitz(1, -1, 0.3, 0.1);
        sitz(2, PieceData::kDeskSid, 0.5, 0.7);
        auto e = editor();
        row.act(e);
        EXPECT_EQ(history.size(), row.snapshots) << row.name;
    }
    // The further plans never take one.
    sitz(0, -1, 0.1, 0.1, kRaum2);
    auto e2 = editor(kRaum2Tabelle);
    history.clear();
    e2.seatDragStarted(0);
    e2.update(0, 5);
    EXPECT_TRUE(history.isEmpty());
}

TEST_F(PlanEditorTest, TheKeyOfASeatDraggedOffIsReusedOnlyWhileItIsFree)
{
    sitz(0, -1, 0.1, 0.1);
    sitz(1, -1, 0.2, 0.1);
    auto e = editor();
    // The drag frees key 1 and the editor remembers it, so the new tile gets it back instead of a
    // fresh key.
    e.seatDragStarted(1);
    EXPECT_EQ(e.add(-1, 0.4, 0.4), std::optional<qint64>(1));

    // Dragged off, then the hub's undo puts the tile back under that key.
    e.seatDragStarted(1);
    ASSERT_TRUE(restoreLastSnapshot(box(), history));
    const auto neu = e.add(-1, 0.6, 0.6);
    ASSERT_TRUE(neu);
    EXPECT_NE(*neu, 1) << "nothing is overwritten";
    EXPECT_TRUE(box().containsKey(1));

    sitz(0, -1, 0.1, 0.1, kRaum2);
    auto e2 = editor(kRaum2Tabelle);
    e2.seatDragStarted(0);
    EXPECT_NE(e2.add(-1, 0.3, 0.3), std::optional<qint64>(0)) << "plan 2 always takes a fresh key";
}

TEST_F(PlanEditorTest, UndoOfAnAssignmentBringsTheSeatMarksBack)
{
    auto a = addPupil(1, QStringLiteral("Adler"), QStringLiteral("Anna"));
    addPupil(2, QStringLiteral("Berg"), QStringLiteral("Bea"));
    a->sitzplan = true;
    pupils().put(1, a);
    sitz(0, 1, 0.1, 0.1);
    auto e = editor();
    // The picker marks B seated and A not, then the seat takes B.
    setPlatziert(pupils(), 2, kHauptplan, true);
    setPlatziert(pupils(), 1, kHauptplan, false);
    // update records the plan before it writes pupil 2, so undo brings pupil 1 back to the seat.
    // The pupil marks are not part of the snapshot: both still show the picker's change until
    // syncSitzplanFlags compares them with the seats, hence the two pupils written below.
    e.update(0, 2);
    ASSERT_TRUE(restoreLastSnapshot(box(), history));
    EXPECT_EQ(box().get(0)->sid, 1);
    EXPECT_EQ(syncSitzplanFlags(box(), pupils(), kKlasse), 2);
    EXPECT_TRUE(*pupils().get(1)->sitzplan);
    EXPECT_FALSE(*pupils().get(2)->sitzplan);
    EXPECT_EQ(syncSitzplanFlags(box(), pupils(), kKlasse), 0) << "only changed pupils are written";
}

TEST_F(PlanEditorTest, AlignmentByTheFirstKeyAndRemovalOfTheSelection)
{
    sitz(1, -1, 0.1, 0.2);
    sitz(2, -1, 0.3, 0.4);
    sitz(3, -1, 0.5, 0.6);
    select({3, 1, 2});
    auto e = editor();
    // Key 3 is first in the selection, so its y 0.6 counts, not the 0.2 of the lowest key. With
    // false the same holds for x.
    e.ausrichten(true);
    for (qint64 k : {1, 2, 3})
        EXPECT_DOUBLE_EQ(at(k).second, 0.6) << k;
    e.ausrichten(false);
    for (qint64 k : {1, 2, 3})
        EXPECT_DOUBLE_EQ(at(k).first, 0.5) << k;

    auto p = addPupil(7, QStringLiteral("Cron"), QStringLiteral("Carl"));
    p->gruppeA = true;
    p->sitzplan = true;
    pupils().put(7, p);
    sitz(4, 7, 0.2, 0.2, kGruppeA);
    // Key 99 has no tile; the removal must pass over it.
    select({4, 99});
    history.clear();
    auto e3 = editor(kGruppeATabelle);
    e3.alleEntfernen();
    EXPECT_FALSE(box(kGruppeA).containsKey(4));
    // Just the mark of this plan goes; the one for the main plan must stay.
    EXPECT_FALSE(*pupils().get(7)->gruppeA);
    EXPECT_TRUE(*pupils().get(7)->sitzplan);
    EXPECT_TRUE(history.isEmpty());
    EXPECT_TRUE(settings().get("selectedItems").isNull());
}
