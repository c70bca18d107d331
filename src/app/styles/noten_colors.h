#pragma once

// Colours of the grade overview, the pupil grade sheet and the grade
// dialogs.

#include "styles/colors.h"
#include "styles/palette.h"

#include <QColor>

namespace kobrix::notencolors {

// The selected row and the selected grade cell: orange lightened by 0.45
// and 0.48.
inline QColor zeilenMarke()
{
    return lighten(palette::orange, 0.45);
}
inline QColor zellenMarke()
{
    return lighten(palette::orange, 0.48);
}
// Fixed and summary cells of even rows: grey at 9 %.
inline const QColor streifen = palette::withAlpha(palette::grey, 23);
// Grade cells of even rows, by kind.
inline const QColor grossGerade = QColor::fromRgba(0xFFF9FCFF);
inline const QColor kleinGerade = QColor::fromRgba(0xFFFBFFFE);
inline const QColor muendlGerade = QColor::fromRgba(0xFFFFFCFB);
// An old grade, a weight label and its grounds, the date under a grade.
inline const QColor alt = palette::black38;
inline const QColor black54 = QColor::fromRgba(0x8A000000);
inline const QColor gewichtAltGrund = palette::withAlpha(palette::grey, 51);
inline const QColor gewichtGrund = palette::withAlpha(palette::orange, 128);
inline const QColor datum = palette::grey;
// The impression averages of the first and second half-year.
inline const QColor eindruck1 = palette::lightGreen;
inline const QColor eindruck2 = palette::green;
// Header tints: large (the primary colour at 20 %), small, oral per half-year.
inline const QColor kopfKlein = palette::withAlpha(palette::lightGreen, 51);
inline const QColor kopfMuendl1 = palette::withAlpha(palette::orangeAccent, 92);
inline const QColor kopfMuendl2 = palette::withAlpha(palette::orangeAccent, 71);
// The whole-class dialog: its green head for small assessments, the centred
// card (light blue, light green with a colour), the other cards.
inline const QColor kleinKopf = palette::green;
inline const QColor karteMitte = palette::blue50;
inline const QColor karteMitteGruen = QColor::fromRgba(0xFFE8F5E9);
inline const QColor karte = palette::black(10);
// The tiles of the category choice: light orange.
inline const QColor kachelGrund = palette::orange50;

} // namespace kobrix::notencolors
