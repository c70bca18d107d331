#pragma once

// The view options of the pupil table and the checklist, kept per class in
// settingsboxKlasse (the text size, the compact rows and the menu are shared
// by both), and where the option menu above either list keeps itself.

#include "models/box_keys.h"
#include "ui/option_menu.h"
#include "wisp/box/box.h"

namespace kobrix {

struct PupilListOptions {
    bool menu = true;
    double fontSize = 35.0;
    bool kompakt = false;
    bool klasseZeigen = true;
    bool geburtZeigen = true;
    bool mailZeigen = true;
    bool zeigeDeaktivierte = false;
    bool checklisteDatum = false;
    bool checklisteHervorhebung = true;
};

// The options stored for the class; a missing value reads as its default.
PupilListOptions readPupilListOptions(const wisp::Box<wisp::Value>& settings);
// The defaults each list writes at its start where a value is missing.
void writePupilTableDefaults(const wisp::Box<wisp::Value>& settings);
void writeChecklistDefaults(const wisp::Box<wisp::Value>& settings);

// Where the pupil table and the checklist keep their option menu.
inline constexpr OptionMenuKeys kPupilListMenuKeys{klassekeys::kSchuelerMenu, klassekeys::kSchuelerFontSize};

} // namespace kobrix
