#pragma once

#include <QPointer>
#include <QWidget>

#include <vector>

class QLabel;

namespace kobrix {

class PressGesture;
class WrapLayout;

// Tiles in a WrapLayout that the mouse can put in another order: a long
// press (500 ms) picks a tile up and it follows the mouse, its place shows it
// faint, and the other tiles make room for it where it would land, moving
// there in 200 ms. Dropping it elsewhere reports (old position, new
// position) and leaves the tiles in the new order; releasing it where it was
// reports that instead. A tap and a double tap on a tile come as signals too
// (the tap waits for the double-click interval only while a receiver of the
// double tap is connected).
class ReorderableWrap : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMoveMs = 200;

    explicit ReorderableWrap(int spacing = 7, int runSpacing = 6, QWidget* parent = nullptr);
    ~ReorderableWrap() override;

    // Replaces the tiles; the wrap owns them.
    void setTiles(const std::vector<QWidget*>& tiles);
    const std::vector<QWidget*>& tiles() const { return m_tiles; }
    WrapLayout* wrapLayout() const { return m_layout; }
    // The tile picked up, -1 while none is.
    int draggedIndex() const { return m_dragFrom; }
    // Where the tile picked up would land now.
    int dropIndex() const { return m_dropAt; }

signals:
    void tileTapped(int index);
    void tileDoubleTapped(int index);
    // A tap on the tile has begun to wait for the double-click interval.
    void tileTapWaiting(int index);
    // The waiting tap became none (a double tap or a long press came).
    void tileTapDropped();
    void reordered(int from, int to);
    void releasedInPlace(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int indexOfTile(QObject* object) const;
    void pickUp(QPointF globalPos);
    void follow(QPointF globalPos);
    void drop();
    void moveTilesTo(const QList<int>& order, bool animated);
    QList<int> previewOrder() const;

    WrapLayout* m_layout;
    PressGesture* m_gesture;
    std::vector<QWidget*> m_tiles;
    int m_pressed = -1;
    int m_dragFrom = -1;
    int m_dropAt = -1;
    QPointF m_grabOffset;
    QLabel* m_floating = nullptr;
};

} // namespace kobrix
