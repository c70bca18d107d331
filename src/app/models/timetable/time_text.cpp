#include "models/timetable/time_text.h"

#include <QStringList>

namespace kobrix {

std::optional<qint64> minutesOfTime(const QString& text)
{
    const QStringList parts = text.split(u':');
    if (parts.size() != 2)
        return std::nullopt;
    bool hourOk = false;
    bool minuteOk = false;
    const qint64 hour = parts[0].toInt(&hourOk);
    const qint64 minute = parts[1].toInt(&minuteOk);
    if (!hourOk || !minuteOk)
        return std::nullopt;
    // In 64 bits: an hour of up to 2^31 stays exact.
    return hour * 60 + minute;
}

} // namespace kobrix
