/*
 * Finds and stores class-register entries under keys that different entries can share. A lookup
 * therefore checks the fields of what it finds, and putKlassenbuchEintrag first settles who keeps
 * the key: the new entry moves, the occupant moves, the occupant is replaced, or the write is
 * refused. Moves go through freeHourAfter, which walks the hours given by nextKlassenbuchHour.
 * Entries are shared objects changed in place, so each write saves the old fields and puts them
 * back if the box throws.
 */
#include "models/records/klassenbuch_store.h"

#include "models/records/date_text.h"
#include "models/records/record_keys.h"

#include <QTime>

#include <tuple>

namespace kobrix {

namespace {

wisp::Key keyOf(const QString& text)
{
    return wisp::Key(text.toStdString());
}

bool belongsTo(const KlassenbuchEintrag& stored, const RecordDateTime& datum, qint64 sid, qint64 art)
{
    // Dates are compared in their text form, the same form the key is built from.
    return stored.sid == sid && stored.art == art && stored.datum && dateTimeText(*stored.datum) == dateTimeText(datum);
}

const QString kVoll = QStringLiteral("Für diesen Tag ist keine Stunde mehr frei: der Eintrag kann nicht gespeichert "
                                     "werden.");

// The first free key from the hour after datum on, for an entry of sid and
// art; the datum that goes with it. Nothing when the day is used up.
std::optional<std::pair<RecordDateTime, QString>> freeHourAfter(const BoxAccess& box, RecordDateTime datum, qint64 sid,
                                                                qint64 art)
{
    // The hour of datum itself is not tried. From midnight with 01:00 taken, the result is 02:00
    // and its key. The loop ends because the hour rises each round and nothing follows 23:00.
    for (;;) {
        const auto next = nextKlassenbuchHour(datum);
        if (!next)
            return std::nullopt;
        datum = *next;
        const QString key = klassenbuchKey(datum, sid, art);
        if (box.get(keyOf(key)).isNull())
            return std::make_pair(datum, key);
    }
}

} // namespace

bool isMovableKlassenbuchEintrag(const KlassenbuchEintrag& entry)
{
    // A missing anzahl counts as 1, so such an entry is not taken for a carry.
    return entry.art == KlassenbuchEintrag::kErinnerung || entry.anzahl.value_or(1) < 0;
}

std::optional<RecordDateTime> nextKlassenbuchHour(const RecordDateTime& datum)
{
    // Hours are counted in local time, so a UTC value is moved within its local day. 14:30 leads
    // to 15:00.
    const QDateTime local = datum.toQDateTime().toLocalTime();
    for (int hour = local.time().hour() + 1; hour <= 23; ++hour) {
        const QDateTime candidate(local.date(), QTime(hour, 0), Qt::LocalTime);
        // An hour skipped by the clock change comes back either invalid or shifted to another
        // hour; the two tests catch both.
        if (candidate.isValid() && candidate.time().hour() == hour)
            return RecordDateTime(candidate);
    }
    return std::nullopt;
}

std::shared_ptr<KlassenbuchEintrag> findKlassenbuchEintrag(const BoxAccess& box, const RecordDateTime& datum,
                                                           qint64 sid, qint64 art)
{
    auto stored = box.get(keyOf(klassenbuchKey(datum, sid, art))).recordAs<KlassenbuchEintrag>();
    // A carry can match in pupil, kind and date and still must not pass for an ordinary entry.
    if (stored && belongsTo(*stored, datum, sid, art) && stored->anzahl.value_or(1) >= 0)
        return stored;
    return nullptr;
}

std::shared_ptr<KlassenbuchEintrag> findKlassenbuchEintrag(const BoxAccess& box, const QDate& day, qint64 sid,
                                                           qint64 art)
{
    // Looks at midnight only: a reminder that was moved to a later hour of the day is not found
    // this way.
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
    QString key = klassenbuchKey(datum, sid, art);
    const wisp::Value occupantValue = box.get(keyOf(key));
    const auto occupant = occupantValue.recordAs<KlassenbuchEintrag>();
    std::optional<std::pair<KlassenbuchEintrag, QString>> moved; // the occupant as it was, where it went
    // Pointers are compared, so saving the very object that already stands under the key skips the
    // conflict handling and just writes it again.
    if (!occupantValue.isNull() && occupant != entry) {
        if (isMovableKlassenbuchEintrag(*entry)) {
            const auto free = freeHourAfter(box, datum, sid, art);
            if (!free) {
                result.fehler = art == KlassenbuchEintrag::kErinnerung
                                    ? QStringLiteral("Für diesen Tag können keine weiteren Erinnerungen "
                                                     "gespeichert werden.")
                                    : kVoll;
                return result;
            }
            // Only the local copies change here; the entry itself takes the new datum shortly
            // before its own write.
            std::tie(datum, key) = *free;
        } else if (occupant && isMovableKlassenbuchEintrag(*occupant) && occupant->sid && occupant->art &&
                   occupant->datum) {
            // The reminder or carry gives way: it moves to a free hour of its day.
            const auto free = freeHourAfter(box, *occupant->datum, *occupant->sid, *occupant->art);
            if (!free) {
                result.fehler = kVoll;
                return result;
            }
            const auto& [movedDatum, movedKey] = *free;
            // Say a reminder of sid 1 (art 44) stands at midnight and homework of sid 14 (art 4)
            // arrives for the same day: the reminder goes to 01:00, if free, and the homework
            // takes the midnight key. The copy allows the reminder to be restored.
            const KlassenbuchEintrag before = *occupant;
            occupant->datum = movedDatum;
            // An occupant stored without an eintragID, as carries are, stays without one.
            if (occupant->eintragID)
                occupant->eintragID = movedKey;
            try {
                box.put(keyOf(movedKey), wisp::Value(occupant));
            } catch (...) {
                *occupant = before;
                throw;
            }
            moved.emplace(before, movedKey);
        } else if (!occupant || !belongsTo(*occupant, datum, sid, art)) {
            // Also reached when the value under the key is not a class-register entry at all. An
            // occupant with the same pupil, kind and date passes this test and is overwritten
            // below.
            result.fehler = QStringLiteral("Der Eintrag kann nicht gespeichert werden: Unter seinem Schlüssel steht "
                                           "bereits ein Eintrag eines anderen Schülers oder einer anderen Art.");
            return result;
        }
    }
    const RecordDateTime datumBefore = *entry->datum;
    const OptText idBefore = entry->eintragID;
    entry->datum = datum;
    if (setEintragID)
        entry->eintragID = key;
    try {
        // For a moved occupant this write also clears its old place. It was stored under the new
        // key first, so it is in the box throughout.
        box.put(keyOf(key), wisp::Value(entry));
    } catch (...) {
        entry->datum = datumBefore;
        entry->eintragID = idBefore;
        if (moved) {
            // The occupant still stands under the key: take back its move.
            *occupant = moved->first;
            try {
                box.remove(keyOf(moved->second));
            } catch (...) {
                // The first error is the one to report.
            }
        }
        throw;
    }
    result.ok = true;
    result.key = key;
    return result;
}

} // namespace kobrix
