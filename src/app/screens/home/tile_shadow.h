#pragma once

#include <QColor>
#include <QGraphicsEffect>
#include <QImage>
#include <QPointF>

#include <functional>

class QPainter;
class QPixmap;

namespace kobrix {

// The drop shadow of a class tile: the tile's face blurred and tinted,
// offset beneath it, the way Qt's drop shadow effect draws it and with the
// same pixels. That effect takes the face by rendering the widget, which
// first lays out every pending widget of the window, the hidden ones too;
// this one has the tile paint its face into the picture directly.
//
// Tiles of one size and look share their shadow: given a shape (the face
// without what differs from tile to tile, its texts) and a key naming it,
// the shadow is blurred once from the shape and drawn again from a cache
// for every tile with the same key, size, blur, offset and colour.
class TileShadow : public QGraphicsEffect {
    Q_OBJECT
    Q_PROPERTY(qreal blurRadius READ blurRadius WRITE setBlurRadius)
public:
    // `paintFace` paints the tile's face in its own coordinates.
    explicit TileShadow(std::function<void(QPainter&)> paintFace, QObject* parent = nullptr);
    // `paintShape` paints what the shadow is cast by, the same for every
    // tile whose `shapeKey` is the same.
    TileShadow(std::function<void(QPainter&)> paintFace, std::function<void(QPainter&)> paintShape,
               std::function<QString()> shapeKey, QObject* parent = nullptr);

    qreal blurRadius() const { return m_blurRadius; }
    void setBlurRadius(qreal radius);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    QPointF offset() const { return m_offset; }
    void setOffset(qreal dx, qreal dy);

    QRectF boundingRectFor(const QRectF& rect) const override;

    // How many shadows were blurred in this process, for the tests.
    static int blurredCount();

protected:
    void draw(QPainter* painter) override;

private:
    QImage shadowOf(const QPixmap& cast) const;

    std::function<void(QPainter&)> m_paintFace;
    std::function<void(QPainter&)> m_paintShape;
    std::function<QString()> m_shapeKey;
    qreal m_blurRadius = 1;
    QColor m_color{63, 63, 63, 180};
    QPointF m_offset{8, 8};
};

// Calls `paint` once per band of a few device rows across `area` (in the
// painter's coordinates), clipped to the band, on a raster device whose
// transform keeps rows horizontal; elsewhere once, unclipped. Qt's raster
// engine hands a fill of more than about a hundred spans to its thread pool
// and waits for it, which for a shape as small as a tile costs more than the
// fill itself; each row's pixels come out the same either way.
void paintInBands(QPainter& p, const QRectF& area, const std::function<void()>& paint);

} // namespace kobrix
