/*
 * Holds the four constant sets of texts, sizes and switches by which the key and results pages
 * differ. The two sets for exam parts also point to a layout block defined above them, while the
 * task-scored ones carry null there. The row tints are given as functions and not as values, so
 * the theme is read when a page asks for the tint and not while the program's constants are being
 * set up.
 */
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

// spalte[0] has no empty share, so the details frame takes 22 of 30 shares; spalte[1] gives it 17
// of 26 and leaves 2 empty below.
const PruefungsteileSeite kFsHaupttermin{
    .detailsTitel = "  Weitere Informationen zur Prüfung",
    .diagramm = true,
    .gespeichertePunkte = true,
    .spalte = {{.statistik = 8, .luecke = 0, .details = 22, .rest = 0},
               {.statistik = 7, .luecke = 10, .details = 17, .rest = 2}},
    .statistikRand = 0,
};

const PruefungsteileSeite kFsNachtermin{
    .detailsTitel = "  Details zu den Prüfungsteilen",
    .diagramm = false,
    .gespeichertePunkte = false,
    .spalte = {{.statistik = 10, .luecke = 22, .details = 22, .rest = 0},
               {.statistik = 10, .luecke = 22, .details = 17, .rest = 4}},
    .statistikRand = 11,
};

} // namespace

// The extern declaration in the header gives this const object external linkage; without it the
// name would be local to this file. The initialisers must follow the order of the struct's fields.
const SchluesselVariante kHaupttermin{
    .name = "SchluesselScreen",
    .punkte = einzelpunkte::kAufgaben,
    .zeilenFarbe = blau,
    .titel = " Auswertung",
    .titelMitNachtermin = " Auswertung (Haupttermin) ",
    .sliderAbBreite = 600,
    .standardGespeichert = "Dieser Schlüssel ist nun der Standardschlüssel für diese Klasse.",
    .standardGeladen = "Standardschlüssel wird verwendet.",
    .haupttermin = true,
    .punkteSchnittNurPositiv = true,
    .punkteKopf = true,
    .mitteFlex = 7,
    .randBreite = 10,
    .pruefungsteile = nullptr,
};

// Both titles are the same, so the heading does not depend on whether some entry counts at the
// make-up date.
const SchluesselVariante kNachtermin{
    .name = "SchluesselScreenNT",
    .punkte = einzelpunkte::kAufgabenNT,
    .zeilenFarbe = tuerkis,
    .titel = " Auswertung (Nachtermin)",
    .titelMitNachtermin = " Auswertung (Nachtermin)",
    .sliderAbBreite = 1000,
    .standardGespeichert = "Dieser Schlüssel ist nun der Standardschlüssel.",
    .standardGeladen = "Standardschlüssel wird verwendet.",
    .haupttermin = false,
    .punkteSchnittNurPositiv = false,
    .punkteKopf = false,
    .mitteFlex = 7,
    .randBreite = 10,
    .pruefungsteile = nullptr,
};

// The pointer to kFsHaupttermin stays valid because that object has static storage.
const SchluesselVariante kFs{
    .name = "SchluesselScreenFs",
    .punkte = einzelpunkte::kPruefungsteile,
    .zeilenFarbe = blau,
    .titel = " \nAuswertung",
    .titelMitNachtermin = " \nAuswertung (Haupttermin) ",
    .sliderAbBreite = 1000,
    .standardGespeichert = "",
    .standardGeladen = "",
    .haupttermin = true,
    .punkteSchnittNurPositiv = false,
    .punkteKopf = true,
    .mitteFlex = 11,
    .randBreite = 15,
    .pruefungsteile = &kFsHaupttermin,
};

const SchluesselVariante kFsNT{
    .name = "SchluesselScreenFsNT",
    .punkte = einzelpunkte::kPruefungsteileNT,
    .zeilenFarbe = tuerkis,
    .titel = " Auswertung (Nachtermin)",
    .titelMitNachtermin = " Auswertung (Nachtermin)",
    .sliderAbBreite = 1000,
    .standardGespeichert = "",
    .standardGeladen = "",
    .haupttermin = false,
    .punkteSchnittNurPositiv = false,
    .punkteKopf = true,
    .mitteFlex = 11,
    .randBreite = 15,
    .pruefungsteile = &kFsNachtermin,
};

} // namespace kobrix::schluessel
