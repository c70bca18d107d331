#pragma once

#ifdef _WIN32

#include <string>
#include <vector>

namespace kobrix::win {

// UTF-16 to UTF-8. A null pointer and text that is not valid UTF-16 (an
// unpaired surrogate) give "".
std::string WideToUtf8(const wchar_t* text);

// The arguments of commandLine after the program name, each as UTF-8, split
// by the Windows rules (quotation marks keep blanks inside one argument). An
// argument that cannot be converted becomes "" at its place, so positions
// hold. A command line that cannot be split gives no arguments.
std::vector<std::string> CommandLineArgumentsUtf8(const wchar_t* commandLine);
// The same for the command line of this process.
std::vector<std::string> CommandLineArgumentsUtf8();

} // namespace kobrix::win

#endif
