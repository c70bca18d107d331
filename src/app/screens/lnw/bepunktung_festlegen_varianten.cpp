/*
 * Holds the two fixed sets of settings for the tasks and points dialog, each built on its first
 * call and kept until the program ends, so the reference BepunktungFestlegen stores stays valid.
 */
#include "screens/lnw/bepunktung_festlegen_varianten.h"

#include "styles/light_theme.h"
#include "styles/palette.h"

namespace kobrix::bepunktung {

const BepunktungVariante& haupttermin()
{
    // The theme colour is copied here once; a theme changed later does not reach it.
    static const BepunktungVariante v{
        .termin = Termin::Haupttermin,
        .festgelegtBeiAuswahl = true,
        .nummerierung = true,
        .okBreite = 120.0,
        .titelFarbe = LightTheme::theme().primaryColor,
        .farbe = LightTheme::theme().primaryColor,
        .breite = 0.7,
        .breiteSchmal = 0.9,
    };
    return v;
}

const BepunktungVariante& nachtermin()
{
    static const BepunktungVariante v{
        .termin = Termin::Nachtermin,
        .festgelegtBeiAuswahl = false,
        .nummerierung = false,
        .okBreite = std::nullopt,
        .titelFarbe = QColor(Qt::black),
        .farbe = palette::green,
        .breite = 0.8,
        .breiteSchmal = 0.8,
    };
    return v;
}

} // namespace kobrix::bepunktung
