#pragma once

// What differs between the four points grids of an assessment: tasks and
// points or exam parts, each for the main and for the make-up date. What they
// differ in on screen is EinzelpunkteAnsicht, beside the grid screen.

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
    // The grid grades the entries marked nachschrift too, from the date's
    // points: a point typed on the main date gives its grade at once, though
    // the host un-marks the entry only at its next page change.
    bool auchMarkierte;
};

namespace einzelpunkte {
inline constexpr EinzelpunkteVariante kAufgaben{.termin = Termin::Haupttermin,
                                                .pruefungsteile = false,
                                                .nachUntenZuruecksetzen = true,
                                                .erzeugtEintraege = true,
                                                .auchMarkierte = true};
inline constexpr EinzelpunkteVariante kAufgabenNT{.termin = Termin::Nachtermin,
                                                  .pruefungsteile = false,
                                                  .nachUntenZuruecksetzen = false,
                                                  .erzeugtEintraege = false,
                                                  .auchMarkierte = false};
inline constexpr EinzelpunkteVariante kPruefungsteile{.termin = Termin::Haupttermin,
                                                      .pruefungsteile = true,
                                                      .nachUntenZuruecksetzen = true,
                                                      .erzeugtEintraege = true,
                                                      .auchMarkierte = false};
inline constexpr EinzelpunkteVariante kPruefungsteileNT{.termin = Termin::Nachtermin,
                                                        .pruefungsteile = true,
                                                        .nachUntenZuruecksetzen = true,
                                                        .erzeugtEintraege = false,
                                                        .auchMarkierte = false};
inline constexpr EinzelpunkteVariante kAlle[] = {kAufgaben, kAufgabenNT, kPruefungsteile, kPruefungsteileNT};
} // namespace einzelpunkte

} // namespace kobrix
