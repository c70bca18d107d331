/*
 * Counts a pupil's visible entries by group and manages the reset of such a count. A reset is
 * itself a stored entry, the carry, whose negative anzahl holds the count at that time; the
 * entries stay, so the total is never lost. kompensieren writes the carry, ruecksetzungAufheben
 * deletes it, and the text functions show the count since the reset beside the total.
 */
#include "models/klassenbuch/klassenbuch_zaehlung.h"

#include "models/klassenbuch/klassenbuch_arten.h"
#include "models/records/store_box_access.h"

namespace kobrix::klassenbuch {

namespace {

bool imGruppeSichtbar(const KlassenbuchEintrag& eintrag, qint64 gruppe)
{
    return eintrag.art && inGruppe(*eintrag.art, gruppe) && !eintrag.ausgeblendet.value_or(false);
}

} // namespace

bool gezaehlt(const KlassenbuchEintrag& eintrag, qint64 gruppe)
{
    // A missing anzahl means 1, so ordinary entries count and only negative ones, the carries, do
    // not.
    return imGruppeSichtbar(eintrag, gruppe) && eintrag.anzahl.value_or(1) >= 0;
}

Zahl zaehle(const wisp::Box<KlassenbuchEintrag>& box, qint64 sid, qint64 gruppe)
{
    return zaehleGruppen(box, sid, {gruppe}).front();
}

std::vector<Zahl> zaehleGruppen(const wisp::Box<KlassenbuchEintrag>& box, qint64 sid,
                                const std::vector<qint64>& gruppen)
{
    std::vector<Zahl> zahlen(gruppen.size());
    std::vector<bool> carryGefunden(gruppen.size(), false);
    for (const auto& eintrag : eintraegeVon(box, sid)) {
        const qint64 anzahl = eintrag->anzahl.value_or(1);
        for (std::size_t i = 0; i < gruppen.size(); ++i) {
            if (!imGruppeSichtbar(*eintrag, gruppen[i]))
                continue;
            // An entry adds one whatever its anzahl; of several carries the first in key order is
            // used. Two plain entries, a carry of -2 and one more entry give n = 3 and carry = -2.
            if (anzahl >= 0) {
                ++zahlen[i].n;
            } else if (!carryGefunden[i]) {
                carryGefunden[i] = true;
                zahlen[i].carry = anzahl;
            }
        }
    }
    return zahlen;
}

std::shared_ptr<KlassenbuchEintrag> carryVon(const wisp::Box<KlassenbuchEintrag>& box, qint64 sid, qint64 gruppe)
{
    // Same test and order as in zaehleGruppen, so this is the entry whose anzahl is reported there
    // as the carry.
    for (const auto& eintrag : eintraegeVon(box, sid))
        if (imGruppeSichtbar(*eintrag, gruppe) && eintrag->anzahl.value_or(1) < 0)
            return eintrag;
    return nullptr;
}

QString panelText(const QString& label, const Zahl& zahl)
{
    if (zahl.carry == 0)
        return label + QStringLiteral(":  ") + QString::number(zahl.n);
    return label + QStringLiteral(":  ") + QString::number(zahl.seitReset()) + QStringLiteral("  \n(gesamt: ") +
           QString::number(zahl.n) + u')';
}

QString kachelText(const QString& label, const Zahl& zahl)
{
    // Without counted entries the tile stays blank, even if a carry exists.
    if (zahl.n == 0)
        return {};
    if (zahl.carry == 0)
        return QString::number(zahl.n) + QStringLiteral(" x ") + label;
    return QString::number(zahl.seitReset()) + QStringLiteral(" x ") + label + QStringLiteral(" (") +
           QString::number(zahl.n) + u')';
}

QDate resetSonntag(const QDate& day)
{
    // Qt numbers Monday 1 to Sunday 7, so Wednesday goes back 3 days, while Sunday gives 7 % 7 = 0
    // and stays.
    return day.addDays(-(day.dayOfWeek() % 7));
}

KlassenbuchWrite kompensieren(const wisp::Box<KlassenbuchEintrag>& box, qint64 sid, qint64 gruppe, const QDate& heute)
{
    const auto alt = carryVon(box, sid, gruppe);
    // Looked up before the deletion, since the key is needed again to put the old carry back.
    // Without an old carry it is empty.
    const std::optional<wisp::Key> altKey = schluesselVon(box, alt);
    if (altKey)
        box.deleteKey(*altKey);
    const Zahl zahl = zaehle(box, sid, gruppe);
    // Nothing to reset counts as success: no carry is written, and an old one stays deleted.
    if (zahl.n == 0)
        return {true, {}, {}};
    auto carry =
        std::make_shared<KlassenbuchEintrag>(sid, RecordDateTime::startOfDay(resetSonntag(heute)), gruppeVon(gruppe));
    // Five counted entries give -5. The carry is stored under the group's kind, so a call with 7
    // writes kind 6.
    carry->anzahl = -zahl.n;
    StoreBoxAccess access(box);
    try {
        return putKlassenbuchEintrag(access, carry, false);
    } catch (...) {
        // The earlier reset stands while the new one cannot be written.
        if (altKey) {
            try {
                box.put(*altKey, alt);
            } catch (...) {
            }
        }
        // The write error reaches the caller even if restoring the old carry failed too.
        throw;
    }
}

bool ruecksetzungAufheben(const wisp::Box<KlassenbuchEintrag>& box, qint64 sid, qint64 gruppe)
{
    // Without a carry there is no key, and the box stays unchanged.
    const std::optional<wisp::Key> key = schluesselVon(box, carryVon(box, sid, gruppe));
    if (!key)
        return false;
    box.deleteKey(*key);
    return true;
}

} // namespace kobrix::klassenbuch
