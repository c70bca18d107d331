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
    return imGruppeSichtbar(eintrag, gruppe) && eintrag.anzahl.value_or(1) >= 0;
}

Zahl zaehle(const wisp::Box<KlassenbuchEintrag>& box, qint64 sid, qint64 gruppe)
{
    Zahl zahl;
    bool carryGefunden = false;
    for (const auto& [key, eintrag] : eintraegeVon(box, sid)) {
        if (!imGruppeSichtbar(*eintrag, gruppe))
            continue;
        const qint64 anzahl = eintrag->anzahl.value_or(1);
        if (anzahl >= 0) {
            ++zahl.n;
        } else if (!carryGefunden) {
            carryGefunden = true;
            zahl.carry = anzahl;
        }
    }
    return zahl;
}

std::optional<IndexEintrag> carryVon(const wisp::Box<KlassenbuchEintrag>& box, qint64 sid, qint64 gruppe)
{
    for (const auto& indexEintrag : eintraegeVon(box, sid))
        if (imGruppeSichtbar(*indexEintrag.eintrag, gruppe) && indexEintrag.eintrag->anzahl.value_or(1) < 0)
            return indexEintrag;
    return std::nullopt;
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
    if (zahl.n == 0)
        return {};
    if (zahl.carry == 0)
        return QString::number(zahl.n) + QStringLiteral(" x ") + label;
    return QString::number(zahl.seitReset()) + QStringLiteral(" x ") + label + QStringLiteral(" (") +
           QString::number(zahl.n) + u')';
}

QDate resetSonntag(const QDate& day)
{
    return day.addDays(-(day.dayOfWeek() % 7));
}

KlassenbuchWrite kompensieren(const wisp::Box<KlassenbuchEintrag>& box, qint64 sid, qint64 gruppe, const QDate& heute)
{
    const auto alt = carryVon(box, sid, gruppe);
    if (alt)
        box.deleteKey(alt->key);
    const Zahl zahl = zaehle(box, sid, gruppe);
    if (zahl.n == 0)
        return {true, {}, {}};
    auto carry =
        std::make_shared<KlassenbuchEintrag>(sid, RecordDateTime::startOfDay(resetSonntag(heute)), gruppeVon(gruppe));
    carry->anzahl = -zahl.n;
    StoreBoxAccess access(box);
    try {
        return putKlassenbuchEintrag(access, carry, false);
    } catch (...) {
        // The earlier reset stands while the new one cannot be written.
        if (alt) {
            try {
                box.put(alt->key, alt->eintrag);
            } catch (...) {
            }
        }
        throw;
    }
}

bool ruecksetzungAufheben(const wisp::Box<KlassenbuchEintrag>& box, qint64 sid, qint64 gruppe)
{
    const auto carry = carryVon(box, sid, gruppe);
    if (!carry)
        return false;
    box.deleteKey(carry->key);
    return true;
}

} // namespace kobrix::klassenbuch
