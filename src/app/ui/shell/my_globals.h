#pragma once

#include <QPointer>
#include <QWidget>

namespace kobrix {

// A global handle on one screen while it exists. The screen attaches itself
// when it is built; the key lets go by itself when the screen is destroyed.
class ScreenKey {
public:
    void attach(QWidget* screen) { m_screen = screen; }
    // Detaches only when `screen` is the one attached.
    void detach(QWidget* screen);
    QWidget* currentWidget() const { return m_screen.data(); }
    bool isAttached() const { return !m_screen.isNull(); }

private:
    QPointer<QWidget> m_screen;
};

// The five screen keys through which code outside a screen shows messages
// on it or closes it.
struct MyGlobals {
    ScreenKey startUnterrichtScreenKey; // class hub
    ScreenKey homeScreenKey;
    ScreenKey lnwAuswertungScreenKey; // assessment host
    ScreenKey lockScreenKey;
    ScreenKey startScreenKey;

    // Whether the lock screen is showing (its key is attached).
    bool lockScreenShowing() const { return lockScreenKey.isAttached(); }
    // A screen to show a message on: the first attached, visible one in the
    // order of the keys, else the first attached one, else nullptr.
    QWidget* mountedScreen() const;
};

MyGlobals& myGlobals();

} // namespace kobrix
