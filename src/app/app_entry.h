#pragma once

namespace kobrix {

// Starts the application inside an existing QApplication: builds the main
// window, shows it and runs the event loop. Returns the process exit code.
int runApp(int argc, char** argv);

} // namespace kobrix
