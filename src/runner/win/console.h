#pragma once

#ifdef _WIN32

namespace kobrix::win {

// A program of the GUI subsystem starts without a console. Started from a
// console window it writes into that console; started under a debugger
// without one it opens a new console; otherwise it has none, and standard
// output and error lead nowhere.
void SetUpConsole();

// Opens a new console and points standard output and standard error at it.
void AttachParentOrNewConsole();

} // namespace kobrix::win

#endif
