/*
 * Sets each side of a cell from its own flag; sides not asked for stay as CellBorders creates
 * them, and leftdouble counts only when left is true.
 */
#include "styles/klassenbuch_border.h"

#include "styles/palette.h"

namespace kobrix {

CellBorders klassenbuchBorder(bool left, const KlassenbuchBorderFlags& flags)
{
    const BorderSide thin{1.0, palette::black12};
    CellBorders borders;
    if (left)
        borders.left = flags.leftdouble ? BorderSide{1.7, palette::black38} : thin;
    if (flags.top)
        borders.top = thin;
    if (flags.right)
        borders.right = thin;
    if (flags.bottom)
        borders.bottom = thin;
    return borders;
}

} // namespace kobrix
