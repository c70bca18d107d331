#pragma once

// What differs between the key pages of a task-scored assessment: the main
// date and the make-up date.

#include "models/lnw/einzelpunkte_varianten.h"

#include <QColor>

namespace kobrix {

struct SchluesselVariante {
    // The page's objectName.
    const char* name;
    // The date whose entries, task list and key the page shows.
    const EinzelpunkteVariante& punkte;
    // The tint of alternate key rows.
    QColor (*zeilenFarbe)();
    // The statistics block's title.
    const char* titel;
    // The font-size slider's indent when the window is at least 1000 wide.
    int sliderEinzug;
    // The messages of the two default-key buttons.
    const char* standardGespeichert;
    const char* standardGeladen;
};

namespace schluessel {
extern const SchluesselVariante kNachtermin;
} // namespace schluessel

} // namespace kobrix
