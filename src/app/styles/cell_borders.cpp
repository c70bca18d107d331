/*
 * Works out and paints the lines around a cell. inside() and paintCellBorders() take their widths
 * from the same helper, so the space reserved for a line matches what is drawn.
 */
#include "styles/cell_borders.h"

#include <QPainter>

namespace kobrix {

namespace {

// A fully transparent side counts as 0 wide, so it takes no room from the content either.
double widthOf(const BorderSide& side)
{
    return side.isNone() ? 0.0 : side.width;
}

} // namespace

QRectF CellBorders::inside(const QRectF& rect) const
{
    return rect.adjusted(widthOf(left), widthOf(top), -widthOf(right), -widthOf(bottom));
}

void paintCellBorders(QPainter& painter, const QRectF& rect, const CellBorders& borders)
{
    // Filled rectangles rather than stroked lines: exact pixels at any width
    // and cheaper to draw.
    const double top = widthOf(borders.top);
    const double bottom = widthOf(borders.bottom);
    if (top > 0)
        painter.fillRect(QRectF(rect.left(), rect.top(), rect.width(), top), borders.top.color);
    if (bottom > 0)
        painter.fillRect(QRectF(rect.left(), rect.bottom() - bottom, rect.width(), bottom), borders.bottom.color);
    // Left and right start below the top line and end above the bottom one, so translucent colours
    // do not overlap in the corners. A cell 40 high with lines of 2 and 3 leaves 35.
    const double innerTop = rect.top() + top;
    const double innerHeight = rect.height() - top - bottom;
    if (innerHeight <= 0)
        return;
    if (const double left = widthOf(borders.left); left > 0)
        painter.fillRect(QRectF(rect.left(), innerTop, left, innerHeight), borders.left.color);
    if (const double right = widthOf(borders.right); right > 0)
        painter.fillRect(QRectF(rect.right() - right, innerTop, right, innerHeight), borders.right.color);
}

} // namespace kobrix
