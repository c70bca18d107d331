/*
 * Paints a checkable button as a track with a thumb and leaves clicking and the checked state to
 * QAbstractButton. The setters store colours and scale for paintEvent to read. Painting and
 * sizeHint multiply their lengths by the same scale, so the drawing keeps fitting the hinted size.
 */
#include "ui/toggle_switch.h"

#include "styles/light_theme.h"
#include "styles/palette.h"

#include <QPainter>

namespace kobrix {

ToggleSwitch::ToggleSwitch(QWidget* parent) : QAbstractButton(parent)
{
    setCheckable(true);
    // A click does not take the focus, so using the mouse alone does not bring up the focus
    // circle.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
}

void ToggleSwitch::setColors(const Colors& colors)
{
    m_colors = colors;
    update();
}

void ToggleSwitch::setScale(double scale)
{
    m_scale = scale;
    // The size hint depends on the scale, so the layout has to ask for it again.
    updateGeometry();
    update();
}

QSize ToggleSwitch::sizeHint() const
{
    return QSize(qRound(52 * m_scale), qRound(32 * m_scale));
}

bool ToggleSwitch::hitButton(const QPoint& pos) const
{
    // The space around the track reacts to clicks too.
    return rect().contains(pos);
}

void ToggleSwitch::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Theme& theme = LightTheme::theme();
    const double k = m_scale;
    // At scale 1 this is 34 by 20, centred in the hinted 52 by 32. The track is 14 high, so the
    // thumb of 20 stands out by 3 above and below.
    const QRectF area(QRectF(rect()).center() - QPointF(17 * k, 10 * k), QSizeF(34 * k, 20 * k));
    const QRectF track(area.left(), area.center().y() - 7 * k, area.width(), 14 * k);
    const double d = 20 * k;
    const QRectF thumb(isChecked() ? area.right() - d : area.left(), area.top(), d, d);

    QColor trackColor, thumbColor;
    // Disabled comes before custom colours; then only the thumb's place tells on from off.
    if (!isEnabled()) {
        trackColor = palette::black12;
        thumbColor = palette::grey400;
    } else if (m_colors) {
        trackColor = isChecked() ? m_colors->onTrack : m_colors->offTrack;
        thumbColor = isChecked() ? m_colors->onThumb : m_colors->offThumb;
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
    p.drawRoundedRect(track, 7 * k, 7 * k);
    // Drawn before the thumb, which would otherwise be covered. Its diameter of 32 just fits the
    // hinted height.
    if (hasFocus()) {
        p.setBrush(theme.focusColor);
        p.drawEllipse(thumb.center(), 16 * k, 16 * k);
    }
    p.setBrush(palette::black(40)); // soft shadow under the thumb
    p.drawEllipse(thumb.translated(0, 1));
    p.setBrush(thumbColor);
    p.drawEllipse(thumb);
}

} // namespace kobrix
