/*
 * Answers with a code word whether a grade entry for sid fits the day of t; the first check that
 * matches decides. A grade already there that day comes before an absence that day, then an
 * absence on the previous teaching day. The weekday itself is looked at last.
 */
#include "models/grades/check_note_moegl.h"

#include "models/box_keys.h"
#include "models/records/klassenbuch_store.h"
#include "models/records/noten_eintrag.h"
#include "models/records/store_box_access.h"
#include "models/timetable/get_next_day.h"
#include "wisp/wisp_impl.h"

namespace kobrix {

QString checkNote(const RecordDateTime& t, qint64 sid)
{
    auto& store = wisp::Wisp();
    const QDate day = t.date();
    // Only the calendar date is compared, so entries at different times of one day still match.
    for (const auto& e : store.box<NotenEintrag>(boxnames::kNotenbox).values())
        if (e && e->sid == sid && e->art == 1 && e->geloescht == OptBool(false) && e->datum && e->datum->date() == day)
            return QStringLiteral("datum");
    const StoreBoxAccess register_(store.box<KlassenbuchEintrag>(boxnames::kKlassenbuchbox));
    if (findKlassenbuchEintrag(register_, day, sid, KlassenbuchEintrag::kAbwesend))
        return QStringLiteral("krank");
    // The previous teaching day in calendar days, so that a change of
    // summer time between the two days does not miss it.
    const Unterrichtstage tage = readUnterrichtstage(store);
    const QDate vorher = day.addDays(-getLastUnterrichtDay(day, tage));
    if (findKlassenbuchEintrag(register_, vorher, sid, KlassenbuchEintrag::kAbwesend))
        return QStringLiteral("vorstunde");
    // dayOfWeek counts Monday as 1, so a Wednesday, 3, reads tage[2].
    return tage[std::size_t(day.dayOfWeek() - 1)] ? QStringLiteral("ok") : QStringLiteral("keinUnterrichtstag");
}

} // namespace kobrix
