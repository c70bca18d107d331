#pragma once

// The rules of the seating plan page that need no view: sizes of tiles and
// desk, the dates it counts from, the tap modes of its controls, the
// checklist marks and the random draw's candidates.

#include "models/records/plan_tile_data.h"
#include "models/records/pupil.h"
#include "models/sitzplan/plan_table.h"
#include "wisp/box/box.h"

#include <QDateTime>
#include <QSizeF>

#include <memory>
#include <optional>
#include <vector>

namespace kobrix::sitzplan {

struct PlanSizes {
    QSizeF tile;
    QSizeF desk;
};
// The tile: min(0.8 w, 700) / 8 by min(h, 500) / 8 times the factors; the
// desk 2.5 and 1.2 times that base, without the factors.
PlanSizes planSizes(const QSizeF& board, double faktorWidth, double faktorHeight);

// The start of the tile counters: hj2 when only the half-year is counted
// and now is after it, else hj1; 120 calendar days before now when that is
// missing.
RecordDateTime countSince(const wisp::Box<wisp::Value>& settings, const QDateTime& now);

// The factor keys of the plan, 1.0 written where missing; returns them.
std::pair<double, double> planFaktoren(const wisp::Box<wisp::Value>& settings, const PlanRoom& room);

// A tap on the mode tile `mode`: 0 when it is the current mode, else mode.
qint64 naechsterModus(qint64 current, qint64 mode);

// The checklist marks of tiles 8 to 11: some pupil of the class has sa, ex,
// check1 or check2 set.
std::array<bool, 4> checklistMarks(const std::vector<std::shared_ptr<Pupil>>& klasse);

// The pupils of the class with a seat on `room` (the draw's candidates).
std::vector<qint64> platzierte(const std::vector<std::shared_ptr<Pupil>>& klasse, const PlanRoom& room);

// The seats of the box (key and record) in key order, the desk included.
struct Sitz {
    qint64 key;
    qint64 id;
    double x;
    double y;
};
std::vector<Sitz> sitze(const wisp::Box<PieceData>& pieceBox);

// Whether the seat of `key` is drawn selected.
bool sitzAusgewaehlt(const PlanSpec& plan, const wisp::Box<wisp::Value>& settings, qint64 key);

// The label font of the tool grid: min(window width / 111, 9).
double labelFontSize(double windowWidth);
// A window lower than 500 or narrower than 800.
bool kleinerBildschirm(const QSizeF& window);

} // namespace kobrix::sitzplan
