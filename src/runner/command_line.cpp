#include "command_line.h"

#ifdef _WIN32
#include "runner/win/arguments.h"
#endif

namespace kobrix {

QStringList commandLineArgumentsUtf8(int argc, const char* const* argv)
{
    QStringList arguments;
#ifdef _WIN32
    // argv holds the arguments in the ANSI code page, which cannot hold
    // every name; the wide command line can.
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    for (const std::string& argument : win::CommandLineArgumentsUtf8())
        arguments.append(QString::fromStdString(argument));
#else
    for (int i = 1; i < argc && argv[i]; ++i)
        arguments.append(QString::fromUtf8(argv[i]));
#endif
    return arguments;
}

} // namespace kobrix
