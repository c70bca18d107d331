/*
 * Keeps one hook table for the whole process and registers the selection menu in the hub's hooks
 * as a forwarding lambda.
 */
#include "screens/noten/lnw_hooks.h"

#include "screens/klasse/hub_hooks.h"
#include "screens/noten/auswahl_lnw_menue.h"

namespace kobrix {

LnwHooks& lnwHooks()
{
    static LnwHooks hooks;
    return hooks;
}

void installAuswahlLnwMenue()
{
    hubHooks().auswahlLnwMenue = [](QWidget* context, const QString& lnwID, RestartableTimer& timer) {
        auswahlLnwMenue(context, lnwID, timer);
    };
}

} // namespace kobrix
