/*
 * Applies its limits through system calls, so they hold for the whole process.
 */
#include "platform/process_protection.h"

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#endif
#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace kobrix {

void protectProcess()
{
#ifndef _WIN32
    ::umask(077);
    // Soft and hard limit are both 0.
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
#endif
#ifdef __linux__
    ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
#endif
}

} // namespace kobrix
