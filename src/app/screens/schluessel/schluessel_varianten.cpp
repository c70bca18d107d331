#include "screens/schluessel/schluessel_varianten.h"

#include "styles/light_theme.h"
#include "styles/palette.h"

namespace kobrix::schluessel {

const SchluesselVariante kHaupttermin{
    "SchluesselScreen",
    einzelpunkte::kAufgaben,
    [] { return palette::withAlpha(LightTheme::theme().primaryColor, 26); },
    " Auswertung",
    " Auswertung (Haupttermin) ",
    600,
    "Dieser Schlüssel ist nun der Standardschlüssel für diese Klasse.",
    "Standardschlüssel wird verwendet.",
    true,
};

const SchluesselVariante kNachtermin{
    "SchluesselScreenNT",
    einzelpunkte::kAufgabenNT,
    [] { return palette::withAlpha(palette::teal, 38); },
    " Auswertung (Nachtermin)",
    " Auswertung (Nachtermin)",
    1000,
    "Dieser Schlüssel ist nun der Standardschlüssel.",
    "Standardschlüssel wird verwendet.",
    false,
};

} // namespace kobrix::schluessel
