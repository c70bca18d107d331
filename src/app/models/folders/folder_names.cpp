/*
 * Turns stored ids into folder names and paths and checks that the result stays below its parent.
 * Class ids are made usable by encoding, while school-year keys are refused with an empty result
 * when encoding would change them. Both routes end in joinBelow, which cleans the joined path and
 * accepts it only strictly below the parent.
 */
#include "models/folders/folder_names.h"

#include <QDir>
#include <QFileInfo>

namespace kobrix {

namespace {

bool isUnsafeChar(char16_t c)
{
    switch (c) {
    case u'/':
    case u'\\':
    case u':':
    case u'*':
    case u'?':
    case u'"':
    case u'<':
    case u'>':
    case u'|':
    case u'%':
        return true;
    default:
        return c < 0x20 || c == 0x7f;
    }
}

void appendEncoded(QString& out, const QString& piece)
{
    for (const char byte : piece.toUtf8())
        out += u'%' + QString::number(static_cast<unsigned char>(byte), 16).toUpper().rightJustified(2, u'0');
}

QString cleanAbsolute(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// parent + "/" + folder when that lies below parent.
std::optional<QString> joinBelow(const QString& parent, const QString& folder)
{
    const QString path = QDir::cleanPath(parent + u'/' + folder);
    if (folder.isEmpty() || !isBelowFolder(parent, path))
        return std::nullopt;
    return path;
}

} // namespace

QString classFolderName(const QString& klassenID)
{
    // The loop below would encode only the last dot; here every dot goes, so ".." becomes
    // "%2E%2E".
    if (klassenID == u"." || klassenID == u"..") {
        QString out;
        appendEncoded(out, klassenID);
        return out;
    }
    QString out;
    out.reserve(klassenID.size());
    for (qsizetype i = 0; i < klassenID.size(); ++i) {
        const QChar c = klassenID.at(i);
        const bool last = i == klassenID.size() - 1;
        // An id "5/6" becomes "5%2F6". The percent sign is encoded too, so a typed "5%2F6" becomes
        // "5%252F6" and keeps a folder of its own.
        if (isUnsafeChar(c.unicode()) || (last && (c == u'.' || c == u' ')))
            appendEncoded(out, QString(c));
        else
            out += c;
    }
    return out;
}

bool isBelowFolder(const QString& root, const QString& path)
{
    const QString base = cleanAbsolute(root);
    const QString full = cleanAbsolute(path);
    // The closing slash keeps a sibling out: "/data2" does not start with "/data/". A root of "/"
    // already ends in one.
    const QString prefix = base.endsWith(u'/') ? base : base + u'/';
    return full.size() > prefix.size() && full.startsWith(prefix);
}

std::optional<QString> childFolder(const QString& parent, const QString& name)
{
    if (classFolderName(name) != name)
        return std::nullopt;
    return joinBelow(parent, name);
}

std::optional<QString> schuljahrFolder(const QString& root, const QString& schuljahrID)
{
    return childFolder(root, schuljahrID);
}

std::optional<QString> klassenFolder(const QString& root, const QString& schuljahrID, const QString& klassenID)
{
    const auto year = schuljahrFolder(root, schuljahrID);
    if (!year)
        return std::nullopt;
    return joinBelow(*year, classFolderName(klassenID));
}

} // namespace kobrix
