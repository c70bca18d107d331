#pragma once

// The keys of settingsboxKlasse that the seating plans read and write.

#include "models/box_values.h"

namespace kobrix::sitzplankeys {

// The tap mode of the plans (0 none, 1 .. 18 the marks, 16 editing, 44
// reminders); the lesson date is klassekeys::kDatum.
inline constexpr IntKey kGedrueckt{"gedrueckt", 0};
// The plan the hub shows (1 to 4).
inline constexpr IntKey kRaumSitzplan{"raumSitzplan", 1};
// The sid drawn in the random-pupil mode.
inline constexpr IntKey kZufall{"zufall", -1};
// In edit mode a tap selects instead of opening the pupil picker; the
// selected piece keys (a list, or missing for none).
inline constexpr BoolKey kSelectMode{"selectMode", false};
inline constexpr const char* kSelectedItems = "selectedItems";
// The size of a new tile, written by the plan templates.
inline constexpr const char* kPieceHeight = "pieceHeight";
inline constexpr const char* kPieceWidth = "pieceWidth";
// The picker's order: false by surname, true by first name.
inline constexpr BoolKey kSortierungSitzplan{"sortierungSitzplan", false};

// The counter thresholds of the register kinds 1, 2, 3, 4, 5 and 18: from
// the threshold on a tile's counter is red. Written when missing.
struct Schwelle {
    qint64 art;
    IntKey key;
};
inline constexpr Schwelle kSchwellen[6] = {
    {1, {"abwesendRueck", 10}}, {2, {"spaetRueck", 3}},    {3, {"jokerRueck", 3}},
    {4, {"haRueck", 3}},        {5, {"materialRueck", 3}}, {18, {"stoerungRueck", 3}},
};

} // namespace kobrix::sitzplankeys
