#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

class QWidget;

namespace kobrix {

// Tap and double tap on one widget (its parent). A click with the left
// button is a tap; with a double-tap action set, the tap waits for the
// double-click interval of the platform and is dropped when the second
// click comes, which runs the double tap instead. Without one a tap runs at
// once on release.
class TapDetector : public QObject {
    Q_OBJECT
public:
    explicit TapDetector(QWidget* target, std::function<void()> onTap = {}, std::function<void()> onDoubleTap = {});

    void setOnTap(std::function<void()> onTap) { m_onTap = std::move(onTap); }
    void setOnDoubleTap(std::function<void()> onDoubleTap) { m_onDoubleTap = std::move(onDoubleTap); }
    // Whether a tap is waiting for the double-click interval to pass.
    bool tapPending() const { return m_pending.isActive(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> m_onTap;
    std::function<void()> m_onDoubleTap;
    QTimer m_pending;
    bool m_pressed = false;
    // The release that ends a double click is not another tap.
    bool m_inDoubleClick = false;
};

} // namespace kobrix
