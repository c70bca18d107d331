#include "models/sitzplan/seat_facts.h"

#include "models/box_keys.h"
#include "models/klassenbuch/erinnerungen.h"
#include "models/klassenbuch/klassenbuch_index.h"
#include "models/records/klassenbuch_store.h"
#include "models/records/store_box_access.h"
#include "models/sitzplan/sitzplan_keys.h"

#include <algorithm>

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
    input.datum = read(settings, klassekeys::kDatum);
    input.countSince = countSince;
    input.erinnerungHA = read(settings, klassekeys::kErinnerungHA);
    input.erinnerungKon = read(settings, klassekeys::kErinnerungKon);
    input.erinnerungMass = read(settings, klassekeys::kErinnerungMass);
    return input;
}

SeatFacts::SeatFacts(const wisp::Box<KlassenbuchEintrag>& register_, const wisp::Box<NotenEintrag>& noten,
                     const std::vector<qint64>& sids, const SeatFactsInput& input)
{
    for (qint64 sid : sids)
        m_facts.try_emplace(sid);
    if (m_facts.empty())
        return;

    const klassenbuch::ErinnerungsSchalter schalter{input.erinnerungHA, input.erinnerungKon, input.erinnerungMass};
    for (auto& [sid, fact] : m_facts) {
        for (std::size_t i = 0; i < kZaehlArten.size(); ++i)
            fact.zaehlung[i] = klassenbuch::zaehle(register_, sid, kZaehlArten[i]);
        for (const auto& e : klassenbuch::eintraegeVon(register_, sid)) {
            const qint64 art = e->art.value_or(0);
            if (art == KlassenbuchEintrag::kKonsequenz && after(e->datum, input.countSince))
                ++fact.konsequenzenSeit;
            if (art == KlassenbuchEintrag::kMassnahme && after(e->datum, input.countSince))
                ++fact.massnahmenSeit;
            fact.offenerEintrag = fact.offenerEintrag || istOffen(*e);
        }
        fact.hatErinnerung = !klassenbuch::generateListItems(register_, sid, schalter).keys.empty();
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
    return klassenbuch::kachelText(label, stand);
}

} // namespace kobrix::sitzplan
