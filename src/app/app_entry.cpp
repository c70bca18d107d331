#include "app_entry.h"

#include <QApplication>
#include <QMainWindow>

namespace kobrix {

int runApp(int argc, char** argv)
{
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("kobrix"));
    window.resize(1280, 800);
    window.show();
    return QApplication::exec();
}

} // namespace kobrix
