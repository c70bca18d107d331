#pragma once

// The lines around a table cell: a width and a colour per side, drawn inside
// the cell's rectangle (a cell of 40 with a left line of 2 keeps 38 for its
// content, and two neighbours never draw over each other).

#include <QColor>
#include <QRectF>

class QPainter;

namespace kobrix {

struct BorderSide {
    double width = 0; // 0: no line
    QColor color = Qt::black;

    bool isNone() const { return width <= 0 || color.alpha() == 0; }
};

struct CellBorders {
    BorderSide left;
    BorderSide top;
    BorderSide right;
    BorderSide bottom;

    static CellBorders all(double width, const QColor& color)
    {
        const BorderSide side{width, color};
        return {side, side, side, side};
    }
    bool isNone() const { return left.isNone() && top.isNone() && right.isNone() && bottom.isNone(); }
    // The rectangle left inside the lines.
    QRectF inside(const QRectF& rect) const;
};

// Paints the four lines of `borders` inside `rect`; top and bottom run the
// full width, left and right between them.
void paintCellBorders(QPainter& painter, const QRectF& rect, const CellBorders& borders);

} // namespace kobrix
