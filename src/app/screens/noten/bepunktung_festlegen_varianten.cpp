/*
 * Supplies two constant parameter sets, one for the main date and one for the later date. Each is
 * a function-local static that its callers share by reference.
 */
#include "screens/noten/bepunktung_festlegen_varianten.h"

#include "styles/light_theme.h"
#include "styles/palette.h"

namespace kobrix::bepunktung {

const BepunktungVariante& haupttermin()
{
    // Built on the first call, so the theme is read then and not during static initialisation.
    static const BepunktungVariante v{Termin::Haupttermin,
                                      true,
                                      true,
                                      120.0,
                                      LightTheme::theme().primaryColor,
                                      LightTheme::theme().primaryColor,
                                      0.7,
                                      0.9};
    return v;
}

const BepunktungVariante& nachtermin()
{
    static const BepunktungVariante v{Termin::Nachtermin, false,          false, std::nullopt,
                                      QColor(Qt::black),  palette::green, 0.8,   0.8};
    return v;
}

} // namespace kobrix::bepunktung
