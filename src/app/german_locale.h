#pragma once

class QCoreApplication;
class QTranslator;

namespace kobrix {

// German throughout: QLocale German (Germany) as the default for dates and
// month or day names, and Qt's own German texts for its built-in views
// ("Abbrechen", "Schließen"). Returns the installed translator (owned by
// app), or nullptr when Qt's German translations are not installed.
QTranslator* installGermanLocale(QCoreApplication& app);

} // namespace kobrix
