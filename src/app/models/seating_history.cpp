/*
 * Moves seats between the plan's box and the undo history. Each seat is copied on the way in and
 * again on the way back, so the box and the history share no seat object.
 */
#include "models/seating_history.h"

namespace kobrix {

PieceSnapshot PieceHistory::snapshotOf(const wisp::Box<PieceData>& box)
{
    PieceSnapshot snapshot;
    snapshot.reserve(box.length());
    for (const auto& [key, seat] : box.toMap())
        snapshot.emplace_back(key, seat ? std::make_shared<PieceData>(*seat) : nullptr);
    return snapshot;
}

std::optional<PieceSnapshot> PieceHistory::takeLast()
{
    if (m_snapshots.empty())
        return std::nullopt;
    PieceSnapshot last = std::move(m_snapshots.back());
    m_snapshots.pop_back();
    return last;
}

PieceHistory& pieceHistory()
{
    static PieceHistory history;
    return history;
}

bool restoreLastSnapshot(const wisp::Box<PieceData>& box, PieceHistory& history)
{
    // Checked before the clear, so that a plan without a snapshot keeps its seats and the optional
    // taken below holds a value.
    if (history.isEmpty())
        return false;
    box.clear();
    std::optional<PieceSnapshot> snapshot = history.takeLast();
    std::vector<std::pair<wisp::Key, std::shared_ptr<PieceData>>> entries;
    // A key whose seat was null in the snapshot is left out and does not come back.
    for (const auto& [key, seat] : *snapshot)
        if (seat)
            entries.emplace_back(key, std::make_shared<PieceData>(*seat));
    box.putAll(entries);
    return true;
}

} // namespace kobrix
