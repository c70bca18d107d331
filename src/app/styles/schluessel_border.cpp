/*
 * Turns flags into cell lines whose widths come from linien, so screen and PDF share the same
 * colours and precedence. On the right and at the bottom the light flag is tested first and wins
 * when several are set.
 */
#include "styles/schluessel_border.h"

#include "styles/palette.h"

namespace kobrix {

CellBorders schluesselBorder(const SchluesselBorderFlags& f, const SchluesselLinien& linien)
{
    const BorderSide schwarz{linien.schwarz, Qt::black};
    const BorderSide grau{linien.hell, palette::grey};
    CellBorders b;
    if (f.top)
        b.top = schwarz;
    if (f.left)
        b.left = schwarz;
    if (f.rightLight)
        b.right = grau;
    else if (f.right)
        b.right = schwarz;
    else if (f.rightFett)
        b.right = {linien.fett, Qt::black};
    if (f.bottomLight)
        b.bottom = grau;
    else if (f.bottom)
        b.bottom = schwarz;
    return b;
}

} // namespace kobrix
