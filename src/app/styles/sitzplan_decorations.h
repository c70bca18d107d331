#pragma once

// The decorations of the seating plan's side column: the cell of a legend
// tile and the highlight of the active one.

#include <QColor>
#include <QRectF>

class QPainter;

namespace kobrix {

enum class Rundung { Keine, Oben, Unten };

// A side-column cell: a thin rim all round, square corners on the left,
// rounded ones on the right (18 at the rounded end, else 4).
struct DekoBoxLinks {
    QColor fill;
    QColor border;
    double borderWidth = 0.3;
    double radiusTopRight = 4;
    double radiusBottomRight = 4;

    friend bool operator==(const DekoBoxLinks&, const DekoBoxLinks&) = default;
};

// The cell in `color`: lightened by 0.32 while the tap mode is a register
// or checklist mode (below 12, or 18), faded to opacity 0.04 in the grade,
// edit and pupil modes.
DekoBoxLinks dekoBoxLinks(const QColor& color, qint64 gedrueckt, Rundung rundung = Rundung::Keine);
void paintDekoBoxLinks(QPainter& painter, const QRectF& rect, const DekoBoxLinks& deko);

// The active legend tile: lines of width 2 in the colour at the top and the
// bottom, a shadow in the colour 2 pixels to the right, and a diagonal
// gradient through the colour lightened by 0.08, 0.2 and 0.08.
void paintBoxDecorationSitzplan(QPainter& painter, const QRectF& rect, const QColor& color);

} // namespace kobrix
