#pragma once

// The boxes of the three folder levels (root, school year, class) and the one
// place that knows which value type each box is opened with.

#include "models/box_keys.h"
#include "wisp/binary/key.h"

#include <optional>
#include <string>
#include <vector>

namespace wisp {
class WispImpl;
}

namespace kobrix::boxsets {

// Root folder: the school years, the last opened one, the bell schedule used
// before any school year exists.
inline const std::vector<std::string> kRoot{boxnames::kSchuljahrbox, boxnames::kPfadboxStart,
                                            boxnames::kStundentafelbox};

// School-year folder, in the order the move into a school year opens them
// (pfadbox first, then the bell schedule it may fill, then the rest).
inline const std::vector<std::string> kSchuljahr{
    boxnames::kPfadbox,        boxnames::kStundentafelbox, boxnames::kKlassenbox, boxnames::kPupilbox,
    boxnames::kKlassenbuchbox, boxnames::kStundenplanbox,  boxnames::kTerminbox,  boxnames::kVertretungsbox,
    boxnames::kSettingsbox,    boxnames::kStundenthemabox};

// The school-year boxes the return from a class opens, in this order;
// pfadbox is opened again by the class tiles.
inline const std::vector<std::string> kSchuljahrFromClass{
    boxnames::kPupilbox,       boxnames::kKlassenbox,     boxnames::kStundentafelbox,
    boxnames::kKlassenbuchbox, boxnames::kStundenplanbox, boxnames::kTerminbox,
    boxnames::kVertretungsbox, boxnames::kSettingsbox,    boxnames::kStundenthemabox};

// Class folder, in the order the move into a class opens them.
inline const std::vector<std::string> kKlasse{
    boxnames::kUnterrichtstage, boxnames::kTempbox,   boxnames::kPiecebox,         boxnames::kPiecebox2,
    boxnames::kPieceboxA,       boxnames::kPieceboxB, boxnames::kInfobox,          boxnames::kNotenbox,
    boxnames::kSchriftlichbox,  boxnames::kLnwbox,    boxnames::kSettingsboxKlasse};

// Opens box `name` in the store's current folder (or hands back the box open
// under that name) with the value type it always holds: its record type, or
// untyped for the settings and scratch boxes. Throws std::invalid_argument
// for a name that is no box of any level; a box that cannot be opened throws
// BoxOpenError (models/folders/box_open_error.h) naming its file, and a box
// open under that name with another value type the store's error.
void openLevelBox(wisp::WispImpl& store, const std::string& name);

// The key of the first value in the open box `name` that is not of the type
// the box holds (a text where a record belongs); nothing for an untyped box,
// a box that is not open, or one whose values all fit.
std::optional<wisp::Key> firstForeignValue(const wisp::WispImpl& store, const std::string& name);

// Opens every box of names, in order.
void openLevelBoxes(wisp::WispImpl& store, const std::vector<std::string>& names);

// Holds every box of names in `folder`, in order, with the value type it
// always holds (wisp::WispImpl::holdBox: read, but not locked and not
// written). A box that cannot be held throws the store's error.
void holdLevelBoxes(wisp::WispImpl& store, const std::vector<std::string>& names, const std::string& folder);

// Closes every open box whose lower-case name is not in `keep`; a failure is
// reported (reportUnhandledError) and the others are still closed.
void closeBoxesExcept(wisp::WispImpl& store, const std::vector<std::string>& keep);

} // namespace kobrix::boxsets
