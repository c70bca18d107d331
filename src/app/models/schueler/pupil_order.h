#pragma once

// The order in which every view of a class lists its pupils: the pupil table,
// the checklist, the pupil form's "next" road, the grade overview and the
// grade dialogs that take a row index from it.

#include "models/records/pupil.h"
#include "wisp/box/box.h"

#include <QString>

#include <memory>
#include <vector>

namespace kobrix {

// The pupils of `pupils` whose klasse is klassenID, deactivated ones only
// when mitDeaktivierten is true, sorted by surname with accented letters
// folded to their base letters and compared code unit by code unit (capitals
// before small letters). Equal folded surnames go by the folded first name
// the same way, then by sid.
std::vector<std::shared_ptr<Pupil>> pupilOrder(const wisp::Box<Pupil>& pupils, const QString& klassenID,
                                               bool mitDeaktivierten);

// The sids of `order`, in order.
std::vector<qint64> sidsOf(const std::vector<std::shared_ptr<Pupil>>& order);

} // namespace kobrix
