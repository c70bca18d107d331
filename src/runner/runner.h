#pragma once

#include <QStringList>

#include <functional>

class QMainWindow;

namespace kobrix {

struct Platform;

// What the runner starts in the window: runApp, or a test's stand-in.
using AppEntry = std::function<int(const QStringList& arguments, const Platform& platform, QMainWindow& window)>;

// The desktop program: takes the arguments after the program name, creates
// the application object and the main window (makeMainWindow), sets up the
// platform services in their order and runs entry in that window. 0 when
// entry returned 0 (the window was closed), 1 when it failed.
int runKobrix(int argc, char** argv, const AppEntry& entry);

} // namespace kobrix
