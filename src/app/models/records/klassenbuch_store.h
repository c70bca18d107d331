#pragma once

// The one lookup and the one write of class-register entries. The stored key
// (day text, sid, kind, no separator) is kept, but since it is ambiguous
// (pupil 14 kind 4 and pupil 1 kind 44 share a key on the same day) both
// check that the entry under the key really is the pupil's entry of that kind
// at that time.

#include "models/records/box_access.h"
#include "models/records/klassenbuch_eintrag.h"

#include <QDate>
#include <QString>

#include <memory>

namespace kobrix {

// The entry of pupil sid and kind art stored for datum (or the day's
// midnight), or null when the key is free or holds another pupil's or kind's
// entry.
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
// setEintragID is false (carry entries of a counter reset), writes that key
// into eintragID. The key may hold the entry itself (the same object, as read
// from the box) or, for the simple kinds, a consequence or a measure, the
// pupil's entry of that kind and time, which is replaced. A new own reminder
// (art 44) whose key is taken moves to 01:00, 02:00 ... of its day and takes
// the first free key, and its datum follows. Any other occupied key (another
// pupil's or kind's entry) refuses the write with a message; so does an entry
// without sid, art or datum.
KlassenbuchWrite putKlassenbuchEintrag(BoxAccess& box, const std::shared_ptr<KlassenbuchEintrag>& entry,
                                       bool setEintragID = true);

} // namespace kobrix
