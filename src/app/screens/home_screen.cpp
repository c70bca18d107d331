/*
 * Registers a home screen in myGlobals() from its construction to its destruction and installs the
 * hook that puts a new one in place of the navigator's top page; without a navigator the hook
 * prints an error and changes nothing.
 */
#include "screens/home_screen.h"

#include "models/folder_move_hooks.h"
#include "models/restartable_timer.h"
#include "widgets/my_globals.h"
#include "widgets/navigator.h"

#include <cstdio>

namespace kobrix {

HomeScreen::HomeScreen(RestartableTimer& timer, bool startTour, QWidget* parent)
    : QWidget(parent), m_timer(timer), m_startTour(startTour)
{
    setObjectName(QStringLiteral("HomeScreen"));
    myGlobals().homeScreenKey.attach(this);
    m_timer.restart();
}

HomeScreen::~HomeScreen()
{
    myGlobals().homeScreenKey.detach(this);
}

void installHomeScreenHook()
{
    folderMoveHooks().showHomeScreen = [](QWidget*, RestartableTimer& timer, bool startTour) {
        Navigator* navigator = NavigationService::navigatorKey();
        if (!navigator) {
            std::fputs("Error: no navigator to show the home screen on.\n", stderr);
            return;
        }
        // Building the screen already attaches it and restarts the timer, before pushReplacement()
        // runs.
        navigator->pushReplacement(new HomeScreen(timer, startTour));
    };
}

} // namespace kobrix
