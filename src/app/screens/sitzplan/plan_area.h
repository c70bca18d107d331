#pragma once

// The middle of the seating plan page: the plan on a white sheet over a
// light grey ground, zoomed with Ctrl and the wheel and moved with the
// middle button; the tiles are items of its scene, placed at fractions of
// the board.

#include <QGraphicsView>

class QGraphicsSimpleTextItem;
class QGraphicsRectItem;
class QGraphicsTextItem;

namespace kobrix::sitzplan {

class PlanArea : public QGraphicsView {
    Q_OBJECT
public:
    explicit PlanArea(QWidget* parent = nullptr);

    QGraphicsScene* planScene() const { return m_scene; }
    // The board: the area's size at the last layout.
    QSizeF boardSize() const { return m_board; }
    // The plan's name at the top right, grey or black.
    void setName(const QString& name, bool grey);
    QString name() const;
    // The hint of an empty plan.
    void setHintShown(bool shown);
    bool hintShown() const;

signals:
    void boardResized(QSizeF board);
    // A click on the plan outside every tile.
    void backgroundTapped();
    // A tile of `id` dropped with its top left corner at the fractions
    // (fx, fy) of the board.
    void dropped(qint64 id, double fx, double fy);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void placeDecorations();

    QGraphicsScene* m_scene;
    QGraphicsRectItem* m_sheet;
    QGraphicsSimpleTextItem* m_name;
    QGraphicsTextItem* m_hint;
    QSizeF m_board;
    QPoint m_panFrom;
    bool m_panning = false;
    bool m_backgroundPress = false;
};

} // namespace kobrix::sitzplan
