#pragma once

#include <QObject>
#include <QPointF>
#include <QTimer>

#include <functional>

namespace kobrix {

// The one reading of a left mouse button the whole program uses: a tap, a
// double tap, a long press and a drag, told apart from the press, move,
// double-click and release events that a view feeds in (in global
// coordinates). Which of them the caller handles is set per press:
// - a release without a drag is a tap; where a double tap is handled it
//   waits for the double-click interval (reported as it begins) and the
//   double click replaces it;
// - a press held for 500 ms without a drag is a long press and no tap
//   follows; its release is reported with whether it came where the press
//   began;
// - a move past the drag distance is a drag (never a tap, never a long
//   press), reported step by step.
class PressGesture : public QObject {
    Q_OBJECT
public:
    static constexpr int kLongPressMs = 500;

    struct Handles {
        bool doubleTap = false;
        bool longPress = false;
    };

    explicit PressGesture(QObject* parent = nullptr);

    std::function<void()> onTap;
    std::function<void()> onDoubleTap;
    // Where a double tap is handled: a tap has begun to wait for the
    // double-click interval. The time may go to work the tap will need, as
    // long as nothing of it can be seen or needs undoing when a double tap or
    // a long press comes instead.
    std::function<void()> onTapWaiting;
    // A waiting tap became none: a double tap or a long press came instead.
    std::function<void()> onTapDropped;
    std::function<void(QPointF globalPos)> onLongPress;
    // After a long press: the pointer moved (global position).
    std::function<void(QPointF globalPos)> onLongPressMove;
    // After a long press: the release, and whether it lies where the press began.
    std::function<void(QPointF globalPos, bool inPlace)> onLongPressEnd;
    // A drag: the step since the last report (the first one since the press).
    std::function<void(QPointF delta)> onDrag;
    std::function<void()> onDragEnd;

    void press(QPointF globalPos, Handles handles);
    // The second press of a double click as the platform reports it.
    void doubleClick(QPointF globalPos);
    void move(QPointF globalPos);
    void release(QPointF globalPos);
    // Forgets the press in progress (a drop-out such as a popup taking the mouse).
    void cancel();

    bool pressed() const { return m_pressed; }
    bool dragging() const { return m_dragging; }
    bool longPressed() const { return m_longPressed; }
    // Whether a tap is waiting for the double-click interval to pass.
    bool tapPending() const { return m_pendingTap.isActive(); }
    // Runs the waiting tap now (another press elsewhere makes it final).
    void flushPendingTap();

private:
    void fire(const std::function<void()>& action);
    // Stops the waiting tap without running it.
    void dropPendingTap();

    QTimer m_longPress;
    QTimer m_pendingTap;
    QPointF m_start;
    QPointF m_last;
    Handles m_handles;
    bool m_pressed = false;
    bool m_dragging = false;
    bool m_longPressed = false;
    bool m_inDoubleClick = false;
};

} // namespace kobrix
