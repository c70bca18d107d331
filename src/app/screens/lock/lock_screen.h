#pragma once

#include <QPointer>
#include <QWidget>

#include <vector>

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
// the close request are ignored, every window beneath shows a blank page
// instead of its content (which stays as it was), and a move or state change
// of the lock puts it back over the main window; only a successful sign-in
// removes it and shows the windows as they were. It registers itself as the lock screen of
// myGlobals() and deletes itself once unlocked.
//
// After the sign-in it restarts the timer; shown at start (atStart) it then
// opens the first screen on the root navigator: the home screen with
// thenHome, the start screen otherwise. On a device that answers definitely
// that no sign-in is set up the lock says so and lets the user in with the
// button; a missing sign-in service or an error while asking keeps it locked
// and says "Die Anmeldung ist auf diesem Gerät gerade nicht möglich: " with
// the service's error, and each tap tries again.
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
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void present();
    void followWindow();
    void bringToFront();
    void signIn();
    void handleResult(bool authenticated, const QString& error);
    // Puts the lock back over the main window after a move or state change.
    void recover();
    void closeCurtains();
    void openCurtains();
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
    std::vector<QPointer<QWidget>> m_curtains;
};

// Makes the timer's expiry show the lock over the root navigator's window
// (atStart false, thenHome true), unless the lock is showing already.
void installInactivityLock(RestartableTimer& timer);

} // namespace kobrix
