#pragma once

#include <QStringList>

class QMainWindow;

namespace kobrix {

struct Platform;

// Runs the application in the main window the runner made, inside an
// existing KobrixApplication: installs the platform services, German texts,
// the theme and the keyboard rules, titles the window, starts up (startUp,
// which maximises it) and runs the event loop inside the top-level guard.
// arguments are the command line after the program name, as the runner
// decoded it; the application reads none of them. Returns the process exit
// code.
int runApp(const QStringList& arguments, const Platform& platform, QMainWindow& window);

} // namespace kobrix
