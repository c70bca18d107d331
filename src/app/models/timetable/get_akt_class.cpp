#include "models/timetable/get_akt_class.h"

#include "models/box_keys.h"
#include "models/timetable/time_text.h"
#include "platform/app_clock.h"
#include "wisp/wisp_impl.h"

#include <optional>

namespace kobrix {

namespace {

// Minutes since midnight of a stored time; nothing when it is missing.
std::optional<qint64> minutesOf(const OptText& text)
{
    return text ? minutesOfTime(*text) : std::nullopt;
}

// Whether row runs at the minute `nowMinutes` of the day.
bool runsAt(const StundentafelEintrag& row, int nowMinutes)
{
    const auto begin = minutesOf(row.begin);
    const auto end = minutesOf(row.end);
    return begin && end && nowMinutes >= *begin && nowMinutes <= *end;
}

// Whole minutes compare exactly where hour + minute / 60 would be a double.
int minutesOfDay(const QDateTime& local)
{
    return local.time().hour() * 60 + local.time().minute();
}

} // namespace

int actualClass(const QDateTime& now, const QList<StundentafelEintrag>& rows)
{
    const QDateTime local = now.toLocalTime();
    const int weekday = local.date().dayOfWeek();
    const int nowMinutes = minutesOfDay(local);
    int running = -1;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (runsAt(rows[i], nowMinutes))
            running = static_cast<int>(i);
    }
    return weekday * 100 + running;
}

int firstRunningRow(const QDateTime& now, const QList<StundentafelEintrag>& rows)
{
    const int nowMinutes = minutesOfDay(now.toLocalTime());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (runsAt(rows[i], nowMinutes))
            return static_cast<int>(i);
    }
    return -1;
}

int actualClass()
{
    const auto box = wisp::Wisp().box<StundentafelEintrag>(boxnames::kStundentafelbox);
    QList<StundentafelEintrag> rows;
    rows.reserve(static_cast<qsizetype>(box.length()));
    // A null row keeps its position and never runs.
    for (const auto& row : box.values())
        rows.append(row ? *row : StundentafelEintrag{});
    return actualClass(appNow(), rows);
}

} // namespace kobrix
