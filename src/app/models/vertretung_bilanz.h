#pragma once

// The overtime balance of the substitution page: how many months it shows,
// each month's net balance, the hours that can be claimed after the monthly
// threshold and after offsetting cancelled lessons of the following months,
// and which entries its list shows.

#include "models/records/vertretung_data.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QTimeZone>

#include <memory>
#include <vector>

namespace kobrix {

// The number of calendar months from the settlement's month to the month of
// `jetzt`, both included; 12 when the settlement lies in a later year, and
// 0 or less for a later month of the same year.
int countMonth(const QDate& jetzt, const QDate& abrechnung);

// The day of `zeit` in `zone` (the system's zone: local time), without the
// costly conversion to local time that QDateTime makes anew for each value.
QDate lokalerTag(const RecordDateTime& zeit, const QTimeZone& zone);

struct Bilanz {
    // "Februar '26", newest month first.
    QStringList labels;
    // The months' net balances, newest first.
    std::vector<qint64> bilanz;
};

// The labels and net balances of the n months up to the month of `jetzt`:
// the sum of `wert` over the entries dated in each month (local time).
Bilanz calcBilanzList(const std::vector<std::shared_ptr<VertretungData>>& eintraege, const QDate& jetzt, int n);

// Marker in the claimable list for a month that cannot be claimed yet.
inline constexpr qint64 kNochNichtAbrechenbar = -1;

// The claimable hours, oldest month first, from the balances newest first:
// a month's (possibly offset) balance counts when it is at least
// `freibetrag`, and is reduced by the negative balances of the next
// `freizeitausgleich` − 1 months, which it fills up in turn; the newest
// `freizeitausgleich` months get kNochNichtAbrechenbar. The result has
// max(n, freizeitausgleich) entries.
std::vector<qint64> calcVerguetung(const std::vector<qint64>& bilanzNeuesteZuerst, int freibetrag,
                                   int freizeitausgleich);

// The moment after which the list shows entries: the settlement's time of day
// on the last day of the month before the settlement month (calendar days).
QDateTime listenStart(const QDateTime& abrechnung);

// The entries dated after listenStart(abrechnung), newest first.
std::vector<std::shared_ptr<VertretungData>>
listOfVertretung(const std::vector<std::shared_ptr<VertretungData>>& eintraege, const QDateTime& abrechnung);

} // namespace kobrix
