/*
 * Checks that PieceHistory and restoreLastSnapshot undo changes to a box of seats. The test
 * records two states, makes a third change without recording it, and steps back until the history
 * is empty. Each undo replaces the whole content of the box with the state recorded last.
 */
#include "app/support/stundentafel_fixture.h"
#include "models/seating_history.h"

#include <gtest/gtest.h>

using namespace kobrix;

namespace {

std::shared_ptr<PieceData> seat(qint64 sid, double x, double y)
{
    auto p = std::make_shared<PieceData>();
    p->sid = sid;
    p->x = x;
    p->y = y;
    return p;
}

std::vector<std::pair<qint64, double>> seatsOf(const wisp::Box<PieceData>& box)
{
    std::vector<std::pair<qint64, double>> out;
    // A missing x shows as -1, so it can't pass for one of the positions used here.
    for (const auto& p : box.values())
        out.emplace_back(p->sid, p->x.value_or(-1));
    return out;
}

} // namespace

TEST(PieceHistory, UndoRestoresSnapshotsNewestFirstThenDoesNothing)
{
    StundentafelStore s;
    auto box = s.store.openBox<PieceData>("piecebox");
    PieceHistory history;
    box.put(0, seat(1, 0.1, 0.1));
    box.put(1, seat(2, 0.2, 0.2));
    history.add(PieceHistory::snapshotOf(box)); // state A
    box.get(0)->x = 0.5;                        // a change in place does not reach the snapshot
    box.put(0, box.get(0));
    box.deleteKey(1);
    history.add(PieceHistory::snapshotOf(box)); // state B
    box.put(7, seat(9, 0.9, 0.9));              // state C, not recorded

    ASSERT_TRUE(restoreLastSnapshot(box, history));
    EXPECT_EQ(seatsOf(box), (std::vector<std::pair<qint64, double>>{{1, 0.5}}));
    ASSERT_TRUE(restoreLastSnapshot(box, history));
    EXPECT_EQ(seatsOf(box), (std::vector<std::pair<qint64, double>>{{1, 0.1}, {2, 0.2}}));
    // Keys come back too: seat 2 is at key 1 again, though that key was deleted after state A.
    EXPECT_EQ(box.keyAt(1), wisp::Key(std::int64_t(1)));
    EXPECT_TRUE(history.isEmpty());
    EXPECT_FALSE(restoreLastSnapshot(box, history));
    EXPECT_EQ(box.length(), 2u);
}
