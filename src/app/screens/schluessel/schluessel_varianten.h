#pragma once

// What differs between the key pages of a task-scored assessment: the main
// date and the make-up date.

#include "models/lnw/einzelpunkte_varianten.h"

#include <QColor>

namespace kobrix {

struct SchluesselVariante {
    // The page's objectName.
    const char* name;
    // The date whose entries, task list and key the page shows; with
    // `erzeugtEintraege` the page creates the missing entries of its pupils.
    const EinzelpunkteVariante& punkte;
    // The tint of alternate key rows.
    QColor (*zeilenFarbe)();
    // The statistics block's title, and the one while some entry counts at
    // the make-up date.
    const char* titel;
    const char* titelMitNachtermin;
    // The font-size slider is indented by 40 from this window width on.
    int sliderAbBreite;
    // The messages of the two default-key buttons.
    const char* standardGespeichert;
    const char* standardGeladen;
    // The main date: its rows are all pupils of the class, the make-up
    // writers grey with "-" and the grade column "Punkte" in the upper
    // school; the participants are "… von n"; the points mean shows only
    // above 0; the gap under the statistics is 25 on the 1 to 6 scale; with
    // no row chosen the panel shows the chart (and in the upper school the
    // hint and the buttons), on the 1 to 6 scale the hint and the buttons
    // stand under the key table.
    bool haupttermin;
};

namespace schluessel {
extern const SchluesselVariante kHaupttermin;
extern const SchluesselVariante kNachtermin;
} // namespace schluessel

} // namespace kobrix
