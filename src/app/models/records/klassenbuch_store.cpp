#include "models/records/klassenbuch_store.h"

#include "models/records/date_text.h"
#include "models/records/record_keys.h"

#include <QTime>

namespace kobrix {

namespace {

wisp::Key keyOf(const QString& text)
{
    return wisp::Key(text.toStdString());
}

bool belongsTo(const KlassenbuchEintrag& stored, const RecordDateTime& datum, qint64 sid, qint64 art)
{
    return stored.sid == sid && stored.art == art && stored.datum && dateTimeText(*stored.datum) == dateTimeText(datum);
}

// The next full hour of the same local day, or nothing after 23:00.
std::optional<RecordDateTime> nextHour(const RecordDateTime& datum)
{
    const QDateTime local = datum.toQDateTime().toLocalTime();
    const int hour = local.time().hour() + 1;
    if (hour > 23)
        return std::nullopt;
    // A time lost to a daylight-saving change lands on the next valid one.
    return RecordDateTime(QDateTime(local.date(), QTime(hour, 0), Qt::LocalTime));
}

} // namespace

std::shared_ptr<KlassenbuchEintrag> findKlassenbuchEintrag(const BoxAccess& box, const RecordDateTime& datum,
                                                           qint64 sid, qint64 art)
{
    auto stored = box.get(keyOf(klassenbuchKey(datum, sid, art))).recordAs<KlassenbuchEintrag>();
    if (stored && belongsTo(*stored, datum, sid, art))
        return stored;
    return nullptr;
}

std::shared_ptr<KlassenbuchEintrag> findKlassenbuchEintrag(const BoxAccess& box, const QDate& day, qint64 sid,
                                                           qint64 art)
{
    return findKlassenbuchEintrag(box, RecordDateTime::startOfDay(day), sid, art);
}

KlassenbuchWrite putKlassenbuchEintrag(BoxAccess& box, const std::shared_ptr<KlassenbuchEintrag>& entry,
                                       bool setEintragID)
{
    KlassenbuchWrite result;
    if (!entry || !entry->sid || !entry->art || !entry->datum) {
        result.fehler = QStringLiteral("Der Eintrag kann nicht gespeichert werden: Schüler, Datum oder Art fehlt.");
        return result;
    }
    const qint64 sid = *entry->sid;
    const qint64 art = *entry->art;
    RecordDateTime datum = *entry->datum;
    QString key;
    for (;;) {
        key = klassenbuchKey(datum, sid, art);
        const wisp::Value occupant = box.get(keyOf(key));
        if (occupant.isNull() || occupant.recordAs<KlassenbuchEintrag>() == entry)
            break;
        if (art == KlassenbuchEintrag::kErinnerung) {
            const auto next = nextHour(datum);
            if (!next) {
                result.fehler = QStringLiteral("Für diesen Tag können keine weiteren Erinnerungen gespeichert werden.");
                return result;
            }
            datum = *next;
            continue;
        }
        const auto stored = occupant.recordAs<KlassenbuchEintrag>();
        if (stored && belongsTo(*stored, datum, sid, art))
            break;
        result.fehler = QStringLiteral("Der Eintrag kann nicht gespeichert werden: Unter seinem Schlüssel steht "
                                       "bereits ein Eintrag eines anderen Schülers oder einer anderen Art.");
        return result;
    }
    entry->datum = datum;
    if (setEintragID)
        entry->eintragID = key;
    box.put(keyOf(key), wisp::Value(entry));
    result.ok = true;
    result.key = key;
    return result;
}

} // namespace kobrix
