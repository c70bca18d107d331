#include "runner/win/arguments.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using kobrix::win::CommandLineArgumentsUtf8;
using kobrix::win::WideToUtf8;

TEST(WideToUtf8, ConvertsValidTextAndGivesEmptyForInvalid)
{
    struct Case {
        const wchar_t* wide;
        std::string utf8;
    };
    const Case cases[] = {
        {L"", ""},
        {L"kobrix", "kobrix"},
        {L"zwei W\u00f6rter", "zwei W\xC3\xB6rter"},
        {L"\u00e4\u00df", "\xC3\xA4\xC3\x9F"},
        {L"\xD83D\xDE00", "\xF0\x9F\x98\x80"}, // a surrogate pair: one character outside the BMP
        {L"a\xD800", ""},                      // unpaired high surrogate at the end
        {L"\xDC00z", ""},                      // unpaired low surrogate
        {L"\xD800\xD800", ""},                 // two high surrogates
    };
    for (const Case& c : cases)
        EXPECT_EQ(WideToUtf8(c.wide), c.utf8) << "case of " << c.utf8.size() << " bytes";
    EXPECT_EQ(WideToUtf8(nullptr), "");
}

TEST(CommandLineArgumentsUtf8, SplitsByTheWindowsRulesWithoutTheProgram)
{
    struct Case {
        const wchar_t* commandLine;
        std::vector<std::string> arguments;
    };
    const Case cases[] = {
        {L"kobrix.exe", {}},
        {L"\"C:\\Program Files\\kobrix\\kobrix.exe\"", {}},
        {L"kobrix.exe \"a b\" c", {"a b", "c"}},
        {L"kobrix.exe \"zwei W\u00f6rter\" \u00e4", {"zwei W\xC3\xB6rter", "\xC3\xA4"}},
        {L"kobrix.exe \"\" x", {"", "x"}},
        {L"kobrix.exe C:\\Daten\\ \"D:\\mit Leer\\\"", {"C:\\Daten\\", "D:\\mit Leer\""}},
        // The bad argument keeps its place as "".
        {L"kobrix.exe eins \xD800 drei", {"eins", "", "drei"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommandLineArgumentsUtf8(c.commandLine), c.arguments);
}

TEST(CommandLineArgumentsUtf8, EmptyCommandLineGivesNoArguments)
{
    // Windows then names the running program as the only entry.
    EXPECT_TRUE(CommandLineArgumentsUtf8(L"").empty());
}
