#include "screens/home/tile_shadow.h"

#include <QHash>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>

QT_BEGIN_NAMESPACE
// Qt's own blur, the one its drop shadow uses; QtWidgets exports it without
// a public header.
Q_WIDGETS_EXPORT void qt_blurImage(QPainter* p, QImage& blurImage, qreal radius, bool quality, bool alphaOnly,
                                   int transposed = 0);
QT_END_NAMESPACE

namespace kobrix {

namespace {

int g_blurred = 0;

// The shadows blurred from shapes, by shape, size, blur, offset and colour.
// The lift of a tile passes through a few radii; the cache is emptied when
// it grows beyond what a screen of tiles and their lifts need.
QHash<QString, QImage>& sharedShadows()
{
    static QHash<QString, QImage> shadows;
    return shadows;
}

// A transparent picture of `area`'s size in device pixels with `paint`'s
// drawing at `offset`, clipped to `clip`.
QPixmap paintedPicture(const QSize& area, qreal dpr, const QPoint& offset, const QRectF& clip,
                       const std::function<void(QPainter&)>& paint)
{
    QPixmap picture(area * dpr);
    picture.setDevicePixelRatio(dpr);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.translate(offset);
    p.setClipRect(clip);
    paint(p);
    return picture;
}

} // namespace

TileShadow::TileShadow(std::function<void(QPainter&)> paintFace, QObject* parent)
    : QGraphicsEffect(parent), m_paintFace(std::move(paintFace))
{}

TileShadow::TileShadow(std::function<void(QPainter&)> paintFace, std::function<void(QPainter&)> paintShape,
                       std::function<QString()> shapeKey, QObject* parent)
    : QGraphicsEffect(parent), m_paintFace(std::move(paintFace)), m_paintShape(std::move(paintShape)),
      m_shapeKey(std::move(shapeKey))
{}

int TileShadow::blurredCount()
{
    return g_blurred;
}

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

QImage TileShadow::shadowOf(const QPixmap& cast) const
{
    ++g_blurred;
    const qreal dpr = cast.devicePixelRatio();
    QImage shape(cast.size(), QImage::Format_ARGB32_Premultiplied);
    shape.setDevicePixelRatio(dpr);
    shape.fill(0);
    QPainter shapePainter(&shape);
    shapePainter.setCompositionMode(QPainter::CompositionMode_Source);
    shapePainter.drawPixmap(m_offset, cast);
    shapePainter.end();

    // The cast's alpha blurred, then filled with the shadow's colour.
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
    return shadow;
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
    const QRectF bounds = sourceBoundingRect(Qt::LogicalCoordinates);
    const QRectF source = transform.mapRect(bounds);
    const QRect area = boundingRectFor(source).toAlignedRect();
    const QPoint faceOffset = transform.map(QPoint()) - area.topLeft();
    const qreal dpr = painter->device()->devicePixelRatio();
    const QPixmap face = paintedPicture(area.size(), dpr, faceOffset, bounds, m_paintFace);

    QImage shadow;
    if (m_paintShape && m_shapeKey) {
        const QString key = m_shapeKey() + QStringLiteral("|%1x%2+%3+%4@%5|%6|%7,%8|%9")
                                               .arg(area.width())
                                               .arg(area.height())
                                               .arg(faceOffset.x())
                                               .arg(faceOffset.y())
                                               .arg(dpr)
                                               .arg(m_blurRadius)
                                               .arg(m_offset.x())
                                               .arg(m_offset.y())
                                               .arg(m_color.rgba(), 8, 16);
        QHash<QString, QImage>& shadows = sharedShadows();
        const auto found = shadows.constFind(key);
        if (found != shadows.constEnd()) {
            shadow = *found;
        } else {
            shadow = shadowOf(paintedPicture(area.size(), dpr, faceOffset, bounds, m_paintShape));
            if (shadows.size() >= 64)
                shadows.clear();
            shadows.insert(key, shadow);
        }
    } else {
        shadow = shadowOf(face);
    }

    painter->save();
    painter->setWorldTransform(QTransform());
    painter->drawImage(QPointF(area.topLeft()), shadow);
    painter->drawPixmap(QPointF(area.topLeft()), face, QRectF());
    painter->restore();
}

void paintInBands(QPainter& p, const QRectF& area, const std::function<void()>& paint)
{
    constexpr int kBandRows = 16;
    const QTransform device = p.deviceTransform();
    const QRect rows = device.mapRect(area).toAlignedRect();
    if (!p.paintEngine() || p.paintEngine()->type() != QPaintEngine::Raster || device.type() > QTransform::TxScale ||
        rows.height() <= kBandRows) {
        paint();
        return;
    }
    // The engine rounds a clip rectangle to whole device pixels, so the
    // bands meet without a gap or an overlap.
    const QTransform back = device.inverted();
    for (int y = rows.top(); y <= rows.bottom(); y += kBandRows) {
        p.save();
        p.setClipRect(back.mapRect(QRectF(rows.left(), y, rows.width(), kBandRows)), Qt::IntersectClip);
        paint();
        p.restore();
    }
}

} // namespace kobrix
