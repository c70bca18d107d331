/*
 * Turns the empty results of the folder-name functions into FolderPathError, so a caller gets
 * either a path or a message naming the refused key.
 */
#include "models/folders/folder_paths.h"

#include "models/folders/folder_names.h"

namespace kobrix {

QString schuljahrPath(const QString& root, const QString& schuljahrID)
{
    const auto folder = schuljahrFolder(root, schuljahrID);
    if (!folder)
        throw FolderPathError(QStringLiteral("Ungültiger Name des Schuljahres: \"%1\"").arg(schuljahrID));
    return *folder;
}

QString klassenPath(const QString& root, const QString& schuljahrID, const QString& klassenID)
{
    schuljahrPath(root, schuljahrID); // an unsafe key fails with its own message
    // The year key has passed by now, so an empty result is down to the class id.
    const auto folder = klassenFolder(root, schuljahrID, klassenID);
    if (!folder)
        throw FolderPathError(QStringLiteral("Ungültige Kennung der Klasse: \"%1\"").arg(klassenID));
    return *folder;
}

} // namespace kobrix
