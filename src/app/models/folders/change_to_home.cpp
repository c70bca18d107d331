#include "models/folders/change_to_home.h"

#include "models/box_keys.h"
#include "models/folders/box_sets.h"
#include "models/folders/folder_move_hooks.h"
#include "models/folders/folder_paths.h"
#include "models/folders/pfade.h"
#include "models/records/seat_data.h"
#include "wisp/wisp_impl.h"

namespace kobrix {

void changeToHome(QWidget* context, RestartableTimer& timer)
{
    auto& store = wisp::Wisp();
    store.openBox<PieceData>("piecebox");
    auto klassenSettings = store.openBox("settingsboxKlasse");
    for (const char* key : {"tempUB1", "tempUB2", "tempAb1", "tempAb2", "tempRef1", "tempRef2", "tempPrd1", "tempPrd2"})
        klassenSettings.put(key, false);

    auto pfad = store.openBox(boxnames::kPfadbox);
    const QString key = read(pfad, pfadkeys::kAktSchuljahr);
    // A restored or copied school year may carry another machine's root in
    // pfadbox: only the root of this installation is used.
    const QString folder = schuljahrPath(pfade::getRootPfad(), key);

    store.close();
    store.init(folder.toStdString());
    boxsets::openLevelBoxes(store, boxsets::kSchuljahrFromClass);

    if (const auto& show = folderMoveHooks().showHomeScreen)
        show(context, timer, false);
}

} // namespace kobrix
