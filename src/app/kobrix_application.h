#pragma once

#include <QApplication>

namespace kobrix {

// The application object. An exception that escapes an event handler or a
// slot during delivery is logged ("Plume Error: ") and the event counts as
// not handled; the program goes on.
class KobrixApplication : public QApplication {
    Q_OBJECT
public:
    KobrixApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace kobrix
