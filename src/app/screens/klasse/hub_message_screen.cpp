/*
 * Looks for the hub at each call, so callers need not track whether it is open.
 */
#include "screens/klasse/hub_message_screen.h"

#include "ui/shell/my_globals.h"

#include <QWidget>

namespace kobrix {

QWidget* hubMessageScreen(QWidget* context)
{
    if (QWidget* hub = myGlobals().startUnterrichtScreenKey.currentWidget())
        return hub;
    return context ? context->window() : nullptr;
}

} // namespace kobrix
