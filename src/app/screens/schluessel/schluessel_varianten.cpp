#include "screens/schluessel/schluessel_varianten.h"

#include "styles/light_theme.h"
#include "styles/palette.h"

namespace kobrix::schluessel {

namespace {

QColor blau()
{
    return palette::withAlpha(LightTheme::theme().primaryColor, 26);
}

QColor tuerkis()
{
    return palette::withAlpha(palette::teal, 38);
}

const PruefungsteileSeite kFsHaupttermin{
    "  Weitere Informationen zur Prüfung", true, true, {{8, 0, 22, 0}, {7, 10, 17, 2}}, 0,
};

const PruefungsteileSeite kFsNachtermin{
    "  Details zu den Prüfungsteilen", false, false, {{10, 22, 22, 0}, {10, 22, 17, 4}}, 11,
};

} // namespace

const SchluesselVariante kHaupttermin{
    "SchluesselScreen",
    einzelpunkte::kAufgaben,
    blau,
    " Auswertung",
    " Auswertung (Haupttermin) ",
    600,
    "Dieser Schlüssel ist nun der Standardschlüssel für diese Klasse.",
    "Standardschlüssel wird verwendet.",
    true,
    true,
    true,
    7,
    10,
    nullptr,
};

const SchluesselVariante kNachtermin{
    "SchluesselScreenNT",
    einzelpunkte::kAufgabenNT,
    tuerkis,
    " Auswertung (Nachtermin)",
    " Auswertung (Nachtermin)",
    1000,
    "Dieser Schlüssel ist nun der Standardschlüssel.",
    "Standardschlüssel wird verwendet.",
    false,
    false,
    false,
    7,
    10,
    nullptr,
};

const SchluesselVariante kFs{
    "SchluesselScreenFs",
    einzelpunkte::kPruefungsteile,
    blau,
    " \nAuswertung",
    " \nAuswertung (Haupttermin) ",
    1000,
    "",
    "",
    true,
    false,
    true,
    11,
    15,
    &kFsHaupttermin,
};

const SchluesselVariante kFsNT{
    "SchluesselScreenFsNT",
    einzelpunkte::kPruefungsteileNT,
    tuerkis,
    " Auswertung (Nachtermin)",
    " Auswertung (Nachtermin)",
    1000,
    "",
    "",
    false,
    false,
    true,
    11,
    15,
    &kFsNachtermin,
};

} // namespace kobrix::schluessel
