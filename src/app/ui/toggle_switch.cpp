#include "ui/toggle_switch.h"

#include "styles/light_theme.h"
#include "styles/palette.h"

#include <QPainter>

namespace kobrix {

ToggleSwitch::ToggleSwitch(QWidget* parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
}

QSize ToggleSwitch::sizeHint() const
{
    return QSize(52, 32);
}

bool ToggleSwitch::hitButton(const QPoint& pos) const
{
    return rect().contains(pos);
}

void ToggleSwitch::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Theme& theme = LightTheme::theme();
    const QRectF area(QRectF(rect()).center() - QPointF(17, 10), QSizeF(34, 20));
    const QRectF track(area.left(), area.center().y() - 7, area.width(), 14);
    const double d = 20;
    const QRectF thumb(isChecked() ? area.right() - d : area.left(), area.top(), d, d);

    QColor trackColor, thumbColor;
    if (!isEnabled()) {
        trackColor = palette::black12;
        thumbColor = palette::grey400;
    } else if (isChecked()) {
        trackColor = theme.secondaryColor;
        trackColor.setAlpha(0x80);
        thumbColor = theme.secondaryColor;
    } else {
        trackColor = palette::black(0x52);
        thumbColor = palette::grey50;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(trackColor);
    p.drawRoundedRect(track, 7, 7);
    if (hasFocus()) {
        p.setBrush(theme.focusColor);
        p.drawEllipse(thumb.center(), 16, 16);
    }
    p.setBrush(palette::black(40)); // soft shadow under the thumb
    p.drawEllipse(thumb.translated(0, 1));
    p.setBrush(thumbColor);
    p.drawEllipse(thumb);
}

} // namespace kobrix
