#pragma once

// The one lookup and the one write of class-register entries. The stored key
// (the text of datum, sid, kind, no separator) is kept, but it is ambiguous:
// pupil 14's homework and pupil 1's reminder share a key on the same day, and
// a counter reset's carry has the key that an entry of the same pupil and
// kind on that Sunday would have. So entries are told apart by their fields,
// and an ordinary entry always gets its plain key: a reminder or a carry in
// its way moves to a free hour of its own day.

#include "models/records/box_access.h"
#include "models/records/klassenbuch_eintrag.h"

#include <QDate>
#include <QString>

#include <memory>
#include <optional>

namespace kobrix {

// Reminders (art 44) and carries (anzahl < 0) may stand at any whole hour of
// their day; every other entry stands at the midnight of its day.
bool isMovableKlassenbuchEintrag(const KlassenbuchEintrag& entry);

// The entry of pupil sid and kind art stored for datum (or the day's
// midnight), or null when the key is free or holds another pupil's or kind's
// entry, or a carry.
std::shared_ptr<KlassenbuchEintrag> findKlassenbuchEintrag(const BoxAccess& box, const RecordDateTime& datum,
                                                           qint64 sid, qint64 art);
std::shared_ptr<KlassenbuchEintrag> findKlassenbuchEintrag(const BoxAccess& box, const QDate& day, qint64 sid,
                                                           qint64 art);

struct KlassenbuchWrite {
    bool ok = false;
    QString key;    // where the entry was stored
    QString fehler; // German message when it was not
};

// Stores entry under the key of its datum, sid and art and, unless
// setEintragID is false (carries), writes that key into eintragID.
// - An ordinary entry replaces the entry under its key when that is the same
//   object or the pupil's entry of that kind and day. A reminder or a carry
//   under the key first moves to the next free hour of its day (its fields
//   kept, datum and eintragID following).
// - A reminder or a carry whose key is taken moves to the next free hour
//   itself, and its datum follows.
// Refused with a message: an entry without sid, art or datum, a day without a
// free hour, and a key held by another pupil's or kind's ordinary entry.
// Store errors are passed on; the box is then as it was before the failing
// write.
KlassenbuchWrite putKlassenbuchEintrag(BoxAccess& box, const std::shared_ptr<KlassenbuchEintrag>& entry,
                                       bool setEintragID = true);

// The next whole hour of the local day of datum that exists (a daylight-saving
// change skips one), or nothing after 23:00.
std::optional<RecordDateTime> nextKlassenbuchHour(const RecordDateTime& datum);

} // namespace kobrix
