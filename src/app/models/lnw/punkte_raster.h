#pragma once

// The point grids of an assessment's result entries: one row per task (or
// exam part) of the date's list, one cell per subtask (or value of the
// part), -1.0 for an empty cell. A grid may lag behind its list (exam parts
// are reshaped only at "OK"), so every reader takes a missing row or cell
// as -1.0.

#include "models/grades/teilnoten_berechnen.h"
#include "models/records/lnw.h"
#include "models/records/noten_schriftlich_eintrag.h"

#include <QString>

namespace kobrix {

// The task or part list of the date: aufgaben, or aufgabenNT (null while
// the make-up list is missing).
const NumberGrid* terminListe(const LNW& lnw, Termin termin);
NumberGrid* terminListe(LNW& lnw, Termin termin);
// The grading key of the date: schluessel, or schluesselNT (null while
// missing).
const NumberList* terminSchluessel(const LNW& lnw, Termin termin);
NumberList* terminSchluessel(LNW& lnw, Termin termin);
// The grid of the date: einzelpunkte or einzelpunkteNT.
const OptNumberGrid& terminRaster(const NotenSchriftlichEintrag& eintrag, Termin termin);
OptNumberGrid& terminRaster(NotenSchriftlichEintrag& eintrag, Termin termin);

// Cell (i, j) of a grid; -1.0 where the grid has no such row or cell.
double rasterZelle(const OptNumberGrid& raster, qsizetype i, qsizetype j);

// A grid shaped like `liste` with every value of `alt` kept at its place
// and -1.0 in the cells `alt` lacks.
NumberGrid umgeformt(const NumberGrid& alt, const NumberGrid& liste);
// A grid shaped like `liste` with every cell -1.0.
NumberGrid leeresRaster(const NumberGrid& liste);

// Reshapes the grid of date `termin` of every entry of the assessment in
// the open class to the date's list; an entry without a grid of that date
// stays as it is. The changed entries are written as copies in one write.
// Returns how many were written; none without the assessment or its list.
int rasterAnpassen(const QString& lnwID, Termin termin);

} // namespace kobrix
