#include "ui/list_wheel.h"

#include <QEasingCurve>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kobrix {

namespace {

// How far the pointer moves before a press becomes a drag.
constexpr int kDragStart = 6;
// The wheel settles this long after the last scroll.
constexpr int kSnapDelay = 150;

} // namespace

ListWheel::ListWheel(int itemHeight, QWidget* parent)
    : QScrollArea(parent), m_itemHeight(std::max(1, itemHeight)), m_content(new QWidget),
      m_layout(new QVBoxLayout(m_content)), m_animation(new QPropertyAnimation(verticalScrollBar(), "value", this))
{
    setObjectName(QStringLiteral("listWheel"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addStretch(1);
    setWidget(m_content);
    viewport()->installEventFilter(this);
    m_snap.setSingleShot(true);
    m_snap.setInterval(kSnapDelay);
    connect(&m_snap, &QTimer::timeout, this, &ListWheel::snap);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        updateCentre();
        if (m_animation->state() != QAbstractAnimation::Running && !m_pressed && !m_hold)
            m_snap.start();
    });
}

void ListWheel::addItem(QWidget* item)
{
    item->setFixedHeight(m_itemHeight);
    item->installEventFilter(this);
    m_layout->insertWidget(int(m_items.size()), item);
    m_items.push_back(item);
    updatePadding();
}

QWidget* ListWheel::item(int index) const
{
    return index >= 0 && index < count() ? m_items[std::size_t(index)] : nullptr;
}

int ListWheel::target() const
{
    return m_animation->state() == QAbstractAnimation::Running && m_target >= 0 ? m_target : m_centre;
}

int ListWheel::positionOf(int index) const
{
    return std::clamp(index, 0, std::max(0, count() - 1)) * m_itemHeight;
}

void ListWheel::jumpTo(int index)
{
    m_animation->stop();
    m_snap.stop();
    const int target = std::clamp(index, 0, std::max(0, count() - 1));
    verticalScrollBar()->setValue(positionOf(target));
    // Before the wheel is laid out its range is empty: the card still
    // counts as the centre and is scrolled to once there is room.
    if (target != m_centre && count() > 0) {
        m_centre = target;
        emit centreChanged(target);
    }
}

void ListWheel::animateTo(int index, int ms)
{
    if (!isVisible()) {
        jumpTo(index);
        return;
    }
    m_snap.stop();
    m_animation->stop();
    m_animation->setDuration(ms);
    m_animation->setEasingCurve(QEasingCurve::InOutCubic);
    m_animation->setStartValue(verticalScrollBar()->value());
    m_target = std::clamp(index, 0, std::max(0, count() - 1));
    m_animation->setEndValue(positionOf(m_target));
    m_animation->start();
}

void ListWheel::updateCentre()
{
    if (count() == 0 || !isVisible() || m_hold)
        return;
    const int index = std::clamp(int(std::lround(double(verticalScrollBar()->value()) / m_itemHeight)), 0, count() - 1);
    if (index == m_centre)
        return;
    m_centre = index;
    emit centreChanged(index);
}

void ListWheel::snap()
{
    if (count() > 0 && verticalScrollBar()->value() != positionOf(m_centre))
        animateTo(m_centre, 200);
}

void ListWheel::updatePadding()
{
    // Space above the first and below the last card, so that both can stand
    // at the centre.
    const int pad = std::max(0, (viewport()->height() - m_itemHeight) / 2);
    m_layout->setContentsMargins(0, pad, 0, pad);
    m_content->setMinimumHeight(2 * pad + count() * m_itemHeight);
}

void ListWheel::resizeEvent(QResizeEvent* event)
{
    // The centre card stays the centre: the range follows the new padding
    // only once the content is laid out again, so it is set twice.
    m_hold = true;
    QScrollArea::resizeEvent(event);
    updatePadding();
    verticalScrollBar()->setValue(positionOf(m_centre));
    m_hold = false;
    QTimer::singleShot(0, this, [this] {
        m_hold = true;
        verticalScrollBar()->setValue(positionOf(m_centre));
        m_hold = false;
    });
}

bool ListWheel::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        m_pressed = true;
        m_dragged = false;
        m_pressY = int(mouse->globalPosition().y());
        m_pressValue = verticalScrollBar()->value();
        m_animation->stop();
        break;
    }
    case QEvent::MouseMove: {
        if (!m_pressed)
            break;
        const int dy = int(static_cast<QMouseEvent*>(event)->globalPosition().y()) - m_pressY;
        if (!m_dragged && std::abs(dy) >= kDragStart)
            m_dragged = true;
        if (m_dragged) {
            verticalScrollBar()->setValue(m_pressValue - dy);
            return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        if (!m_pressed)
            break;
        m_pressed = false;
        if (m_dragged) {
            snap();
            return true;
        }
        // A tap on a card turns it to the centre.
        for (int i = 0; i < count(); ++i)
            if (watched == m_items[std::size_t(i)] && i != m_centre) {
                animateTo(i, 600);
                break;
            }
        break;
    }
    default:
        break;
    }
    return QScrollArea::eventFilter(watched, event);
}

} // namespace kobrix
