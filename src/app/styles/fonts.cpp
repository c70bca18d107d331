#include "styles/fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QResource>
#include <QStringList>

namespace kobrix {

namespace {

const char* const kFontFiles[] = {
    ":/fonts/Roboto-Regular.ttf", ":/fonts/Roboto-Medium.ttf",      ":/fonts/Roboto-Bold.ttf",
    ":/fonts/Roboto-Italic.ttf",  ":/fonts/LeagueSpartan-Bold.otf",
};

bool registerFonts()
{
    bool all = true;
    for (const char* file : kFontFiles) {
        // The font files are stored uncompressed in the library: handing the
        // font database the resource's own bytes spares reading a copy of
        // each file. The bytes stay where they are as long as the program
        // runs, as the database needs.
        const QResource resource(QString::fromLatin1(file));
        const QByteArray data =
            resource.compressionAlgorithm() == QResource::NoCompression
                ? QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), qsizetype(resource.size()))
                : resource.uncompressedData();
        if (data.isEmpty() || QFontDatabase::addApplicationFontFromData(data) < 0)
            all = false;
    }
    // The headings ask for "ProtestGuerrilla", whose file we do not ship; a
    // substitution keeps their font name while drawing the bundled display
    // font. Both spellings of the family name are covered.
    QFont::insertSubstitution(QStringLiteral("ProtestGuerrilla"), displayFontFamily());
    QFont::insertSubstitution(QStringLiteral("Protest Guerrilla"), displayFontFamily());
    return all;
}

} // namespace

QString displayFontFamily()
{
    return QStringLiteral("League Spartan");
}

bool loadAppFonts()
{
    // Registering twice would add the same families again under new ids.
    static const bool loaded = registerFonts();
    return loaded;
}

} // namespace kobrix
