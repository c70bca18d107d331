/*
 * Loads a bundled picture once and paints it scaled to the widget's height.
 */
#include "ui/fitted_picture.h"

#include "ui/bundled_image.h"

#include <QPainter>
#include <QPainterPath>

namespace kobrix {

FittedPicture::FittedPicture(const QString& path, QSize size, double radius, QWidget* parent)
    : QWidget(parent), m_path(path), m_pixmap(bundledPixmap(path)), m_size(size), m_radius(radius)
{
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    setMaximumSize(size);
}

void FittedPicture::paintEvent(QPaintEvent*)
{
    // A null pixmap has height 0, which would be the divisor below.
    if (m_pixmap.isNull() || height() <= 0)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const double h = height();
    const double w = h * m_pixmap.width() / m_pixmap.height();
    // A 200 by 100 picture in a view 120 wide and 80 high is drawn 160 wide from -20, losing 20 on
    // either side. The clip uses the visible part, so the round corners stay in view.
    const QRectF target((width() - w) / 2, 0, w, h);
    QPainterPath clip;
    clip.addRoundedRect(target.intersected(QRectF(rect())), m_radius, m_radius);
    p.setClipPath(clip);
    p.drawPixmap(target, m_pixmap, QRectF(m_pixmap.rect()));
}

} // namespace kobrix
