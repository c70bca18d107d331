/*
 * Holds one process-wide pointer to the installed services, which installPlatform swaps and
 * currentPlatform hands out.
 */
#include "platform/platform.h"

#include <stdexcept>

namespace kobrix {

namespace {
const Platform* g_platform = nullptr;
} // namespace

const Platform& currentPlatform()
{
    if (!g_platform)
        throw std::logic_error("no platform services installed");
    return *g_platform;
}

const Platform* installPlatform(const Platform* platform)
{
    // Returned so that a caller can put it back later.
    const Platform* previous = g_platform;
    g_platform = platform;
    return previous;
}

} // namespace kobrix
