#include "screens/home_screen.h"

#include "models/restartable_timer.h"
#include "widgets/my_globals.h"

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

} // namespace kobrix
