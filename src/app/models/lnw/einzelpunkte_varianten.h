#pragma once

// What differs between the four points grids of an assessment: tasks and
// points or exam parts, each for the main and for the make-up date.

#include "models/grades/teilnoten_berechnen.h"

namespace kobrix {

struct EinzelpunkteVariante {
    // The list, key and grid of the date (aufgaben, schluessel and
    // einzelpunkte, or their make-up fields). The make-up grids have the
    // entries marked nachschrift as rows, the main grids the class's pupils.
    Termin termin;
    // Exam parts with partial grades rather than tasks and subtasks.
    bool pruefungsteile;
    // Opening sets "punkteGeheNachUnten" to false every time, not only when
    // it is missing.
    bool nachUntenZuruecksetzen;
    // Opening creates the missing entries of the row pupils.
    bool erzeugtEintraege;
};

namespace einzelpunkte {
inline constexpr EinzelpunkteVariante kAufgaben{Termin::Haupttermin, false, true, true};
inline constexpr EinzelpunkteVariante kAufgabenNT{Termin::Nachtermin, false, false, false};
inline constexpr EinzelpunkteVariante kPruefungsteile{Termin::Haupttermin, true, true, true};
inline constexpr EinzelpunkteVariante kPruefungsteileNT{Termin::Nachtermin, true, true, false};
inline constexpr EinzelpunkteVariante kAlle[] = {kAufgaben, kAufgabenNT, kPruefungsteile, kPruefungsteileNT};
} // namespace einzelpunkte

} // namespace kobrix
