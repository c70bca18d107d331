#pragma once

// The key of a new school year, which also names its folder.

#include <QString>
#include <QStringList>

namespace kobrix {

// For a school year whose first half-year begins in `year`: the base
// "SJ" + a + "_" + (a + 1) with a = year modulo 1000; the base itself while
// no key in `existingKeys` contains it, else the base + "_" + (n + 1) with n
// the number of keys that contain it. When that key is taken (an earlier
// year of the same base was deleted), the suffix goes up until the key is
// free, so a new school year never shares a record or a folder.
QString newSchuljahrID(const QStringList& existingKeys, int year);

} // namespace kobrix
