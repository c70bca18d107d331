#include "styles/schluessel_border.h"

#include "styles/palette.h"

namespace kobrix {

CellBorders schluesselBorder(const SchluesselBorderFlags& f)
{
    const BorderSide schwarz{1.0, Qt::black};
    const BorderSide grau{0.9, palette::grey};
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
        b.right = {1.4, Qt::black};
    if (f.bottomLight)
        b.bottom = grau;
    else if (f.bottom)
        b.bottom = schwarz;
    return b;
}

} // namespace kobrix
