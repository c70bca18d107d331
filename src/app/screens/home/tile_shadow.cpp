#include "screens/home/tile_shadow.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

QT_BEGIN_NAMESPACE
// Qt's own blur, the one its drop shadow uses; QtWidgets exports it without
// a public header.
Q_WIDGETS_EXPORT void qt_blurImage(QPainter* p, QImage& blurImage, qreal radius, bool quality, bool alphaOnly,
                                   int transposed = 0);
QT_END_NAMESPACE

namespace kobrix {

TileShadow::TileShadow(std::function<void(QPainter&)> paintFace, QObject* parent)
    : QGraphicsEffect(parent), m_paintFace(std::move(paintFace))
{}

void TileShadow::setBlurRadius(qreal radius)
{
    if (qFuzzyCompare(m_blurRadius, radius))
        return;
    m_blurRadius = radius;
    updateBoundingRect();
}

void TileShadow::setColor(const QColor& color)
{
    if (m_color == color)
        return;
    m_color = color;
    update();
}

void TileShadow::setOffset(qreal dx, qreal dy)
{
    const QPointF offset(dx, dy);
    if (m_offset == offset)
        return;
    m_offset = offset;
    updateBoundingRect();
}

QRectF TileShadow::boundingRectFor(const QRectF& rect) const
{
    return rect.united(rect.translated(m_offset).adjusted(-m_blurRadius, -m_blurRadius, m_blurRadius, m_blurRadius));
}

void TileShadow::draw(QPainter* painter)
{
    if (m_blurRadius <= 0 && m_offset.isNull()) {
        drawSource(painter);
        return;
    }
    // The face in device pixels, on a transparent picture padded by the
    // shadow's reach.
    const QTransform transform = painter->worldTransform();
    const QRectF source = transform.mapRect(sourceBoundingRect(Qt::LogicalCoordinates));
    const QRect area = boundingRectFor(source).toAlignedRect();
    const QPoint faceOffset = transform.map(QPoint()) - area.topLeft();
    const qreal dpr = painter->device()->devicePixelRatio();
    QPixmap face(area.size() * dpr);
    face.setDevicePixelRatio(dpr);
    face.fill(Qt::transparent);
    {
        QPainter p(&face);
        p.translate(faceOffset);
        p.setClipRect(sourceBoundingRect(Qt::LogicalCoordinates));
        m_paintFace(p);
    }

    QImage shape(face.size(), QImage::Format_ARGB32_Premultiplied);
    shape.setDevicePixelRatio(dpr);
    shape.fill(0);
    QPainter shapePainter(&shape);
    shapePainter.setCompositionMode(QPainter::CompositionMode_Source);
    shapePainter.drawPixmap(m_offset, face);
    shapePainter.end();

    // The face's alpha blurred, then filled with the shadow's colour.
    QImage shadow(shape.size(), QImage::Format_ARGB32_Premultiplied);
    shadow.setDevicePixelRatio(dpr);
    shadow.fill(0);
    QPainter blurPainter(&shadow);
    qt_blurImage(&blurPainter, shape, m_blurRadius, false, true);
    blurPainter.end();
    QPainter tint(&shadow);
    tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
    tint.fillRect(shadow.rect(), m_color);
    tint.end();

    painter->save();
    painter->setWorldTransform(QTransform());
    painter->drawImage(QPointF(area.topLeft()), shadow);
    painter->drawPixmap(QPointF(area.topLeft()), face, QRectF());
    painter->restore();
}

} // namespace kobrix
