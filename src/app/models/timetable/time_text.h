#pragma once

// The stored times of the bell schedule: texts of an hour, ":" and a minute.

#include <QString>
#include <QtGlobal>

#include <optional>

namespace kobrix {

// Minutes since midnight of a time "H:M": the text split at ":" into exactly
// two integers (blanks around a number and a sign allowed, as QString::toInt
// reads them), hour x 60 + minute; nothing for any other text. Neither part is
// bounded, as the readers of the schedule take them: an end past midnight
// "24:05" is 1445 and "12:60" is 780.
std::optional<qint64> minutesOfTime(const QString& text);

} // namespace kobrix
