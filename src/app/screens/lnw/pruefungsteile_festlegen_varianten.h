#pragma once

// What differs between the exam parts dialog of the main date and the one
// of the make-up date.

#include "models/grades/teilnoten_berechnen.h"

#include <QColor>
#include <QString>

namespace kobrix {

struct PruefungsteileVariante {
    // The part list, key and grids edited: aufgaben, schluessel and
    // einzelpunkte, or their make-up fields.
    Termin termin;
    // "OK" marks the exam parts as set.
    bool festgelegtBeiOk;
    // The box that makes the key the class's default key.
    bool standardSchluessel;
    QString okText;
    // A back arrow in the bottom row.
    bool zurueckUnten;
    // Frame and fill of the part-count selector.
    QColor farbe;
};

namespace pruefungsteile {
const PruefungsteileVariante& haupttermin();
const PruefungsteileVariante& nachtermin();
} // namespace pruefungsteile

} // namespace kobrix
