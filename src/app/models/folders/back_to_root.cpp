/*
 * Brings the store back to the root folder after a move into another folder has failed. The steps
 * depend on their order: the boxes are closed before init() changes the folder, and the root boxes
 * are opened after it. The caller's message is queued only once the root is open.
 */
#include "models/folders/back_to_root.h"

#include "models/data_notices.h"
#include "models/error_hooks.h"
#include "models/folders/box_open_error.h"
#include "models/folders/box_sets.h"
#include "models/folders/folder_move_hooks.h"
#include "wisp/wisp_impl.h"

namespace kobrix {

bool backToRoot(wisp::WispImpl& store, const QString& root, const BoxOpenError& failure, const QString& message)
{
    logBoxOpenError(failure);
    try {
        // A failure to close is logged and doesn't stop the way back.
        store.close();
    } catch (...) {
        reportUnhandledError(std::current_exception());
    }
    store.init(root.toStdString());
    try {
        boxsets::openLevelBoxes(store, boxsets::kRoot);
    } catch (const BoxOpenError& rootFailure) {
        logBoxOpenError(rootFailure);
        // Some root boxes may already be open when a later one fails, so the store is closed again
        // before the failure is shown.
        try {
            store.close();
        } catch (...) {
            reportUnhandledError(std::current_exception());
        }
        if (const auto& show = folderMoveHooks().showDataFailure)
            show(rootFailure.userText());
        return false;
    }
    addDataNotice(message);
    return true;
}

} // namespace kobrix
