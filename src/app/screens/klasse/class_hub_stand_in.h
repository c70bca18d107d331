#pragma once

// A bare page for an open class until the class hub is part of the program:
// the class's name and a way back to the school year.

#include <QWidget>

namespace kobrix {

class RestartableTimer;

class ClassHubStandIn : public QWidget {
    Q_OBJECT
public:
    explicit ClassHubStandIn(RestartableTimer& timer, QWidget* parent = nullptr);

    // "zurück": closes the class and shows the home screen again.
    void back();

private:
    RestartableTimer& m_timer;
};

// Makes the move into a class end on the stand-in, replacing the root
// navigator's top page.
void installClassHubStandIn();

} // namespace kobrix
