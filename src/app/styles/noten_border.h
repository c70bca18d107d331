#pragma once

// The lines of one cell of the grade tables (grade overview, pupil grade
// sheet, points grids, their PDF pages).

#include "styles/cell_borders.h"

namespace kobrix {

struct NotenBorderFlags {
    bool blackright = false;
    bool emph = false;
    bool grenzelinks = false;
    bool grenzerechts = false;
    bool left = false;
    bool right = false;
    bool rightdouble = false;
    bool top = false;
    bool whiteBottom = false;
    // Width of the white bottom line of whiteBottom.
    double h = 0;
};

// `bottom`: the plain line under the cell (the last row of a table).
// emph frames the cell in deep orange, width 2, and overrides every other
// flag. Otherwise: a left line only with `left` (black at 38 %, 0.6 wide
// with grenzelinks, else black at 12 %, 1 wide); a right line only with
// `right` (black 1 wide with blackright, else black 1.5 wide with
// grenzerechts, else black at 54 % 0.7 wide with rightdouble, else black at
// 12 % 1 wide); the bottom line black at 12 % 1 wide, else white `h` wide
// with whiteBottom; a top line only with `top` (black at 12 %, 1 wide).
CellBorders notenBorder(bool bottom, const NotenBorderFlags& flags = {});

} // namespace kobrix
