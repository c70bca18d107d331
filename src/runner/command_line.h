#pragma once

#include <QStringList>

namespace kobrix {

// The arguments after the program name, as UTF-8 decoded text. On Linux
// they are argv's bytes; on Windows argv is ignored and the process's UTF-16
// command line is split and converted (an argument that is not valid UTF-16
// becomes "" at its place).
QStringList commandLineArgumentsUtf8(int argc, const char* const* argv);

} // namespace kobrix
