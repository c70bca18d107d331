#include "models/timetable/is_pause.h"

#include "models/box_keys.h"
#include "models/records/stundenplan_data.h"
#include "models/timetable/get_akt_class.h"
#include "platform/app_clock.h"

namespace kobrix {

namespace {

// The running bell row: its position (-1 when none runs), the slot key that
// actualClass gives for it, and whether it is a break.
struct RunningRow {
    int position = -1;
    int key = 0;
    bool isBreak = false;
};

RunningRow runningRow(wisp::WispImpl& store, const QDateTime& now)
{
    const auto box = store.box<StundentafelEintrag>(boxnames::kStundentafelbox);
    QList<StundentafelEintrag> rows;
    rows.reserve(static_cast<qsizetype>(box.length()));
    // A row without a value keeps its position (it never runs).
    for (const auto& row : box.values())
        rows.append(row ? *row : StundentafelEintrag());

    RunningRow running;
    running.key = actualClass(now, rows);
    running.position = running.key - now.toLocalTime().date().dayOfWeek() * 100;
    if (running.position >= 0) {
        const OptText& art = rows[running.position].art;
        running.isBreak = art && (*art == u"Pause" || *art == u"Mittagspause");
    }
    return running;
}

} // namespace

QString isPause(wisp::WispImpl& store)
{
    const RunningRow running = runningRow(store, appNow());
    if (running.position < 0 || !running.isBreak)
        return {};
    // Saturday and Sunday give keys of 600 and more, which hold no slot.
    const auto slot = store.box<StundenplanData>(boxnames::kStundenplanbox).get(running.key);
    if (!slot)
        return {};
    const QString label = slot->inhalt.value_or(QString());
    if (label.isEmpty())
        return QStringLiteral("Pause");
    return label + QStringLiteral(" \n") + slot->raum.value_or(QString());
}

bool isPauseNow(wisp::WispImpl& store)
{
    return runningRow(store, appNow()).isBreak;
}

} // namespace kobrix
