#pragma once

#include <QString>

class QWidget;

namespace kobrix {

class RestartableTimer;

// The menu of written assessment `idschr`: "nur Noten eintragen", "LNW
// bearbeiten" and the two evaluations ("Aufgaben & Punkte", "Prüfungsteile
// bei Sprachen"). An evaluation fixes the assessment's mode and opens its
// evaluation host with `timer`; a tile that the mode rules out answers with
// a hint. Returns when the menu closes; an id without an assessment opens
// nothing.
void auswahlLnwMenue(QWidget* context, const QString& idschr, RestartableTimer& timer);

} // namespace kobrix
