#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;

namespace kobrix {

class RestartableTimer;

// The lock: asks for the device's own sign-in (PIN, password, biometrics)
// before anything else of the program can be used.
//
// It is a window of its own, frameless and application-modal, laid exactly
// over the main window's content and raised above every dialog open when it
// came. While it shows, input to every other window is blocked, Escape and
// the close request are ignored, and what lies beneath stays as it was; only
// a successful sign-in removes it. It registers itself as the lock screen of
// myGlobals() and deletes itself once unlocked.
//
// After the sign-in it restarts the timer; shown at start (atStart) it then
// opens the first screen on the root navigator: the home screen with
// thenHome, the start screen otherwise. On a device that answers definitely
// that no sign-in is set up the lock says so and lets the user in with the
// button; an error while asking keeps it locked, and each tap tries again.
class LockScreen : public QWidget {
    Q_OBJECT
public:
    // Shows itself over `mainWindow` now, or as soon as that is shown.
    LockScreen(RestartableTimer& timer, bool atStart, bool thenHome, QWidget* mainWindow);
    ~LockScreen() override;

    bool atStart() const { return m_atStart; }
    bool thenHome() const { return m_thenHome; }
    bool isUnlocked() const { return m_unlocked; }
    // The message under the header, as shown.
    QString message() const;

signals:
    void unlocked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void present();
    void followWindow();
    void bringToFront();
    void signIn();
    void handleResult(bool authenticated);
    void finishAttempt();

    RestartableTimer& m_timer;
    bool m_atStart;
    bool m_thenHome;
    QPointer<QWidget> m_window;
    QLabel* m_message = nullptr;
    QPushButton* m_button = nullptr;
    bool m_presented = false;
    bool m_busy = false;
    bool m_unlocked = false;
};

// Makes the timer's expiry show the lock over the root navigator's window
// (atStart false, thenHome true), unless the lock is showing already.
void installInactivityLock(RestartableTimer& timer);

} // namespace kobrix
