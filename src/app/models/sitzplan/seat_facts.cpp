/*
 * Gathers per pupil what the seat tiles show, from two sources that are refreshed separately. The
 * register part is rebuilt pupil by pupil, guided by a remembered stand; the grades part is
 * rebuilt for all pupils in one pass over the box. The watch tells a caller whether either box was
 * written: ask stale() first, since it also attaches to the boxes, then notenStale(), bring the
 * facts up to date, and call clear() last. The lesson date and counting start are fixed at
 * construction, so a change of either needs a new SeatFacts.
 */
#include "models/sitzplan/seat_facts.h"

#include "models/box_keys.h"
#include "models/klassenbuch/erinnerungen.h"
#include "models/klassenbuch/klassenbuch_index.h"
#include "models/records/date_text.h"
#include "models/records/klassenbuch_store.h"
#include "models/records/record_keys.h"
#include "models/sitzplan/sitzplan_keys.h"

#include <algorithm>
#include <string>

namespace kobrix::sitzplan {

namespace {

const SeatFact& emptyFact()
{
    // Static because callers get a reference, which must outlive the call.
    static const SeatFact fact;
    return fact;
}

bool after(const OptDateTime& datum, const std::optional<RecordDateTime>& since)
{
    // Without a start even an undated entry counts; with one, an undated entry does not, nor does
    // one at exactly the start.
    if (!since)
        return true;
    return datum && datum->micros() > since->micros();
}

bool istOffen(const KlassenbuchEintrag& e)
{
    // A missing anzahl is taken as 1, so an entry without it can still be open; a negative one
    // never is.
    if (e.erledigt.value_or(false) || e.anzahl.value_or(1) < 0)
        return false;
    const qint64 art = e.art.value_or(0);
    return art == KlassenbuchEintrag::kHausaufgabe || art == KlassenbuchEintrag::kKonsequenz ||
           art == KlassenbuchEintrag::kMassnahme || art == KlassenbuchEintrag::kErinnerung;
}

// The kinds whose entry on the lesson date a tile shows.
constexpr std::array<qint64, 8> kTagesArten{1, 2, 3, 4, 5, 6, 7, 18};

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
    : m_input(input), m_tag(input.datum ? dateTimeText(*input.datum) : QString())
{
    // A sid given twice gets one entry, as try_emplace leaves the first in place.
    for (qint64 sid : sids)
        m_facts.try_emplace(sid);
    if (m_facts.empty())
        return;
    for (auto& [sid, gemerkt] : m_facts)
        registerFakten(register_, sid, gemerkt);
    notenFakten(noten);
}

void SeatFacts::nachfuehren(const wisp::Box<KlassenbuchEintrag>& register_, const wisp::Box<NotenEintrag>& noten,
                            bool notenGeschrieben)
{
    // Pupils whose stand is unchanged keep their register facts, so one new entry costs the
    // rebuild of one pupil and not of the whole plan.
    for (auto& [sid, gemerkt] : m_facts)
        if (klassenbuch::standVon(register_, sid) != gemerkt.stand)
            registerFakten(register_, sid, gemerkt);
    if (notenGeschrieben && !m_facts.empty())
        notenFakten(noten);
}

void SeatFacts::registerFakten(const wisp::Box<KlassenbuchEintrag>& register_, qint64 sid, Gemerkt& gemerkt)
{
    // The register's part of the fact from scratch; the grades' part stays.
    gemerkt.stand = klassenbuch::standVon(register_, sid);
    SeatFact& fact = gemerkt.fact;
    // Cleared first because the loop below only increments counters and sets flags; a second run
    // would otherwise add to the old counts.
    fact.zaehlung = {};
    fact.heute = {};
    fact.konsequenzenSeit = 0;
    fact.massnahmenSeit = 0;
    fact.offenerEintrag = false;
    fact.hatErinnerung = false;

    const SeatFactsInput& input = m_input;
    const klassenbuch::ErinnerungsSchalter schalter{input.erinnerungHA, input.erinnerungKon, input.erinnerungMass};
    static const std::vector<qint64> zaehlGruppen(kZaehlArten.begin(), kZaehlArten.end());
    // The groups are passed in the order of kZaehlArten and the results copied in that order,
    // which is what lets zaehlstand() index them through zaehlIndex().
    const std::vector<Zaehlstand> zahlen = klassenbuch::zaehleGruppen(register_, sid, zaehlGruppen);
    std::copy(zahlen.begin(), zahlen.end(), fact.zaehlung.begin());
    // Entries and keys are parallel lists: position i in both belongs to the same entry.
    const auto& eintraege = klassenbuch::eintraegeVon(register_, sid);
    const auto& keys = klassenbuch::schluesselVon(register_, sid);
    // The day's entries are those a tap finds under their key, made from the
    // lesson date's part of the keys (made once).
    std::array<std::string, 19> tagesKeys;
    // Without a lesson date the keys stay empty, and the loop below then marks nothing for the
    // day.
    if (input.datum)
        for (qint64 art : kTagesArten)
            tagesKeys[std::size_t(art)] = klassenbuchKey(m_tag, sid, art).toStdString();
    for (std::size_t i = 0; i < eintraege.size(); ++i) {
        const KlassenbuchEintrag& e = *eintraege[i];
        const qint64 art = e.art.value_or(0);
        if (art == KlassenbuchEintrag::kKonsequenz && after(e.datum, input.countSince))
            ++fact.konsequenzenSeit;
        if (art == KlassenbuchEintrag::kMassnahme && after(e.datum, input.countSince))
            ++fact.massnahmenSeit;
        fact.offenerEintrag = fact.offenerEintrag || istOffen(e);
        // The range test comes first as it guards the array index. The key alone is not enough:
        // the entry's own date must give the same text, so an entry stored under the day's key but
        // dated otherwise is not shown.
        if (art >= 1 && art < qint64(tagesKeys.size()) && !tagesKeys[std::size_t(art)].empty() && keys[i].isString() &&
            keys[i].asString() == tagesKeys[std::size_t(art)] && e.anzahl.value_or(1) >= 0 && e.datum &&
            dateTimeText(*e.datum) == m_tag)
            fact.heute[std::size_t(art)] = true;
    }
    fact.hatErinnerung = klassenbuch::hatErinnerung(register_, sid, schalter);
}

void SeatFacts::notenFakten(const wisp::Box<NotenEintrag>& noten)
{
    // Zeroed for all pupils before the pass, so that a pupil whose last grade was deleted does not
    // keep the old marks.
    for (auto& [sid, gemerkt] : m_facts) {
        gemerkt.fact.notenSeit = 0;
        gemerkt.fact.noteHeute = false;
        gemerkt.fact.einschaetzungHeute = false;
    }
    const SeatFactsInput& input = m_input;
    for (const auto& note : noten.values()) {
        if (!note || note->geloescht.value_or(false))
            continue;
        const auto it = m_facts.find(note->sid);
        if (it == m_facts.end())
            continue;
        SeatFact& fact = it->second.fact;
        if (note->art == 1 && after(note->datum, input.countSince))
            ++fact.notenSeit;
        // Compares to the microsecond, not by calendar day: a grade dated the same day at another
        // time does not count as one of this lesson.
        if (input.datum && note->datum && note->datum->micros() == input.datum->micros()) {
            if (note->art == 1)
                fact.noteHeute = true;
            else if (note->art == 2)
                fact.einschaetzungHeute = true;
        }
    }
}

SeatFactsWatch::~SeatFactsWatch()
{
    unwatchAll();
}

void SeatFactsWatch::unwatchAll()
{
    // The watch does not keep a box alive; one that is already gone needs no unsubscribing.
    for (const Watched& w : m_watched)
        if (auto box = w.box.lock())
            box->unwatch(w.subscription);
    m_watched.clear();
}

void SeatFactsWatch::watch(const std::shared_ptr<wisp::BoxImpl>& box, std::size_t which)
{
    // The callbacks hold the flags weakly, so a notification that arrives after this watch is
    // destroyed does nothing.
    const std::weak_ptr<std::array<bool, 2>> flags = m_stale;
    const auto mark = [flags, which] {
        if (auto f = flags.lock())
            (*f)[which] = true;
    };
    m_watched.push_back({box, box->watch([mark](const wisp::BoxEvent&) { mark(); }, mark)});
}

bool SeatFactsWatch::stale(const wisp::Box<KlassenbuchEintrag>& register_, const wisp::Box<NotenEintrag>& noten)
{
    // The size is tested first, as the list is empty before the first call and must not be indexed
    // then.
    const bool same =
        m_watched.size() == 2 && m_watched[0].box.lock() == register_.impl() && m_watched[1].box.lock() == noten.impl();
    if (!same) {
        // Facts taken from other boxes say nothing about these, so both flags are raised along
        // with the change of subscriptions.
        unwatchAll();
        *m_stale = {true, true};
        std::size_t which = 0;
        // A null box gets an empty placeholder. It keeps the positions (0 register, 1 grades) and
        // locks to null, so the next call with the same null box is recognised as unchanged.
        for (const auto& box : {register_.impl(), noten.impl()}) {
            if (box)
                watch(box, which);
            else
                m_watched.push_back({});
            ++which;
        }
    }
    // Asking does not lower the flags; they stay raised until clear().
    return (*m_stale)[0] || (*m_stale)[1];
}

std::vector<qint64> SeatFacts::sids() const
{
    std::vector<qint64> sids;
    sids.reserve(m_facts.size());
    for (const auto& [sid, fact] : m_facts)
        sids.push_back(sid);
    return sids;
}

const SeatFact& SeatFacts::of(qint64 sid) const
{
    const auto it = m_facts.find(sid);
    return it == m_facts.end() ? emptyFact() : it->second.fact;
}

QString getAnzahl(const QString& label, const Zaehlstand& stand)
{
    return klassenbuch::kachelText(label, stand);
}

} // namespace kobrix::sitzplan
