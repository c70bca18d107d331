#pragma once

// The seating plan of the open class as a one-page PDF: every tile of the
// plan shown now with the pupil's names, the empty seats and the desk, where
// the teacher put them, under "Sitzplan der Klasse " and the class name.

#include "models/pdf/pdf_document.h"

#include <QString>

namespace kobrix {

namespace sitzplanpdf {

// The tile size in points. `a` and `b` are the references the class hub
// hands over (0.75 × the window's width and height): the height is
// 622 × pieceHeight × kachelFaktorHeight / a, at least 40, the width
// 411 × pieceWidth × kachelFaktorWidth / b, at least 55. Missing sizes give
// the lower bounds, missing factors count 1.
struct Kachel {
    double hoehe;
    double breite;
};
Kachel kachel(double pieceHeight, double pieceWidth, double faktorHeight, double faktorWidth, double a, double b);

// v rounded down to a multiple of 0.015 (a value within a relative 1e-9 of
// one stays on it).
double aufRaster(double v);

// The top-left corner of a tile at the plan fractions x and y.
QPointF ecke(double x, double y);

} // namespace sitzplanpdf

// The seating plan document of the open class. The tile sizes and the box
// are fixed now (from settingsboxKlasse, the factors always the main plan's);
// the tiles, the names and the title are read when the page is built.
// Throws std::runtime_error when the class record is missing.
PdfAuftrag sitzplanPdf(double a, double b);

} // namespace kobrix
