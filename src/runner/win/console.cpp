#ifdef _WIN32

#include "runner/win/console.h"

#include <cstdio>
#include <io.h>
#include <iostream>
#include <windows.h>

namespace kobrix::win {

void SetUpConsole()
{
    // Attached to the parent's console the C runtime's streams already work
    // and are left as they are.
    if (!AttachConsole(ATTACH_PARENT_PROCESS) && IsDebuggerPresent())
        AttachParentOrNewConsole();
}

void AttachParentOrNewConsole()
{
    if (!AllocConsole())
        return;
    FILE* reopened = nullptr;
    if (freopen_s(&reopened, "CONOUT$", "w", stdout) != 0)
        _dup2(_fileno(stdout), 1);
    if (freopen_s(&reopened, "CONOUT$", "w", stderr) != 0)
        _dup2(_fileno(stdout), 2);
    // The C++ streams follow the reopened C streams.
    std::ios::sync_with_stdio(true);
}

} // namespace kobrix::win

#endif
