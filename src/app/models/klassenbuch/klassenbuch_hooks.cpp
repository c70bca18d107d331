/*
 * Holds the process's one set of hooks, empty until installed.
 */
#include "models/klassenbuch/klassenbuch_hooks.h"

namespace kobrix {

KlassenbuchHooks& klassenbuchHooks()
{
    static KlassenbuchHooks hooks;
    return hooks;
}

} // namespace kobrix
