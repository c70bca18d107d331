#pragma once

// Colours of the points tables of an assessment.

#include "styles/palette.h"

#include <QColor>

namespace kobrix::einzelpunktecolors {

// The selected row (teal at 14 %) and the selected cell (teal at 40 %).
inline const QColor auswahlZeile = palette::withAlpha(palette::teal, 36);
inline const QColor auswahlZelle = palette::withAlpha(palette::teal, 102);
// Even rows: black at 2 %.
inline const QColor streifen = palette::black(5);
// A task's or part's tint: at 1.4 %, at 4 % in the selected row.
inline QColor teilTon(const QColor& farbe, bool zeileGewaehlt)
{
    return palette::withAlpha(farbe, zeileGewaehlt ? 10 : 4);
}
// Column heads: orange accent at 8 %, the selected column's at 40 %; the
// exam parts' title band at 26 of 255.
inline const QColor kopf = palette::withAlpha(palette::orangeAccent, 20);
inline const QColor kopfGewaehlt = palette::withAlpha(palette::orangeAccent, 102);
inline const QColor kopfBand = palette::withAlpha(palette::orangeAccent, 26);
// Computed cells of the exam parts: blue grey at 10 %; a discarded
// weighted sum: grey at 5 %.
inline const QColor berechnet = palette::withAlpha(palette::blueGrey, 26);
inline const QColor verworfenSumme = palette::withAlpha(palette::grey, 13);
// Failing grades and values out of range.
inline const QColor rot100 = palette::red100;
inline const QColor rot50 = palette::red50;
// Texts: a discarded pupil's number and names (black at 87 %), a discarded
// grade (54 %), the solution ratio (grey).
inline const QColor verworfenName = palette::black(0xDD);
inline const QColor verworfenNote = palette::black(0x8A);
inline const QColor loesungsgrad = palette::grey;
// The line between rows: black at 12 %.
inline const QColor trenner = palette::black(0x1F);

} // namespace kobrix::einzelpunktecolors
