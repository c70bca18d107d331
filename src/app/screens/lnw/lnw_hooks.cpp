#include "screens/lnw/lnw_hooks.h"

#include "models/records/lnw.h"
#include "screens/klasse/hub_hooks.h"
#include "screens/lnw/auswahl_lnw_menue.h"
#include "screens/schluessel/schluessel_screen.h"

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

void installLnwSeiten()
{
    // Tasks and points, pages 1 and 3: the key pages of the main and the make-up date.
    lnwHooks().seiten[0][1] = [](const LNW& lnw, RestartableTimer& timer, QWidget* parent) -> QWidget* {
        return new SchluesselScreen(schluessel::kHaupttermin, lnw.lnwID.value_or(QString()), timer, parent);
    };
    lnwHooks().seiten[0][3] = [](const LNW& lnw, RestartableTimer& timer, QWidget* parent) -> QWidget* {
        return new SchluesselScreen(schluessel::kNachtermin, lnw.lnwID.value_or(QString()), timer, parent);
    };
    // Exam parts, pages 1 and 3: the results pages of the main and the make-up date.
    lnwHooks().seiten[1][1] = [](const LNW& lnw, RestartableTimer& timer, QWidget* parent) -> QWidget* {
        return new SchluesselScreen(schluessel::kFs, lnw.lnwID.value_or(QString()), timer, parent);
    };
    lnwHooks().seiten[1][3] = [](const LNW& lnw, RestartableTimer& timer, QWidget* parent) -> QWidget* {
        return new SchluesselScreen(schluessel::kFsNT, lnw.lnwID.value_or(QString()), timer, parent);
    };
}

} // namespace kobrix
