#pragma once

class QMainWindow;

namespace kobrix {

struct Platform;

// Runs the application in the main window the runner made, inside an
// existing KobrixApplication: installs the platform services, German texts,
// the theme and the keyboard rules, starts up (startUp) and runs the event
// loop inside the top-level guard. Returns the process exit code.
int runApp(int argc, char** argv, const Platform& platform, QMainWindow& window);

} // namespace kobrix
