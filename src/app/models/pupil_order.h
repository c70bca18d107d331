#pragma once

// The order in which every view of a class lists its pupils: the pupil table,
// the checklist and the pupil form's "next" road.

#include "models/records/pupil.h"
#include "wisp/box/box.h"

#include <QString>

#include <memory>
#include <vector>

namespace kobrix {

// The pupils of `pupils` whose klasse is klassenID, deactivated ones only
// when mitDeaktivierten is true, sorted by surname with accented letters
// folded to their base letters and compared code unit by code unit (capitals
// before small letters). Pupils with equal folded surnames keep their key
// order.
std::vector<std::shared_ptr<Pupil>> pupilOrder(const wisp::Box<Pupil>& pupils, const QString& klassenID,
                                               bool mitDeaktivierten);

// The sids of `order`, in order.
std::vector<qint64> sidsOf(const std::vector<std::shared_ptr<Pupil>>& order);

} // namespace kobrix
