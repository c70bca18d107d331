#pragma once

#include <QWidget>

namespace kobrix {

class Navigator;
class PupilsProvider;
class RestartableTimer;

// The root view of the main window. It reads the two sign-in options once,
// creates the application's inactivity timer (whose expiry shows the lock),
// holds the root navigator and chooses the first screen: the lock when
// sign-in at start is on (then the home screen, or the start screen on a
// first start), else the start screen on a first start, else the home
// screen. When the options cannot be read it shows "Fehler beim Laden der
// Daten" and starts neither screen nor timer.
class Unterricht : public QWidget {
    Q_OBJECT
public:
    explicit Unterricht(bool firstStart, QWidget* parent = nullptr);

    bool firstStart() const { return m_firstStart; }
    bool authenticateStart() const { return m_authenticateStart; }
    // The root navigator; nullptr when the options could not be read.
    Navigator* navigator() const { return m_navigator; }
    RestartableTimer* timer() const { return m_timer; }
    // Replaces the navigator and its pages by the page of a failure to open
    // the data (StartFehlerScreen) with `message`; once.
    void showDataFailure(const QString& message);
    QWidget* failurePage() const { return m_failurePage; }
    // The pupils change notifier of the application, made when first asked for.
    PupilsProvider& pupilsProvider();

private:
    // The inactivity minutes; sets the sign-in-at-start flag. Throws when
    // there is no preferences store.
    int loadPreferences();
    void build(int minutes);

    bool m_firstStart;
    bool m_authenticateStart = false;
    Navigator* m_navigator = nullptr;
    RestartableTimer* m_timer = nullptr;
    PupilsProvider* m_pupilsProvider = nullptr;
    QWidget* m_failurePage = nullptr;
};

// Installs what the screens offer one another: the moves between the home
// screen, the class hub and the start screen, the hub's pages, the dialogs
// and screens of grades, assessments, register and seating plans, printing,
// messages and the backup password prompt. The root view does it when it
// starts; a benchmark of whole screens does the same.
void installScreenHooks();

} // namespace kobrix
