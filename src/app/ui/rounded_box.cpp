/*
 * Paints the shadow and then the box as rounded rectangles, with the painter's state saved around
 * both.
 */
#include "ui/rounded_box.h"

#include <QPainter>

namespace kobrix {

void paintRoundedBox(QPainter& painter, const QRectF& rect, const RoundedBoxPaint& paint)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (paint.shadow.alpha() > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(paint.shadow);
        painter.drawRoundedRect(rect.translated(paint.shadowOffset), paint.radius, paint.radius);
    }
    // Fill and border share one draw call. The pen is centred on the edge, so a border of width 2
    // reaches 1 beyond the rectangle.
    const bool border = paint.border.alpha() > 0 && paint.borderWidth > 0;
    const bool fill = paint.fill.alpha() > 0;
    if (border || fill) {
        painter.setPen(border ? QPen(paint.border, paint.borderWidth) : QPen(Qt::NoPen));
        painter.setBrush(fill ? QBrush(paint.fill) : QBrush(Qt::NoBrush));
        painter.drawRoundedRect(rect, paint.radius, paint.radius);
    }
    painter.restore();
}

} // namespace kobrix
