#pragma once

namespace kobrix {

struct Platform;

// Starts the application inside an existing KobrixApplication: installs the
// platform services, sets up logging and the error hooks, builds the main
// window, shows it maximised and runs the event loop inside the top-level
// guard. Returns the process exit code.
int runApp(int argc, char** argv, const Platform& platform);

} // namespace kobrix
