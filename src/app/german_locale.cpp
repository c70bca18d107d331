/*
 * Makes German the process-wide default first, so that holds even when Qt's own texts cannot be
 * loaded afterwards.
 */
#include "german_locale.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace kobrix {

QTranslator* installGermanLocale(QCoreApplication& app)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        // A translator that is not in use does not stay behind as a child of app.
        delete translator;
        return nullptr;
    }
    return translator;
}

} // namespace kobrix
