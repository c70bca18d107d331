#pragma once

// The undo history of the main seating plan: snapshots of piecebox, the
// newest last. The seating plan adds a snapshot before it moves seats; the
// class hub's "Sitzplan" control empties the history and its undo takes
// snapshots back. One history lives as long as the program.

#include "models/records/plan_tile_data.h"
#include "wisp/box/box.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace kobrix {

// Every key of the plan with its seat, in key order.
using PieceSnapshot = std::vector<std::pair<wisp::Key, std::shared_ptr<PieceData>>>;

class PieceHistory {
public:
    // A copy of every seat in `box` (later changes to the seats in the box
    // do not reach the snapshot).
    static PieceSnapshot snapshotOf(const wisp::Box<PieceData>& box);

    void add(PieceSnapshot snapshot) { m_snapshots.push_back(std::move(snapshot)); }
    void clear() { m_snapshots.clear(); }
    bool isEmpty() const { return m_snapshots.empty(); }
    std::size_t size() const { return m_snapshots.size(); }
    // Removes and returns the newest snapshot; nothing when empty.
    std::optional<PieceSnapshot> takeLast();

private:
    std::vector<PieceSnapshot> m_snapshots;
};

// The main plan's history.
PieceHistory& pieceHistory();

// Undo of the main plan: does nothing and returns false when the history is
// empty; otherwise clears `box`, then writes the newest snapshot into it in
// one write (so the clear cannot remove the restored seats) and drops that
// snapshot from the history.
bool restoreLastSnapshot(const wisp::Box<PieceData>& box, PieceHistory& history);

} // namespace kobrix
