#pragma once

// What differs between the tasks and points dialog of the main date and the
// one of the make-up date.

#include "models/grades/teilnoten_berechnen.h"

#include <QColor>

#include <optional>

namespace kobrix {

struct BepunktungVariante {
    // The task list and the grids edited: aufgaben and einzelpunkte, or
    // aufgabenNT and einzelpunkteNT.
    Termin termin;
    // Every selector change marks the tasks as set (OK always does).
    bool festgelegtBeiAuswahl;
    // "Anpassen..." with the numbering dialog.
    bool nummerierung;
    // Width of "OK"; its label's width without one.
    std::optional<double> okBreite;
    QColor titelFarbe;
    // Tint and frame of the task rows and of the task-count selector.
    QColor farbe;
    // Width as a share of the window, and below 1050 wide.
    double breite;
    double breiteSchmal;
};

namespace bepunktung {
const BepunktungVariante& haupttermin();
const BepunktungVariante& nachtermin();
} // namespace bepunktung

} // namespace kobrix
