#pragma once

// Colours of the pupil table, the checklist and the pupil form.

#include "styles/palette.h"

#include <QColor>

namespace kobrix::pupilcolors {

// The selected row: orange accent at 20 %.
inline const QColor selection = palette::withAlpha(palette::orangeAccent, 51);
// Every other row: blue at 1.5 %.
inline const QColor stripe = palette::withAlpha(palette::blue, 4);
// Pupils still missing in the selected checklist column: red 50.
inline const QColor missing = palette::red50;
// The ground of the option menu and the lines between rows.
inline const QColor menuGround = palette::grey200;
inline const QColor rowLine = palette::grey300;
// The checklist's column tints: green for the hand-ins, teal for the lists.
inline const QColor handIn = palette::green;
inline const QColor list = palette::teal;
inline const QColor tick = palette::green;
inline const QColor dateText = palette::grey;
// A header label while another column is selected.
inline const QColor paleLabel = palette::grey400;
// The delete control of the pupil form, the error line and the deletion's
// confirmation title.
inline const QColor deleteRed = palette::red;
// "Speichern und nächster" while it has the keyboard focus.
inline const QColor focusGreen = palette::green;
// The message after a deletion.
inline const QColor deletedMessage = palette::green;

} // namespace kobrix::pupilcolors
