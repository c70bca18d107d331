#pragma once

// The teacher's desk on a seating plan: the desk picture, the class plate
// (a tap opens the lesson-topic dialog), the lesson countdown with its
// start, pause and reset, and a hidden button for a short break. The desk
// on the plan alone runs the countdown; the side column's desk and the
// drag image only show the desk.

#include "models/sitzplan/lesson_timer.h"

#include <QGraphicsObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

namespace kobrix::sitzplan {

// The plate of the open class: its colour (none when the class is not
// found), the name and the subject.
struct Klassenschild {
    std::optional<QColor> farbe;
    QString name;
    QString fach;

    friend bool operator==(const Klassenschild&, const Klassenschild&) = default;
};
Klassenschild klassenschild();

// Where the parts of a desk of `size` lie.
struct PultZonen {
    QRectF timer;      // the folded icon or the open panel
    QRectF reset;      // open panel only
    QRectF startPause; // open panel only
    QRectF schild;
    QRectF pause;
};
PultZonen pultZonen(const QSizeF& size, bool seitenleiste, bool timerOffen);

struct PultLook {
    bool seitenleiste = false;
    bool timerOffen = false;
    bool laeuft = false;
    QString zeit;
    Klassenschild schild;

    friend bool operator==(const PultLook&, const PultLook&) = default;
};
void paintPult(QPainter& painter, const QSizeF& size, const PultLook& look);

// The break dialog.
void showAlertDialog(QWidget* context);

// The desk on the plan: a scene item that carries -777 when dragged.
class PultDraggable : public QGraphicsObject {
    Q_OBJECT
public:
    PultDraggable(const QSizeF& size, std::function<void()> onDragStarted, QGraphicsItem* parent = nullptr);

    void setSize(const QSizeF& size);
    PultLook look() const;
    // Repaints the desk when its look differs from the one painted last.
    void refreshLook();
    // A click at `pos` (item coordinates): the timer area, its buttons, the
    // plate or the break button.
    void clickAt(const QPointF& pos, QWidget* context);
    bool tickRunning() const { return m_tick.isActive(); }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void tick();
    void syncTick();

    QSizeF m_size;
    std::function<void()> m_onDragStarted;
    QTimer m_tick;
    QPointF m_pressPos;
    bool m_pressed = false;
    std::optional<PultLook> m_painted;
};

// The desk in the side column, 0.08 of the window wide and 0.06 high,
// dragged as -777.
class InventoryPult : public QWidget {
    Q_OBJECT
public:
    explicit InventoryPult(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    QPoint m_pressPos;
    bool m_pressed = false;
};

} // namespace kobrix::sitzplan
