/*
 * Lays the content widget over a painted strip and moves it sideways by one number, m_offset.
 * Mouse events go to the gesture object: its drag callback adds to the offset, its drag end calls
 * settle(). That starts the slide, which feeds its values into the same setOffset(). Whether the
 * row goes is decided when the drag ends, but dismissed() waits for the slide to finish.
 */
#include "ui/swipe_to_dismiss.h"

#include "ui/press_gesture.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

#include <cmath>

namespace kobrix {

SwipeToDismiss::SwipeToDismiss(QWidget* content, const QColor& background, const QIcon& icon, QWidget* parent)
    : QWidget(parent), m_content(content), m_background(background), m_icon(icon), m_gesture(new PressGesture(this)),
      m_slide(new QVariantAnimation(this))
{
    m_content->setParent(this);
    m_content->setAutoFillBackground(true);
    m_gesture->onTap = [this] { emit tapped(); };
    m_gesture->onDrag = [this](QPointF delta) { setOffset(m_offset + int(std::lround(delta.x()))); };
    m_gesture->onDragEnd = [this] { settle(); };
    m_slide->setDuration(kSlideMs);
    m_slide->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { setOffset(v.toInt()); });
    // Stopping the slide before its end does not emit finished, so an interrupted slide dismisses
    // nothing.
    connect(m_slide, &QVariantAnimation::finished, this, [this] {
        if (m_gone)
            emit dismissed();
    });
}

QSize SwipeToDismiss::sizeHint() const
{
    return m_content->sizeHint();
}

QSize SwipeToDismiss::minimumSizeHint() const
{
    return m_content->minimumSizeHint();
}

void SwipeToDismiss::setOffset(int offset)
{
    m_offset = offset;
    m_content->setGeometry(QRect(QPoint(offset, 0), size()));
    update();
}

void SwipeToDismiss::settle()
{
    // Past a third of the width the row goes; otherwise it springs back.
    m_gone = std::abs(m_offset) > width() / 3.0;
    // At width 300 the limit is 100: an offset of 120 runs on to 300, -120 to -300, and exactly
    // 100 goes back to 0.
    m_slide->stop();
    m_slide->setStartValue(m_offset);
    m_slide->setEndValue(m_gone ? (m_offset > 0 ? width() : -width()) : 0);
    m_slide->start();
}

void SwipeToDismiss::paintEvent(QPaintEvent*)
{
    if (m_offset == 0)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), m_background);
    const int side = std::min(24, height() - 4);
    if (side <= 0 || m_icon.isNull())
        return;
    const int x = m_offset > 0 ? 12 : width() - 12 - side;
    m_icon.paint(&painter, QRect(x, (height() - side) / 2, side, side));
}

void SwipeToDismiss::resizeEvent(QResizeEvent*)
{
    setOffset(m_offset);
}

void SwipeToDismiss::mousePressEvent(QMouseEvent* event)
{
    // Once the row is going, a press must not stop the slide, or dismissed() would not come.
    if (event->button() != Qt::LeftButton || m_gone)
        return;
    // Catches a row that is still springing back, so a drag goes on from its present offset.
    m_slide->stop();
    m_gesture->press(event->globalPosition(), {});
}

void SwipeToDismiss::mouseMoveEvent(QMouseEvent* event)
{
    m_gesture->move(event->globalPosition());
}

void SwipeToDismiss::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_gesture->release(event->globalPosition());
}

} // namespace kobrix
