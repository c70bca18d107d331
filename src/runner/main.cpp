#include <QApplication>

#include "app_entry.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("kobrix"));
    QApplication::setApplicationName(QStringLiteral("kobrix"));
    return kobrix::runApp(argc, argv) == 0 ? 0 : 1;
}
