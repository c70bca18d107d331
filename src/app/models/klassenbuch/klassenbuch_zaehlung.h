#pragma once

// Counting a pupil's register entries of one kind group, and the reset that
// restarts the count without losing entries: a carry entry holding minus the
// count at the reset, dated the Sunday on or before the day of the reset.
//
// Counted: the pupil's entries of the group with ausgeblendet false and
// anzahl 0 or more, each once. The carry: the anzahl of the first such entry
// (key order) with anzahl below 0; 0 without one.

#include "models/klassenbuch/klassenbuch_index.h"
#include "models/records/klassenbuch_store.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace kobrix::klassenbuch {

struct Zahl {
    qint64 n = 0;     // every counted entry
    qint64 carry = 0; // 0 or the negative count of the last reset
    // The entries since the reset. An entry counted at the reset and deleted
    // since would take n + carry below 0; that shows as 0.
    qint64 seitReset() const { return std::max<qint64>(0, n + carry); }

    friend bool operator==(const Zahl&, const Zahl&) = default;
};

// Whether `eintrag` is counted in `gruppe` (see above).
bool gezaehlt(const KlassenbuchEintrag& eintrag, qint64 gruppe);

Zahl zaehle(const wisp::Box<KlassenbuchEintrag>& box, qint64 sid, qint64 gruppe);
// The counts of several groups in one pass over the pupil's entries, at the
// positions of `gruppen`.
std::vector<Zahl> zaehleGruppen(const wisp::Box<KlassenbuchEintrag>& box, qint64 sid,
                                const std::vector<qint64>& gruppen);

// The pupil's carry of the group.
std::shared_ptr<KlassenbuchEintrag> carryVon(const wisp::Box<KlassenbuchEintrag>& box, qint64 sid, qint64 gruppe);

// "Fehltage:  3" without a carry, "Fehltage:  1  \n(gesamt: 3)" with one.
QString panelText(const QString& label, const Zahl& zahl);
// The seat tile's counter: "" for none, "3 x abwesend", "1 x abwesend (3)".
QString kachelText(const QString& label, const Zahl& zahl);

// The Sunday on or before `day`, by calendar days.
QDate resetSonntag(const QDate& day);

// The reset of the pupil's group on `heute`: the earlier carry goes, and with
// counted entries a new carry of minus their number is written for the
// Sunday (its key, if an entry of that day holds it, at the next free hour).
// A store error is passed on.
KlassenbuchWrite kompensieren(const wisp::Box<KlassenbuchEintrag>& box, qint64 sid, qint64 gruppe, const QDate& heute);
// Deletes the pupil's carry of the group; false when there was none.
bool ruecksetzungAufheben(const wisp::Box<KlassenbuchEintrag>& box, qint64 sid, qint64 gruppe);

} // namespace kobrix::klassenbuch
