#include "models/folders/create_schuljahr.h"

#include "models/box_keys.h"
#include "models/folders/box_sets.h"
#include "models/folders/folder_names.h"
#include "models/folders/folder_paths.h"
#include "models/folders/pfade.h"
#include "models/folders/trash_password.h"
#include "platform/app_logger.h"
#include "platform/private_files.h"
#include "wisp/wisp_impl.h"

#include <QDir>
#include <QFileInfo>

namespace kobrix {

QString trashFolderFor(const QString& root, const QString& schuljahrID)
{
    const QString base = root + QStringLiteral("/Papierkorb/xxx") + schuljahrID;
    if (!QFileInfo::exists(base))
        return base;
    int n = 1;
    while (QFileInfo::exists(base + u'_' + QString::number(n)))
        ++n;
    return base + u'_' + QString::number(n);
}

void deleteSchuljahr(const QString& schuljahrID, const CopyFailureHandler& onFileFailed)
{
    auto& store = wisp::Wisp();
    auto pfadStart = store.openBox(boxnames::kPfadboxStart);
    const QString root = pfade::getRootPfad();

    // The school year is gone from schuljahrbox: the next start must not
    // try to open it as the one last used.
    const auto forgetAsLastUsed = [&] {
        if (pfadStart.get(pfadkeys::kAktSchuljahr.name).isString() &&
            read(pfadStart, pfadkeys::kAktSchuljahr) == schuljahrID)
            pfadStart.deleteKey(pfadkeys::kAktSchuljahr.name);
    };

    const auto folder = schuljahrFolder(root, schuljahrID);
    if (!folder || !QFileInfo(*folder).isDir()) {
        forgetAsLastUsed();
        return;
    }

    const QString trash = trashFolderFor(root, schuljahrID);
    if (!makePrivatePath(trash))
        throw FolderPathError(QStringLiteral("Der Papierkorb-Ordner konnte nicht angelegt werden: ") + trash);
    // Half a trash copy is no way back and only takes the space that was
    // missing: it goes, and with it nothing but what this call wrote.
    const auto dropTrash = [&trash] {
        if (!QDir(trash).removeRecursively())
            appLogger().warning(QStringLiteral("The incomplete trash copy could not be removed: ") + trash);
    };
    QString failure;
    try {
        failure = copyDirectory(*folder, trash, trashPassword(), 1, onFileFailed);
    } catch (...) {
        dropTrash();
        throw;
    }
    if (!failure.isEmpty()) {
        dropTrash();
        throw TrashCopyIncomplete(failure);
    }
    forgetAsLastUsed();

    store.close();
    if (!QDir(*folder).removeRecursively())
        throw FolderPathError(QStringLiteral("Der Ordner des Schuljahres konnte nicht gelöscht werden: ") + *folder);

    store.init(root.toStdString());
    boxsets::openLevelBoxes(store, {boxnames::kStundentafelbox, boxnames::kPfadboxStart, boxnames::kSchuljahrbox});
}

} // namespace kobrix
