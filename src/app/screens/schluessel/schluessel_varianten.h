#pragma once

// What differs between the key and results pages of an assessment: a
// task-scored one or one graded by exam parts, each for the main date and
// the make-up date.

#include "models/lnw/einzelpunkte_varianten.h"

#include <QColor>

namespace kobrix {

// What only the results pages of an assessment graded by exam parts have.
// They write no grade and no key: the key is shown read-only under the
// exam parts and their means, and a tap on the page only rebuilds it.
struct PruefungsteileSeite {
    // The heading over the details frame.
    const char* detailsTitel;
    // The grade distribution chart under the exam-part table.
    bool diagramm;
    // In the upper school the grade column shows the points stored in the
    // entry rather than the computed grade.
    bool gespeichertePunkte;
    // The evaluation column from the top: the statistics block's share, the
    // gap's height, the details frame's share and the empty space's share
    // under it; [0] in the upper school, [1] on the 1 to 6 scale.
    struct Spalte {
        int statistik;
        int luecke;
        int details;
        int rest;
    } spalte[2];
    // The inset on every side of the statistics block.
    int statistikRand;
};

struct SchluesselVariante {
    // The page's objectName.
    const char* name;
    // The date whose entries, list and key the page shows; with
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
    // writers grey with "-"; the participants are "… von n". A task-scored
    // main date also has the gap of 25 under the statistics on the 1 to 6
    // scale, the " Statistik " heading, the hint line and the buttons under
    // the key table on the 1 to 6 scale, and with no row chosen the panel
    // shows the chart (in the upper school with the hint and the buttons).
    bool haupttermin;
    // The points mean shows only above 0 (else "-").
    bool punkteSchnittNurPositiv;
    // "Punkte" heads the grade column in the upper school.
    bool punkteKopf;
    // The evaluation column's share beside the pupils' 5.
    int mitteFlex;
    // The right margin's width up to a window 1400 wide (wider: 2 shares).
    int randBreite;
    // Null on the task-scored pages.
    const PruefungsteileSeite* pruefungsteile;
};

namespace schluessel {
extern const SchluesselVariante kHaupttermin;
extern const SchluesselVariante kNachtermin;
extern const SchluesselVariante kFs;
extern const SchluesselVariante kFsNT;
} // namespace schluessel

} // namespace kobrix
