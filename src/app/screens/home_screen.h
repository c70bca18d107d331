#pragma once

#include <QWidget>

namespace kobrix {

class RestartableTimer;

// The main screen of an open school year. It restarts the inactivity timer
// when it starts; startTour asks it to run the guided tour. While it exists
// it is the home screen of myGlobals().
class HomeScreen : public QWidget {
    Q_OBJECT
public:
    HomeScreen(RestartableTimer& timer, bool startTour, QWidget* parent = nullptr);
    ~HomeScreen() override;

    RestartableTimer& timer() const { return m_timer; }
    bool startTour() const { return m_startTour; }

private:
    RestartableTimer& m_timer;
    bool m_startTour;
};

// Makes the folder moves that end on the home screen (into a school year,
// back from a class) replace the root navigator's top page by it.
void installHomeScreenHook();

} // namespace kobrix
