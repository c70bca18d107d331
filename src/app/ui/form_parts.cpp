/*
 * Paints a tool button as a red cross; emptying the field is left to whoever handles its click.
 */
#include "ui/form_parts.h"

#include "styles/palette.h"

#include <QPainter>

namespace kobrix {

SmallClearButton::SmallClearButton(const QString& toolTip, QWidget* parent) : QToolButton(parent)
{
    setToolTip(toolTip);
    setCursor(Qt::PointingHandCursor);
    // Auto-raise makes the button repaint on enter and leave, which the hover colour needs.
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
}

void SmallClearButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half the shorter side, centred: at 22 by 22 the cross runs from 5.5 to 16.5.
    const double side = std::min(width(), height()) * 0.5;
    const QRectF box(QPointF((width() - side) / 2.0, (height() - side) / 2.0), QSizeF(side, side));
    QPen pen(underMouse() ? palette::red.darker(130) : palette::red, 2.0);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    p.drawLine(box.topLeft(), box.bottomRight());
    p.drawLine(box.topRight(), box.bottomLeft());
}

} // namespace kobrix
