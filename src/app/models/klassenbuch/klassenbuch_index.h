#pragma once

// The register entries of klassenbuchbox by pupil, for the counts, lists and
// reminders that every view of a pupil or a class asks for. One index for
// the box last asked about, built on the first question and then kept up to
// date write by write, so a class's seat tiles cost one pass over the box
// once instead of one per tile, and a new entry costs one pupil's list.

#include "models/records/klassenbuch_eintrag.h"
#include "wisp/box/box.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace kobrix::klassenbuch {

using IndexEintraege = std::vector<std::shared_ptr<KlassenbuchEintrag>>;

// The stored entries of pupil sid, in key order (which is date order); empty
// for a pupil without entries or a box that is not open. The reference holds
// until the box next changes.
const IndexEintraege& eintraegeVon(const wisp::Box<KlassenbuchEintrag>& box, qint64 sid);
// The keys of those entries, at the same positions.
const std::vector<wisp::Key>& schluesselVon(const wisp::Box<KlassenbuchEintrag>& box, qint64 sid);

// A number that changes whenever the stored entries of pupil sid may have
// changed (a write to the pupil's list, the index built anew, another box):
// equal numbers from the same box mean the list is as it was, so a view can
// keep what it worked out from it.
std::uint64_t standVon(const wisp::Box<KlassenbuchEintrag>& box, qint64 sid);

// The key under which `eintrag` (an entry as read from the box) is stored:
// its eintragID or the key of its fields where that holds this very entry,
// else found by a walk over the box; nothing when it is not stored.
std::optional<wisp::Key> schluesselVon(const wisp::Box<KlassenbuchEintrag>& box,
                                       const std::shared_ptr<KlassenbuchEintrag>& eintrag);

} // namespace kobrix::klassenbuch
