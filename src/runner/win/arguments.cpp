/*
 * Splits a Windows command line into arguments and converts each from UTF-16 to UTF-8, so the
 * result does not depend on the process's ANSI code page.
 */
#ifdef _WIN32

#include "runner/win/arguments.h"

// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

namespace kobrix::win {

std::string WideToUtf8(const wchar_t* text)
{
    if (!text)
        return {};
    // -1: the whole text with its terminating NUL, which the sizes include.
    const int size = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, nullptr, 0, nullptr, nullptr);
    // Even empty text needs 1 byte for its NUL, so 0 means failure; WC_ERR_INVALID_CHARS makes an
    // unpaired surrogate fail instead of becoming a replacement character.
    if (size <= 0)
        return {};
    std::string utf8(static_cast<std::size_t>(size), '\0');
    if (WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, utf8.data(), size, nullptr, nullptr) == 0)
        return {};
    utf8.resize(static_cast<std::size_t>(size) - 1);
    return utf8;
}

std::vector<std::string> CommandLineArgumentsUtf8(const wchar_t* commandLine)
{
    int count = 0;
    wchar_t** argv = CommandLineToArgvW(commandLine, &count);
    if (!argv)
        return {};
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i)
        arguments.push_back(WideToUtf8(argv[i]));
    // The pointers and the strings share one block, so this single call ends both.
    LocalFree(argv);
    return arguments;
}

std::vector<std::string> CommandLineArgumentsUtf8()
{
    return CommandLineArgumentsUtf8(GetCommandLineW());
}

} // namespace kobrix::win

#endif
