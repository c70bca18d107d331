/*
 * Holds the single hook table, made empty at first use.
 */
#include "screens/klasse/hub_hooks.h"

namespace kobrix {

HubHooks& hubHooks()
{
    static HubHooks hooks;
    return hooks;
}

} // namespace kobrix
