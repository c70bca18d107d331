#pragma once

// The cell lines of the register table and the weekly report: the left line
// only when asked for (strong for a double one), top, right and bottom thin
// lines where their flags are set.

#include "styles/cell_borders.h"

namespace kobrix {

struct KlassenbuchBorderFlags {
    bool top = false;
    bool right = false;
    bool bottom = false;
    bool leftdouble = false;
};

// Left: black at 38 %, 1.7 wide when leftdouble, else black at 12 %, 1.0
// wide; the others black at 12 %, 1.0 wide.
CellBorders klassenbuchBorder(bool left, const KlassenbuchBorderFlags& flags = {});

} // namespace kobrix
