#include "models/sitzplan/seat_facts.h"

#include "models/records/klassenbuch_store.h"
#include "models/records/store_box_access.h"
#include "models/sitzplan/sitzplan_keys.h"

#include <algorithm>
#include <unordered_set>

namespace kobrix::sitzplan {

namespace {

const SeatFact& emptyFact()
{
    static const SeatFact fact;
    return fact;
}

bool after(const OptDateTime& datum, const std::optional<RecordDateTime>& since)
{
    if (!since)
        return true;
    return datum && datum->micros() > since->micros();
}

// A reminder of the list the register shows for a pupil: an open entry of
// the kinds the switches take, never a reset's carry.
bool istErinnerung(const KlassenbuchEintrag& e, const SeatFactsInput& input)
{
    if (e.erledigt.value_or(false) || e.anzahl.value_or(1) < 0)
        return false;
    switch (e.art.value_or(0)) {
    case KlassenbuchEintrag::kErinnerung:
        return true;
    case KlassenbuchEintrag::kHausaufgabe:
        return input.erinnerungHA;
    case KlassenbuchEintrag::kKonsequenz:
        return input.erinnerungKon;
    case KlassenbuchEintrag::kMassnahme:
        return input.erinnerungMass;
    default:
        return false;
    }
}

bool istOffen(const KlassenbuchEintrag& e)
{
    if (e.erledigt.value_or(false) || e.anzahl.value_or(1) < 0)
        return false;
    const qint64 art = e.art.value_or(0);
    return art == KlassenbuchEintrag::kHausaufgabe || art == KlassenbuchEintrag::kKonsequenz ||
           art == KlassenbuchEintrag::kMassnahme || art == KlassenbuchEintrag::kErinnerung;
}

} // namespace

int zaehlIndex(qint64 art)
{
    const auto it = std::find(kZaehlArten.begin(), kZaehlArten.end(), art);
    return it == kZaehlArten.end() ? -1 : int(it - kZaehlArten.begin());
}

const Zaehlstand& SeatFact::zaehlstand(qint64 art) const
{
    static const Zaehlstand none;
    const int i = zaehlIndex(art);
    return i < 0 ? none : zaehlung[std::size_t(i)];
}

SeatFactsInput seatFactsInput(const wisp::Box<wisp::Value>& settings, std::optional<RecordDateTime> countSince)
{
    SeatFactsInput input;
    input.datum = read(settings, sitzplankeys::kDatum);
    input.countSince = countSince;
    input.erinnerungHA = read(settings, sitzplankeys::kErinnerungHA);
    input.erinnerungKon = read(settings, sitzplankeys::kErinnerungKon);
    input.erinnerungMass = read(settings, sitzplankeys::kErinnerungMass);
    return input;
}

SeatFacts::SeatFacts(const wisp::Box<KlassenbuchEintrag>& register_, const wisp::Box<NotenEintrag>& noten,
                     const std::vector<qint64>& sids, const SeatFactsInput& input)
{
    for (qint64 sid : sids)
        m_facts.try_emplace(sid);
    if (m_facts.empty())
        return;

    // Per kind only the first carry in key order counts.
    std::unordered_set<qint64> carrySeen;
    for (const auto& e : register_.values()) {
        if (!e || !e->sid)
            continue;
        const auto it = m_facts.find(*e->sid);
        if (it == m_facts.end())
            continue;
        SeatFact& fact = it->second;
        const qint64 art = e->art.value_or(0);
        const qint64 anzahl = e->anzahl.value_or(1);
        const int index = zaehlIndex(art);
        if (index >= 0 && !e->ausgeblendet.value_or(false)) {
            Zaehlstand& stand = fact.zaehlung[std::size_t(index)];
            if (anzahl >= 0)
                ++stand.n;
            else if (carrySeen.insert(*e->sid * 100 + art).second)
                stand.carry = anzahl;
        }
        if (art == KlassenbuchEintrag::kKonsequenz && after(e->datum, input.countSince))
            ++fact.konsequenzenSeit;
        if (art == KlassenbuchEintrag::kMassnahme && after(e->datum, input.countSince))
            ++fact.massnahmenSeit;
        fact.offenerEintrag = fact.offenerEintrag || istOffen(*e);
        fact.hatErinnerung = fact.hatErinnerung || istErinnerung(*e, input);
    }

    for (const auto& note : noten.values()) {
        if (!note || note->geloescht.value_or(false))
            continue;
        const auto it = m_facts.find(note->sid);
        if (it == m_facts.end())
            continue;
        SeatFact& fact = it->second;
        if (note->art == 1 && after(note->datum, input.countSince))
            ++fact.notenSeit;
        if (input.datum && note->datum && note->datum->micros() == input.datum->micros()) {
            if (note->art == 1)
                fact.noteHeute = true;
            else if (note->art == 2)
                fact.einschaetzungHeute = true;
        }
    }

    if (!input.datum)
        return;
    // The day's entries by their key, as a tap looks for them.
    const StoreBoxAccess access(register_);
    for (auto& [sid, fact] : m_facts)
        for (qint64 art : {1, 2, 3, 4, 5, 6, 7, 18})
            fact.heute[std::size_t(art)] = findKlassenbuchEintrag(access, *input.datum, sid, art) != nullptr;
}

const SeatFact& SeatFacts::of(qint64 sid) const
{
    const auto it = m_facts.find(sid);
    return it == m_facts.end() ? emptyFact() : it->second;
}

QString getAnzahl(const QString& label, const Zaehlstand& stand)
{
    if (stand.n == 0)
        return {};
    if (stand.carry == 0)
        return QString::number(stand.n) + QStringLiteral(" x ") + label;
    return QString::number(std::max<qint64>(0, stand.zuViel())) + QStringLiteral(" x ") + label + QStringLiteral(" (") +
           QString::number(stand.n) + QStringLiteral(")");
}

} // namespace kobrix::sitzplan
