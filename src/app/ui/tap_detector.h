#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace kobrix {

class PressGesture;

// Tap, double tap and long press on one widget (its parent). A click with
// the left button is a tap; with a double-tap action set, the tap waits for
// the double-click interval of the platform and is dropped when the second
// click comes, which runs the double tap instead. Without one a tap runs at
// once on release. With a long-press action, holding the button for 500 ms
// runs it and no tap follows; a release after it where the press began runs
// the long-press-up action. A press dragged away is none of them.
class TapDetector : public QObject {
    Q_OBJECT
public:
    explicit TapDetector(QWidget* target, std::function<void()> onTap = {}, std::function<void()> onDoubleTap = {});

    void setOnTap(std::function<void()> onTap);
    void setOnDoubleTap(std::function<void()> onDoubleTap);
    void setOnLongPress(std::function<void()> onLongPress);
    void setOnLongPressUp(std::function<void()> onLongPressUp);
    // Whether a tap is waiting for the double-click interval to pass.
    bool tapPending() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PressGesture* m_gesture;
    bool m_hasDoubleTap = false;
    bool m_hasLongPress = false;
};

} // namespace kobrix
