#include "ui/paged_view.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <cmath>

namespace kobrix {

namespace {

// Pixels a press must move sideways before it becomes a drag.
constexpr int kDragStart = 12;
// A flick this fast turns the page even when it moved only a little.
constexpr double kFlickVelocity = 0.8;

} // namespace

PagedView::PagedView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PagedView"));
    // Presses on the pages' children come here first, through the application.
    qApp->installEventFilter(this);
}

PagedView::~PagedView()
{
    qApp->removeEventFilter(this);
}

void PagedView::addPage(QWidget* page)
{
    page->setParent(this);
    m_pages.push_back(page);
    placePages();
    page->show();
}

QWidget* PagedView::page(int index) const
{
    return index >= 0 && index < count() ? m_pages[static_cast<std::size_t>(index)] : nullptr;
}

void PagedView::jumpToPage(int index)
{
    if (index < 0 || index >= count())
        return;
    m_current = index;
    m_offset = 0;
    placePages();
}

void PagedView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placePages();
}

void PagedView::placePages()
{
    const int w = width();
    for (int i = 0; i < count(); ++i) {
        QWidget* p = m_pages[static_cast<std::size_t>(i)];
        p->setGeometry((i - m_current) * w + m_offset, 0, w, height());
        // Pages out of sight are hidden so that they cost no painting.
        const bool near = std::abs(i - m_current) <= 1 && (i == m_current || m_offset != 0);
        p->setVisible(near);
    }
}

bool PagedView::takesOwnDrags(QObject* object) const
{
    // Text is selected and sliders are moved by dragging sideways: such a
    // press never turns the page; nor does one on a view that marks itself
    // with kOwnDragsProperty (tiles that are dragged to another place).
    for (auto* w = qobject_cast<QWidget*>(object); w && w != this; w = w->parentWidget()) {
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
            qobject_cast<QAbstractSlider*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
            w->property(kOwnDragsProperty).toBool())
            return true;
    }
    return false;
}

bool PagedView::isInside(QObject* object) const
{
    for (auto* w = qobject_cast<QWidget*>(object); w; w = w->parentWidget()) {
        if (w == this)
            return true;
        if (w->isWindow())
            return false;
    }
    return false;
}

void PagedView::beginDrag()
{
    m_dragging = true;
    // What was pressed sees a release away from it, so it does not click.
    if (QWidget* target = qobject_cast<QWidget*>(m_pressTarget.data())) {
        const QPointF away(-100000, -100000);
        QMouseEvent release(QEvent::MouseButtonRelease, away, target->mapToGlobal(away), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        m_cancelling = true;
        QApplication::sendEvent(target, &release);
        m_cancelling = false;
    }
}

void PagedView::endDrag(int globalX)
{
    const int moved = globalX - m_pressPos.x();
    int target = m_current;
    const bool far = std::abs(moved) > width() / 5;
    const bool flick = std::abs(m_velocity) > kFlickVelocity;
    if (far || flick) {
        const int direction = (flick ? (m_velocity < 0) : (moved < 0)) ? 1 : -1;
        target = std::clamp(m_current + direction, 0, count() - 1);
    }
    m_dragging = false;
    m_offset = 0;
    const bool changed = target != m_current;
    m_current = target;
    placePages();
    if (changed)
        emit pageSwiped(target);
}

bool PagedView::eventFilter(QObject* watched, QEvent* event)
{
    if (m_cancelling)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() == Qt::LeftButton && !m_pressed && isInside(watched) && isVisible() &&
            !takesOwnDrags(watched)) {
            m_pressed = true;
            m_dragging = false;
            m_pressPos = e->globalPosition().toPoint();
            m_lastX = m_pressPos.x();
            m_lastMoveMs = qint64(e->timestamp());
            m_velocity = 0;
            m_pressTarget = watched;
        }
        break;
    }
    case QEvent::MouseMove: {
        if (!m_pressed || watched != m_pressTarget)
            break;
        auto* e = static_cast<QMouseEvent*>(event);
        const QPoint pos = e->globalPosition().toPoint();
        const QPoint d = pos - m_pressPos;
        if (!m_dragging && std::abs(d.x()) >= kDragStart && std::abs(d.x()) > std::abs(d.y())) {
            // A view may claim the press once it has seen it (a plan whose
            // press landed on a tile): the drag is then its own.
            if (takesOwnDrags(watched)) {
                m_pressed = false;
                break;
            }
            beginDrag();
        }
        if (m_dragging) {
            // The events' own times: a flick is judged by when the moves happened.
            const qint64 now = qint64(e->timestamp());
            if (now > m_lastMoveMs)
                m_velocity = double(pos.x() - m_lastX) / double(now - m_lastMoveMs);
            m_lastMoveMs = now;
            m_lastX = pos.x();
            int offset = d.x();
            // No pull beyond the first and the last page.
            if ((m_current == 0 && offset > 0) || (m_current == count() - 1 && offset < 0))
                offset /= 4;
            m_offset = offset;
            placePages();
            return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        if (!m_pressed || watched != m_pressTarget)
            break;
        auto* e = static_cast<QMouseEvent*>(event);
        m_pressed = false;
        if (m_dragging) {
            endDrag(e->globalPosition().toPoint().x());
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kobrix
