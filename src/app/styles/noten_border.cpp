/*
 * Chooses a cell's lines from its flags. emph returns early, so no other line mixes with its
 * frame. On the right and at the bottom the first matching branch wins, so the order of the
 * branches is their precedence.
 */
#include "styles/noten_border.h"

#include "styles/palette.h"

namespace kobrix {

namespace {

const QColor kDeepOrange = QColor::fromRgba(0xFFFF5722);
const QColor kBlack54 = QColor::fromRgba(0x8A000000);

} // namespace

CellBorders notenBorder(bool bottom, const NotenBorderFlags& f)
{
    if (f.emph)
        return CellBorders::all(2, kDeepOrange);
    CellBorders b;
    if (f.left)
        b.left = f.grenzelinks ? BorderSide{0.6, palette::black38} : BorderSide{1, palette::black12};
    if (f.right) {
        if (f.blackright)
            b.right = {1, Qt::black};
        else if (f.grenzerechts)
            b.right = {1.5, Qt::black};
        else if (f.rightdouble)
            b.right = {0.7, kBlack54};
        else
            b.right = {1, palette::black12};
    }
    // h is read only for the white line; left at its default it gives that line a width of 0.
    if (bottom)
        b.bottom = {1, palette::black12};
    else if (f.whiteBottom)
        b.bottom = {f.h, Qt::white};
    if (f.top)
        b.top = {1, palette::black12};
    return b;
}

} // namespace kobrix
