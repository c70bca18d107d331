#include "models/folders/change_to_home.h"

#include "models/box_keys.h"
#include "models/folders/back_to_root.h"
#include "models/folders/box_open_error.h"
#include "models/folders/box_sets.h"
#include "models/folders/folder_move_hooks.h"
#include "models/folders/folder_paths.h"
#include "models/folders/pfade.h"
#include "models/records/plan_tile_data.h"
#include "wisp/wisp_impl.h"

#include <QDir>
#include <QFileInfo>

#include <string>
#include <vector>

namespace kobrix {

void changeToHome(QWidget* context, RestartableTimer& timer)
{
    auto& store = wisp::Wisp();
    store.openBox<PieceData>(boxnames::kPiecebox);
    auto klassenSettings = store.openBox(boxnames::kSettingsboxKlasse);
    for (const char* key : {"tempUB1", "tempUB2", "tempAb1", "tempAb2", "tempRef1", "tempRef2", "tempPrd1", "tempPrd2"})
        klassenSettings.put(key, false);

    auto pfad = store.openBox(boxnames::kPfadbox);
    const QString key = read(pfad, pfadkeys::kAktSchuljahr);
    // A restored or copied school year may carry another machine's root in
    // pfadbox: only the root of this installation is used.
    const QString folder = schuljahrPath(pfade::getRootPfad(), key);

    const QString root = pfade::getRootPfad();
    // The school year's boxes stayed open in the class and still hold what
    // they hold on disk: they are kept, so the way home reads none of them
    // again and syncs none of them now. The class's boxes (and pfadbox,
    // which the tiles open) are closed.
    std::vector<std::string> keep;
    const QString yearFolder = QDir::cleanPath(folder);
    for (const std::string& name : boxsets::kSchuljahrFromClass) {
        const auto box = store.getBoxWithoutCheckInternal(wisp::WispImpl::lowerCase(name));
        if (box && QDir::cleanPath(QFileInfo(QString::fromStdString(box->path())).absolutePath()) == yearFolder)
            keep.push_back(wisp::WispImpl::lowerCase(name));
    }
    boxsets::closeBoxesExcept(store, keep);
    store.init(folder.toStdString());
    try {
        boxsets::openLevelBoxes(store, boxsets::kSchuljahrFromClass);
    } catch (const BoxOpenError& failure) {
        // The class is closed already and its year cannot be opened: the
        // start screen, from which another year can be chosen.
        if (backToRoot(store, root, failure, schuljahrFailureText(key, failure.userText()))) {
            if (const auto& show = folderMoveHooks().showStartScreen)
                show(context, timer);
        }
        return;
    }

    if (const auto& show = folderMoveHooks().showHomeScreen)
        show(context, timer, false);
}

} // namespace kobrix
