/*
 * Paints a rounded box from a decoration that is fixed at construction.
 */
#include "ui/decorated_box.h"

#include <QPainter>

namespace kobrix {

DecoratedBox::DecoratedBox(const Decoration& decoration, QWidget* parent) : QWidget(parent), m_decoration(decoration) {}

void DecoratedBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The pen is centred on the outline, so half its width is taken off each side: a border of 2
    // insets by 1 and ends at the widget's edge.
    const double inset = m_decoration.border ? m_decoration.borderWidth / 2 : 0;
    const QRectF r = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    if (m_decoration.border)
        p.setPen(QPen(*m_decoration.border, m_decoration.borderWidth));
    else
        p.setPen(Qt::NoPen);
    p.setBrush(m_decoration.fill);
    p.drawRoundedRect(r, m_decoration.radius, m_decoration.radius);
}

} // namespace kobrix
