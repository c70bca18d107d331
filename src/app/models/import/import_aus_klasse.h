#pragma once

// Copying the pupils of another class of the school year into the open
// class.

#include "models/records/pupil.h"
#include "wisp/box/box.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace kobrix {

// Surname and first name of each pupil of class klassenID (deactivated ones
// included), sorted by surname alone, comparing code unit by code unit
// (capitals before small letters, umlauts after z).
std::vector<std::pair<QString, QString>> erzeugePupilSorted(const wisp::Box<Pupil>& pupils, const QString& klassenID);

// Copies every pupil of class `quelle`, in key order, into class `ziel`:
// each copy gets the next key above the largest one and the source's sid as
// kopplungsID; name, birth date, sex, mail, special needs, remark, time
// allowance and active state come along, everything else starts afresh.
// Returns the number of copies. When a write fails, the copies of this call
// are taken out again and the store's error is passed on.
int schuelerUebernehmen(const wisp::Box<Pupil>& pupils, const QString& quelle, const QString& ziel);

} // namespace kobrix
