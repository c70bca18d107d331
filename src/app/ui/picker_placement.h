#pragma once

// Where a picker opens: beside the control that asked for it, not in the
// middle of the window, so the eye need not travel.

#include <QRect>
#include <QSize>

class QWidget;

namespace kobrix {

// The place of a picker of `size` beside `anchor`: under it with the left
// edges aligned, above it where there is no room below, and shifted to stay
// inside `area` (all in one coordinate system). A picker larger than `area`
// keeps its top left corner in it.
QRect pickerGeometry(QSize size, const QRect& anchor, const QRect& area);

// `widget`'s rectangle in global coordinates.
QRect globalRect(const QWidget* widget);

} // namespace kobrix
