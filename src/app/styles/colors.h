#pragma once

// Colour shifters: change a colour's lightness in the HSL model.

#include <QColor>

namespace kobrix {

// The colour with amount added to (lighten) or taken from (darken) its HSL
// lightness, clamped to 0..1; hue, saturation and alpha stay.
QColor lighten(const QColor& color, double amount = 0.1);
QColor darken(const QColor& color, double amount = 0.1);

} // namespace kobrix
