#pragma once

#include <QString>

namespace kobrix {

// Registers the fonts bundled in the resource (Roboto Regular, Medium, Bold
// and Italic; League Spartan Bold) with QFontDatabase and makes the family
// "ProtestGuerrilla" resolve to League Spartan. Call once at start-up, before
// the theme sets its font; later calls change nothing. Returns false when a
// bundled font could not be registered (the program then runs with the
// system's fonts).
bool loadAppFonts();

// The family that "ProtestGuerrilla" resolves to.
QString displayFontFamily();

} // namespace kobrix
