/*
 * Looks up a plan by its number and finds its name in the settings or the table. An unknown number
 * falls back to the main plan when a plan has to be shown, but yields no name when a text is asked
 * for.
 */
#include "models/sitzplan/plan_rooms.h"

#include "models/box_values.h"
#include "models/sitzplan/sitzplan_keys.h"

namespace kobrix::sitzplan {

namespace {

const PlanRoom* roomOf(qint64 n)
{
    for (const PlanRoom* room : kPlanRooms)
        if (room->nummer == n)
            return room;
    return nullptr;
}

} // namespace

const PlanRoom& planRoom(qint64 raumSitzplan)
{
    const PlanRoom* room = roomOf(raumSitzplan);
    return room ? *room : kHauptplan;
}

const PlanRoom& shownPlanRoom(const wisp::Box<wisp::Value>& settings)
{
    return planRoom(read(settings, sitzplankeys::kRaumSitzplan));
}

std::optional<QString> storedRaumName(const wisp::Box<wisp::Value>& settings, qint64 n)
{
    const PlanRoom* room = roomOf(n);
    if (!room)
        return std::nullopt;
    const wisp::Value value = settings.get(room->nameKey());
    // A stored value that is not text counts as no name, so the callers use their default.
    if (!value.isString())
        return std::nullopt;
    return textOf(value);
}

QString getRaumText(const wisp::Box<wisp::Value>& settings, qint64 n)
{
    const PlanRoom* room = roomOf(n);
    if (!room)
        return {};
    // Plan 1 without a stored name gives "" here, but "Hauptsitzplan" in kachelText.
    return storedRaumName(settings, n).value_or(QString::fromUtf8(room->boardName));
}

QString kachelText(const wisp::Box<wisp::Value>& settings, qint64 n)
{
    const PlanRoom* room = roomOf(n);
    if (!room)
        return {};
    return storedRaumName(settings, n).value_or(QString::fromUtf8(room->kachelName));
}

} // namespace kobrix::sitzplan
