#pragma once

// Where a folder move goes when the folder it moves into cannot be opened.

#include <QString>

namespace wisp {
class WispImpl;
}

namespace kobrix {

class BoxOpenError;

// Logs `failure`, closes every box (the ones the move opened), points the
// store at the root folder, opens the root boxes and queues `message` as a
// notice about the data. When a root box cannot be opened either, that is
// logged and shown through folderMoveHooks().showDataFailure; returns false
// then.
bool backToRoot(wisp::WispImpl& store, const QString& root, const BoxOpenError& failure, const QString& message);

} // namespace kobrix
