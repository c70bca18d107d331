/*
 * Holds the two fixed sets of values in which the exam parts dialog differs between its dates.
 * Each is a function-local static, made on the first call and alive until the program ends, so a
 * dialog can keep a reference to it.
 */
#include "screens/lnw/pruefungsteile_festlegen_varianten.h"

#include "styles/light_theme.h"
#include "styles/palette.h"

namespace kobrix::pruefungsteile {

const PruefungsteileVariante& haupttermin()
{
    static const PruefungsteileVariante v{
        .termin = Termin::Haupttermin,
        .festgelegtBeiOk = true,
        .standardSchluessel = true,
        .okText = QStringLiteral("   OK   "),
        .zurueckUnten = false,
        .farbe = LightTheme::theme().primaryColor,
    };
    return v;
}

const PruefungsteileVariante& nachtermin()
{
    static const PruefungsteileVariante v{
        .termin = Termin::Nachtermin,
        .festgelegtBeiOk = false,
        .standardSchluessel = false,
        .okText = QStringLiteral("OK"),
        .zurueckUnten = true,
        .farbe = palette::green,
    };
    return v;
}

} // namespace kobrix::pruefungsteile
