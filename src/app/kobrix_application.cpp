#include "kobrix_application.h"

#include "models/error_hooks.h"

namespace kobrix {

KobrixApplication::KobrixApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool KobrixApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // Nested deliveries catch at the innermost level, so each exception
        // is reported once.
        reportToolkitError(std::current_exception());
        return false;
    }
}

} // namespace kobrix
