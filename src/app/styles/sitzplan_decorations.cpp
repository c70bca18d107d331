/*
 * Prepares and paints two kinds of box. dekoBoxLinks only works out fill, border and radii, and
 * paintDekoBoxLinks draws that value later; paintBoxDecorationSitzplan draws directly from a
 * colour. Both painters save and restore the QPainter, so the caller's pen, brush and hints
 * survive.
 */
#include "styles/sitzplan_decorations.h"

#include "styles/colors.h"
#include "styles/palette.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace kobrix {

DekoBoxLinks dekoBoxLinks(const QColor& color, qint64 gedrueckt, Rundung rundung)
{
    DekoBoxLinks deko;
    deko.border = palette::black(138);
    // At most one right corner gets the large radius; the other stays at 4.
    deko.radiusTopRight = rundung == Rundung::Oben ? 18 : 4;
    deko.radiusBottomRight = rundung == Rundung::Unten ? 18 : 4;
    // Codes below 12 and code 18 get a lightened fill with the colour's own alpha; the others get
    // the unchanged colour at alpha 10 of 255, about 4 %.
    if (gedrueckt < 12 || gedrueckt == 18)
        deko.fill = lighten(color, 0.32);
    else
        deko.fill = palette::withAlpha(color, 10);
    return deko;
}

void paintDekoBoxLinks(QPainter& painter, const QRectF& rect, const DekoBoxLinks& deko)
{
    // A pen is centred on its path, so the outline moves in by half the line width to keep the
    // whole border inside rect.
    const QRectF r =
        rect.adjusted(deko.borderWidth / 2, deko.borderWidth / 2, -deko.borderWidth / 2, -deko.borderWidth / 2);
    QPainterPath path;
    path.moveTo(r.topLeft());
    path.lineTo(r.right() - deko.radiusTopRight, r.top());
    // The corner itself is the curve's control point. With radii 18 and 4 the outline must be at
    // least 22 high, or the line between the two curves runs backwards.
    path.quadTo(r.topRight(), QPointF(r.right(), r.top() + deko.radiusTopRight));
    path.lineTo(r.right(), r.bottom() - deko.radiusBottomRight);
    path.quadTo(r.bottomRight(), QPointF(r.right() - deko.radiusBottomRight, r.bottom()));
    path.lineTo(r.bottomLeft());
    path.closeSubpath();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(deko.border, deko.borderWidth));
    painter.setBrush(deko.fill);
    painter.drawPath(path);
    painter.restore();
}

void paintBoxDecorationSitzplan(QPainter& painter, const QRectF& rect, const QColor& color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The shadow: the colour, spread a little, blurred by one pixel, two
    // pixels to the right.
    QColor shadow = color;
    // A third of the alpha, 85 for an opaque colour, makes a faint rim that reaches 0.6 beyond the
    // full shadow painted over it.
    shadow.setAlpha(color.alpha() / 3);
    painter.fillRect(rect.adjusted(1.4, -0.6, 2.6, 0.6), shadow);
    shadow.setAlpha(color.alpha());
    painter.fillRect(rect.adjusted(2.0, 0, 2.0, 0), shadow);
    QLinearGradient gradient(rect.topLeft(), rect.bottomRight());
    gradient.setColorAt(0, lighten(color, 0.08));
    gradient.setColorAt(0.5, lighten(color, 0.2));
    gradient.setColorAt(1, lighten(color, 0.08));
    painter.fillRect(rect, gradient);
    painter.setPen(QPen(color, 2));
    // The pen is 2 wide, so a line set 1 inside the edge covers the outermost 2 units of the box.
    // The left and right sides get no line.
    painter.drawLine(QPointF(rect.left(), rect.top() + 1), QPointF(rect.right(), rect.top() + 1));
    painter.drawLine(QPointF(rect.left(), rect.bottom() - 1), QPointF(rect.right(), rect.bottom() - 1));
    painter.restore();
}

} // namespace kobrix
