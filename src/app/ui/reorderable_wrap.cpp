/*
 * Feeds the tiles' left-button events, caught by an event filter, into one PressGesture and turns
 * its callbacks into the wrap's signals or into a drag. A drag runs pickUp, follow and drop in
 * that order; m_dragFrom is the tile's position in m_tiles, m_dropAt the slot it would land in,
 * and both are -1 outside a drag. While it lasts, m_tiles and the layout keep the old order and
 * the tiles only take the geometries of previewOrder; drop then changes both orders together.
 */
#include "ui/reorderable_wrap.h"

#include "ui/press_gesture.h"
#include "ui/wrap_layout.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPropertyAnimation>

#include <limits>

namespace kobrix {

namespace {

constexpr double kFaint = 0.3;

} // namespace

ReorderableWrap::ReorderableWrap(int spacing, int runSpacing, QWidget* parent)
    : QWidget(parent), m_layout(new WrapLayout(this, spacing, runSpacing)), m_gesture(new PressGesture(this))
{
    // The gesture knows no tiles, so eventFilter sets m_pressed before it feeds a press in, and
    // the callbacks report that index.
    m_gesture->onTap = [this] {
        if (m_pressed >= 0)
            emit tileTapped(m_pressed);
    };
    m_gesture->onDoubleTap = [this] {
        if (m_pressed >= 0)
            emit tileDoubleTapped(m_pressed);
    };
    m_gesture->onTapWaiting = [this] {
        if (m_pressed >= 0)
            emit tileTapWaiting(m_pressed);
    };
    m_gesture->onTapDropped = [this] { emit tileTapDropped(); };
    m_gesture->onLongPress = [this](QPointF pos) { pickUp(pos); };
    m_gesture->onLongPressMove = [this](QPointF pos) { follow(pos); };
    // The last follow brings m_dropAt up to the release point. The in-place flag is not needed,
    // since drop compares the slots itself.
    m_gesture->onLongPressEnd = [this](QPointF pos, bool) {
        follow(pos);
        drop();
    };
}

ReorderableWrap::~ReorderableWrap() = default;

void ReorderableWrap::setTiles(const std::vector<QWidget*>& tiles)
{
    // A press in progress belongs to an index in the old tiles, so it is forgotten before they are
    // replaced.
    m_gesture->cancel();
    m_dragFrom = m_dropAt = m_pressed = -1;
    delete m_floating;
    m_floating = nullptr;
    // Deleting a layout item leaves its widget alive; which widgets go is decided by the loop
    // below, so a tile that is in both lists survives.
    while (QLayoutItem* item = m_layout->takeAt(0))
        delete item;
    for (QWidget* old : m_tiles)
        if (std::find(tiles.begin(), tiles.end(), old) == tiles.end())
            delete old;
    m_tiles = tiles;
    for (QWidget* tile : m_tiles) {
        tile->setParent(this);
        // For a tile that was kept, Qt moves the filter already installed, so events do not arrive
        // twice.
        tile->installEventFilter(this);
        m_layout->addWidget(tile);
        tile->show();
    }
}

int ReorderableWrap::indexOfTile(QObject* object) const
{
    for (std::size_t i = 0; i < m_tiles.size(); ++i)
        if (m_tiles[i] == object)
            return int(i);
    return -1;
}

bool ReorderableWrap::eventFilter(QObject* watched, QEvent* event)
{
    const int index = indexOfTile(watched);
    if (index < 0)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        // The waiting tap reports m_pressed, so it has to run before the index changes: after a
        // tap on tile 2, a press on tile 4 first reports the tap on 2.
        if (m_gesture->tapPending() && index != m_pressed)
            m_gesture->flushPendingTap();
        m_pressed = index;
        if (event->type() == QEvent::MouseButtonDblClick) {
            m_gesture->doubleClick(mouse->globalPosition());
        } else {
            // Asked at each press, so a receiver connected or disconnected later counts from the
            // next press on.
            const bool doubleTap = isSignalConnected(QMetaMethod::fromSignal(&ReorderableWrap::tileDoubleTapped));
            m_gesture->press(mouse->globalPosition(), {doubleTap, true});
        }
        return true;
    }
    case QEvent::MouseMove:
        if (m_gesture->pressed())
            m_gesture->move(static_cast<QMouseEvent*>(event)->globalPosition());
        return m_gesture->pressed();
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            return false;
        m_gesture->release(static_cast<QMouseEvent*>(event)->globalPosition());
        return true;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void ReorderableWrap::pickUp(QPointF globalPos)
{
    if (m_pressed < 0)
        return;
    m_dragFrom = m_dropAt = m_pressed;
    QWidget* tile = m_tiles[std::size_t(m_dragFrom)];
    m_floating = new QLabel(this);
    m_floating->setObjectName(QStringLiteral("pickedTile"));
    m_floating->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Taken before the opacity effect is set, so the floating copy shows the tile at full
    // strength.
    m_floating->setPixmap(tile->grab());
    m_floating->setGeometry(tile->geometry());
    // Keeps the grabbed point under the mouse: with the tile at (40, 10) and the mouse at (55, 18)
    // the offset is (15, 8), which follow subtracts again.
    m_grabOffset = mapFromGlobal(globalPos) - QPointF(tile->pos());
    m_floating->show();
    m_floating->raise();
    auto* faint = new QGraphicsOpacityEffect(tile);
    faint->setOpacity(kFaint);
    tile->setGraphicsEffect(faint);
}

// Lists tile indices by slot. The dragged tile is left out first, so m_dropAt counts among the
// others: with 4 tiles, m_dragFrom 0 and m_dropAt 2, the list 1, 2, 3 becomes 1, 2, 0, 3. Needs a
// drag in progress.
QList<int> ReorderableWrap::previewOrder() const
{
    QList<int> order;
    for (int i = 0; i < int(m_tiles.size()); ++i)
        if (i != m_dragFrom)
            order.append(i);
    order.insert(std::clamp(m_dropAt, 0, int(order.size())), m_dragFrom);
    return order;
}

void ReorderableWrap::follow(QPointF globalPos)
{
    if (m_dragFrom < 0 || !m_floating)
        return;
    const QPointF local = mapFromGlobal(globalPos);
    m_floating->move((local - m_grabOffset).toPoint());
    // The slot nearest to the mouse among the places the tiles would take.
    const QList<QRect> places = m_layout->geometriesFor(contentsRect(), previewOrder());
    // Squared distances are enough to compare. On a tie the lower slot stays, and without any
    // places the slot does not change.
    int nearest = m_dropAt;
    double best = std::numeric_limits<double>::max();
    for (int i = 0; i < places.size(); ++i) {
        const QPointF d = QPointF(places[i].center()) - local;
        const double distance = d.x() * d.x() + d.y() * d.y();
        if (distance < best) {
            best = distance;
            nearest = i;
        }
    }
    // Animations start only when the slot changes, not at each mouse move.
    if (nearest != m_dropAt) {
        m_dropAt = nearest;
        moveTilesTo(previewOrder(), true);
    }
}

void ReorderableWrap::moveTilesTo(const QList<int>& order, bool animated)
{
    const QList<QRect> places = m_layout->geometriesFor(contentsRect(), order);
    for (int i = 0; i < places.size() && i < order.size(); ++i) {
        QWidget* tile = m_tiles[std::size_t(order[i])];
        if (!animated) {
            // An animation still running would move the tile away again from the geometry set
            // here.
            for (auto* running : tile->findChildren<QPropertyAnimation*>(QString(), Qt::FindDirectChildrenOnly))
                delete running;
            tile->setGeometry(places[i]);
            continue;
        }
        // Without a start value the move begins at the tile's present geometry, even halfway
        // through an earlier move.
        auto* move = new QPropertyAnimation(tile, "geometry", tile);
        move->setDuration(kMoveMs);
        move->setEndValue(places[i]);
        move->setEasingCurve(QEasingCurve::OutCubic);
        move->start(QAbstractAnimation::DeleteWhenStopped);
    }
}

void ReorderableWrap::drop()
{
    if (m_dragFrom < 0)
        return;
    // Kept as copies because the drag state is reset before the signals, whose receivers then see
    // draggedIndex() as -1.
    const int from = m_dragFrom;
    const int to = m_dropAt;
    QWidget* tile = m_tiles[std::size_t(from)];
    tile->setGraphicsEffect(nullptr);
    delete m_floating;
    m_floating = nullptr;
    m_dragFrom = m_dropAt = -1;
    // The target counts after the removal, as in previewOrder: moving A from 0 to 2 in A, B, C, D
    // gives B, C, A, D. The layout has to make the same move to stay in step with m_tiles.
    if (to != from) {
        m_tiles.erase(m_tiles.begin() + from);
        m_tiles.insert(m_tiles.begin() + to, tile);
        m_layout->moveItem(from, to);
    }
    // m_tiles already has its final order, so each slot takes the tile of the same index.
    QList<int> order;
    for (int i = 0; i < int(m_tiles.size()); ++i)
        order.append(i);
    moveTilesTo(order, false);
    if (to == from)
        emit releasedInPlace(from);
    else
        emit reordered(from, to);
}

} // namespace kobrix
