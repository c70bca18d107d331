#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>

class QPainter;

namespace kobrix {

// How a rounded box is painted: a shadow (the same box moved by
// shadowOffset), then the fill, then the border. A transparent colour or a
// border width of 0 leaves that part out.
struct RoundedBoxPaint {
    double radius = 5;
    QColor fill = Qt::transparent;
    QColor border = Qt::transparent;
    double borderWidth = 1;
    QColor shadow = Qt::transparent;
    QPointF shadowOffset = {};
};

// Paints the box into `rect` with antialiasing; the painter's pen, brush and
// hints are left as they were.
void paintRoundedBox(QPainter& painter, const QRectF& rect, const RoundedBoxPaint& paint);

} // namespace kobrix
