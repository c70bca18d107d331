/*
 * Keeps one program-wide set of screen keys and picks from it the screen to show a message on.
 */
#include "ui/shell/my_globals.h"

namespace kobrix {

void ScreenKey::detach(QWidget* screen)
{
    // A new screen may have attached before the old one detaches; its handle must then survive.
    if (m_screen == screen)
        m_screen = nullptr;
}

QWidget* MyGlobals::mountedScreen() const
{
    const ScreenKey* keys[] = {&startUnterrichtScreenKey, &homeScreenKey, &lnwAuswertungScreenKey, &lockScreenKey,
                               &startScreenKey};
    for (const ScreenKey* key : keys)
        if (QWidget* w = key->currentWidget(); w && w->isVisible())
            return w;
    for (const ScreenKey* key : keys)
        if (QWidget* w = key->currentWidget())
            return w;
    return nullptr;
}

MyGlobals& myGlobals()
{
    static MyGlobals globals;
    return globals;
}

} // namespace kobrix
