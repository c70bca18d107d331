#pragma once

#include <QColor>
#include <QGraphicsEffect>
#include <QPointF>

#include <functional>

class QPainter;

namespace kobrix {

// The drop shadow of a class tile: the tile's face blurred and tinted,
// offset beneath it, the way Qt's drop shadow effect draws it and with the
// same pixels. That effect takes the face by rendering the widget, which
// first lays out every pending widget of the window, the hidden ones too;
// this one has the tile paint its face into the picture directly.
class TileShadow : public QGraphicsEffect {
    Q_OBJECT
    Q_PROPERTY(qreal blurRadius READ blurRadius WRITE setBlurRadius)
public:
    // `paintFace` paints the tile's face in its own coordinates.
    explicit TileShadow(std::function<void(QPainter&)> paintFace, QObject* parent = nullptr);

    qreal blurRadius() const { return m_blurRadius; }
    void setBlurRadius(qreal radius);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    QPointF offset() const { return m_offset; }
    void setOffset(qreal dx, qreal dy);

    QRectF boundingRectFor(const QRectF& rect) const override;

protected:
    void draw(QPainter* painter) override;

private:
    std::function<void(QPainter&)> m_paintFace;
    qreal m_blurRadius = 1;
    QColor m_color{63, 63, 63, 180};
    QPointF m_offset{8, 8};
};

} // namespace kobrix
