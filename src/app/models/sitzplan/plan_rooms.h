#pragma once

// The four seating plans of a class: the main plan, the second room and the
// groups A and B. They share every setting but the ones in this table.

#include "models/box_keys.h"
#include "models/records/pupil.h"
#include "wisp/box/box.h"

#include <QString>

#include <array>
#include <optional>
#include <string>

namespace kobrix::sitzplan {

struct PlanRoom {
    int nummer; // the value of raumSitzplan that shows it
    const char* pieceBox;
    // Whether a pupil has a seat on this plan.
    OptBool PupilFields::*placedFlag;
    const char* faktorWidth;
    const char* faktorHeight;
    // The name shown while none is stored: on the tile of the rooms dialog
    // and on the plan's board.
    const char* kachelName;
    const char* boardName;

    bool placed(const Pupil& pupil) const { return (pupil.*placedFlag).value_or(false); }
    void setPlaced(Pupil& pupil, bool placed) const { pupil.*placedFlag = placed; }
    // "nameSitzplan1" .. "nameSitzplan4": the name the teacher gave it.
    std::string nameKey() const { return "nameSitzplan" + std::to_string(nummer); }
};

inline constexpr PlanRoom kHauptplan{
    .nummer = 1,
    .pieceBox = boxnames::kPiecebox,
    .placedFlag = &PupilFields::sitzplan,
    .faktorWidth = "kachelFaktorWidth",
    .faktorHeight = "kachelFaktorHeight",
    .kachelName = "Hauptsitzplan",
    .boardName = "",
};
inline constexpr PlanRoom kRaum2{
    .nummer = 2,
    .pieceBox = boxnames::kPiecebox2,
    .placedFlag = &PupilFields::raum2,
    .faktorWidth = "kachelFaktorWidth2",
    .faktorHeight = "kachelFaktorHeight2",
    .kachelName = "Sitzplan 2",
    .boardName = "Sitzplan 2",
};
inline constexpr PlanRoom kGruppeA{
    .nummer = 3,
    .pieceBox = boxnames::kPieceboxA,
    .placedFlag = &PupilFields::gruppeA,
    .faktorWidth = "kachelFaktorWidthA",
    .faktorHeight = "kachelFaktorHeightA",
    .kachelName = "Sitzplan 3",
    .boardName = "Sitzplan 3",
};
inline constexpr PlanRoom kGruppeB{
    .nummer = 4,
    .pieceBox = boxnames::kPieceboxB,
    .placedFlag = &PupilFields::gruppeB,
    .faktorWidth = "kachelFaktorWidthB",
    .faktorHeight = "kachelFaktorHeightB",
    .kachelName = "Sitzplan 4",
    .boardName = "Sitzplan 4",
};

inline constexpr std::array<const PlanRoom*, 4> kPlanRooms{&kHauptplan, &kRaum2, &kGruppeA, &kGruppeB};

// The plan of a raumSitzplan value: 2, 3 and 4 name theirs, any other
// value the main plan.
const PlanRoom& planRoom(qint64 raumSitzplan);
// The plan the class hub shows now (raumSitzplan of the class settings).
const PlanRoom& shownPlanRoom(const wisp::Box<wisp::Value>& settings);

// The stored name of plan n, or nothing while none is stored (an empty
// text once stored is a name).
std::optional<QString> storedRaumName(const wisp::Box<wisp::Value>& settings, qint64 n);
// The name on the board of plan n: the stored one, else the board default;
// "" for any n other than 1 to 4.
QString getRaumText(const wisp::Box<wisp::Value>& settings, qint64 n);
// The name on the tile of plan n in the rooms dialog.
QString kachelText(const wisp::Box<wisp::Value>& settings, qint64 n);

} // namespace kobrix::sitzplan
