/*
 * Holds the settings for the two exam dates as constants, each built on the first call and then
 * shared by reference.
 */
#include "screens/noten/pruefungsteile_festlegen_varianten.h"

#include "styles/light_theme.h"
#include "styles/palette.h"

namespace kobrix::pruefungsteile {

const PruefungsteileVariante& haupttermin()
{
    // The theme's primary colour is read once, on that first call, and kept afterwards.
    static const PruefungsteileVariante v{Termin::Haupttermin,        true,  true,
                                          QStringLiteral("   OK   "), false, LightTheme::theme().primaryColor};
    return v;
}

const PruefungsteileVariante& nachtermin()
{
    static const PruefungsteileVariante v{Termin::Nachtermin, false, false, QStringLiteral("OK"), true, palette::green};
    return v;
}

} // namespace kobrix::pruefungsteile
