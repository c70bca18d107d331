#pragma once

// The editing rules of a seating plan in edit mode (gedrueckt 16), without
// widgets: removing, dragging, dropping and adding tiles, putting a pupil on
// a seat, the selection, the alignment and "Alle Kacheln entfernen", with
// the main plan's undo snapshots. Outside edit mode every action does
// nothing. The plan's own placed flag of the pupils follows its seats.

#include "models/records/plan_tile_data.h"
#include "models/records/pupil.h"
#include "models/seating_history.h"
#include "models/sitzplan/plan_table.h"
#include "wisp/box/box.h"

#include <functional>
#include <optional>

namespace kobrix::sitzplan {

class PlanEditor {
public:
    // `history` is the main plan's undo history; the further plans take none.
    PlanEditor(const PlanSpec& plan, wisp::Box<PieceData> box, wisp::Box<wisp::Value> settings, wisp::Box<Pupil> pupils,
               PieceHistory* history);

    bool bearbeiten() const;

    // A tile taken off the plan (a seat's or the desk's drag start ends here).
    void remove(qint64 key);
    // The drag start of the seat or of the desk of `key`.
    void seatDragStarted(qint64 key);
    void deskDragStarted(qint64 key);
    // A drop of `id` (a pupil, -1 a new or empty seat, -777 the desk) with
    // its top left corner at the fractions (fx, fy) of the plan area: the
    // selection moves along (clamped to 0 .. 0.93 and 0 .. 0.88), the
    // dropped tile is added where it fell.
    void drop(qint64 id, double fx, double fy);
    // Adds a tile; returns its key.
    std::optional<qint64> add(qint64 id, double x, double y);
    // Puts pupil `pupilId` (or -1) on the seat of `key`.
    void update(qint64 key, qint64 pupilId);

    // "mehrere..": the flag turned over and stored as selectMode.
    bool mehrere(bool flag);
    // "alle markieren": selects every tile but the desk, or nothing when
    // all were selected; returns the new all-selected flag.
    bool alleMarkieren(bool alleAusgewaehlt);
    // "Alle Kacheln entfernen": the selected tiles go, their pupils lose
    // the plan's placed flag; no snapshot.
    void alleEntfernen();
    // The selected tiles take the y (waagerecht) or the x of the first key
    // of the selection list.
    void ausrichten(bool waagerecht);

    // Shown when the first tile comes onto an empty main plan, once per class.
    std::function<void()> showTip;

private:
    void snapshot();
    void setPlaced(qint64 sid, bool placed);
    std::vector<qint64> selection() const;
    bool hasSelectionList() const;

    const PlanSpec& m_plan;
    wisp::Box<PieceData> m_box;
    wisp::Box<wisp::Value> m_settings;
    wisp::Box<Pupil> m_pupils;
    PieceHistory* m_history;
};

// After the hub's undo of the main plan: each pupil of the class is marked
// seated exactly when a restored tile holds it; only changed pupils are
// written. Returns how many were written.
int syncSitzplanFlags(const wisp::Box<PieceData>& box, const wisp::Box<Pupil>& pupils, const QString& klassenID);

} // namespace kobrix::sitzplan
