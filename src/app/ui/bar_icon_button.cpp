/*
 * Paints the whole button without the base class: a rounded panel while it is hovered or pressed,
 * stronger when pressed, then the icon centred on top.
 */
#include "ui/bar_icon_button.h"

#include "styles/palette.h"
#include "ui/rounded_box.h"

#include <QPainter>

namespace kobrix {

void BarIconButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (isDown() || underMouse())
        paintRoundedBox(p, QRectF(rect()).adjusted(1, 1, -1, -1),
                        {.radius = 4, .fill = palette::white(isDown() ? 70 : 40)});
    // An icon size larger than the button is cut down to it.
    const QSize size = iconSize().boundedTo(this->size());
    const QRect target(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    icon().paint(&p, target);
}

} // namespace kobrix
