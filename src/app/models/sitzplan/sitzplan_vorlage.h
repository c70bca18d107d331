#pragma once

// The empty layouts of a seating plan: rows of seats in up to four blocks
// with aisles between them, or a horseshoe, and the teacher's desk; scaled
// through the plan's tile factors so that they fit the plan area.

#include "models/sitzplan/plan_rooms.h"
#include "wisp/box/box.h"

#include <QPointF>
#include <QSizeF>
#include <QString>

#include <array>
#include <vector>

namespace kobrix::sitzplan {

struct VorlageWahl {
    int art = 1; // 1 rows in blocks, 2 horseshoe
    std::array<int, 4> bloecke{4, 4, 0, 0};
    int reihen = 4;
};

struct VorlagePlan {
    int sitzeProReihe = 0; // S
    int gaenge = 0;        // G
    double faktorWidth = 1;
    double faktorHeight = 1;
    std::vector<QPointF> sitze; // top left corners as fractions of the plan area
    QPointF pult{0.7, 0.77};
};

// The layout for a window of `window`, the tile as last drawn (`tile`, its
// factors included) and the room's current factors.
VorlagePlan sitzplanVorlage(const VorlageWahl& wahl, const QSizeF& window, const QSizeF& tile, double faktorWidth,
                            double faktorHeight);

// The preview: one " o " per seat; rows of blocks with six blanks between
// them, or the horseshoe's first row and its two legs.
QString getVorschau(const VorlageWahl& wahl);

// Writes the layout into the room's piece box (emptied first; seats keyed
// from 0, the desk last) and its factors, and marks every pupil of the
// class as without a seat on that room.
void vorlageAnlegen(const VorlagePlan& plan, const PlanRoom& room, const wisp::Box<wisp::Value>& settings);

} // namespace kobrix::sitzplan
