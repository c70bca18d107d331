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

// The widths of the three lines: on the screen, and in points on the PDF
// pages.
struct SchluesselLinien {
    double schwarz;
    double fett;
    double hell;
};
inline constexpr SchluesselLinien kSchluesselLinienBildschirm{1.0, 1.4, 0.9};
inline constexpr SchluesselLinien kSchluesselLinienPdf{1.0, 2.0, 0.5};

// Top and left: black when set. Right: grey with rightLight, else black
// with right, else bold black with rightFett, else none. Bottom: grey with
// bottomLight, else black with bottom, else none.
CellBorders schluesselBorder(const SchluesselBorderFlags& flags,
                             const SchluesselLinien& linien = kSchluesselLinienBildschirm);

} // namespace kobrix
