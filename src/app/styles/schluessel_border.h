#pragma once

// The lines of one cell of the tables on the key and results pages of an
// assessment (statistics, key table) and of their PDF pages: a plain black
// line, a bold black line and a light grey line.

#include "styles/cell_borders.h"

namespace kobrix {

struct SchluesselBorderFlags {
    bool top = false;
    bool bottom = false;
    bool bottomLight = false;
    bool left = false;
    bool right = false;
    bool rightFett = false;
    bool rightLight = false;
};

// Top and left: black 1 when set. Right: grey 0.9 with rightLight, else
// black 1 with right, else black 1.4 with rightFett, else none. Bottom:
// grey 0.9 with bottomLight, else black 1 with bottom, else none.
CellBorders schluesselBorder(const SchluesselBorderFlags& flags);

} // namespace kobrix
