#include "screens/schluessel/schluessel_varianten.h"

#include "styles/palette.h"

namespace kobrix::schluessel {

const SchluesselVariante kNachtermin{
    "SchluesselScreenNT",
    einzelpunkte::kAufgabenNT,
    [] { return palette::withAlpha(palette::teal, 38); },
    " Auswertung (Nachtermin)",
    40,
    "Dieser Schlüssel ist nun der Standardschlüssel.",
    "Standardschlüssel wird verwendet.",
};

} // namespace kobrix::schluessel
