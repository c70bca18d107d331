#pragma once

// What the seat tiles of one plan show about their pupils, worked out in one
// pass over the register and one over the oral grades whenever the plan
// refreshes, so that no tile reads a box itself.

#include "models/klassenbuch/klassenbuch_zaehlung.h"
#include "models/records/klassenbuch_eintrag.h"
#include "models/records/noten_eintrag.h"
#include "wisp/box/box.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace kobrix::sitzplan {

// The register kinds with a counter on the tiles, in this order: absence,
// lateness, joker, homework, material, disturbance.
inline constexpr std::array<qint64, 6> kZaehlArten{1, 2, 3, 4, 5, 18};
// The position of a kind in kZaehlArten; -1 for a kind without a counter.
int zaehlIndex(qint64 art);

// One pupil's counting of one kind since the last reset, as the register
// counts: n entries counted and the reset's carry (negative; 0 without one).
using Zaehlstand = klassenbuch::Zahl;
// The tally compared with the kind's threshold.
inline qint64 zuViel(const Zaehlstand& stand)
{
    return stand.n + stand.carry;
}

struct SeatFact {
    std::array<Zaehlstand, 6> zaehlung;
    // Entries of kinds 1 .. 7 and 18 on the lesson date (index = kind; 8 ..
    // 17 unused).
    std::array<bool, 19> heute{};
    // Consequences and measures dated after the counting start.
    int konsequenzenSeit = 0;
    int massnahmenSeit = 0;
    // Oral grades (not impressions) dated after the counting start.
    int notenSeit = 0;
    // An oral grade or an impression on the lesson date.
    bool noteHeute = false;
    bool einschaetzungHeute = false;
    // An open homework, consequence, measure or own reminder of any date.
    bool offenerEintrag = false;
    // The same counted by the class's three reminder switches.
    bool hatErinnerung = false;

    const Zaehlstand& zaehlstand(qint64 art) const;

    friend bool operator==(const SeatFact&, const SeatFact&) = default;
};

struct SeatFactsInput {
    // The lesson date as stored (datum of the class settings).
    std::optional<RecordDateTime> datum;
    // Start of the counters of consequences, measures and grades; all count
    // without one.
    std::optional<RecordDateTime> countSince;
    bool erinnerungHA = true;
    bool erinnerungKon = true;
    bool erinnerungMass = true;

    friend bool operator==(const SeatFactsInput&, const SeatFactsInput&) = default;
};

// The input as the class settings hold it (missing switches count as true).
SeatFactsInput seatFactsInput(const wisp::Box<wisp::Value>& settings, std::optional<RecordDateTime> countSince);

// Set by every write to the boxes the facts come from, as the store tells
// its watchers (at once, within the write), so that a refresh after a change
// of the settings alone, such as a step of a tile size slider, keeps the
// facts it has.
class SeatFactsWatch {
public:
    SeatFactsWatch() = default;
    ~SeatFactsWatch();
    SeatFactsWatch(const SeatFactsWatch&) = delete;
    SeatFactsWatch& operator=(const SeatFactsWatch&) = delete;

    // Whether the boxes were written since clear(), or are other boxes than
    // last time (then it watches these).
    bool stale(const wisp::Box<KlassenbuchEintrag>& register_, const wisp::Box<NotenEintrag>& noten);
    // The same for the grades alone (after stale() has looked at the boxes).
    bool notenStale() const { return (*m_stale)[1]; }
    void clear() { *m_stale = {false, false}; }

private:
    struct Watched {
        std::weak_ptr<wisp::BoxImpl> box;
        wisp::ChangeNotifier::Subscription subscription = 0;
    };
    void unwatchAll();
    void watch(const std::shared_ptr<wisp::BoxImpl>& box, std::size_t which);

    std::vector<Watched> m_watched;
    // Register, grades.
    std::shared_ptr<std::array<bool, 2>> m_stale = std::make_shared<std::array<bool, 2>>(std::array{true, true});
};

class SeatFacts {
public:
    SeatFacts() = default;
    // The facts of every pupil in sids.
    SeatFacts(const wisp::Box<KlassenbuchEintrag>& register_, const wisp::Box<NotenEintrag>& noten,
              const std::vector<qint64>& sids, const SeatFactsInput& input);

    // Brings the facts up to the boxes as they are now: the register's part
    // of every pupil whose entries changed since (see klassenbuch::standVon),
    // and the grades' part of all when the grades were written.
    void nachfuehren(const wisp::Box<KlassenbuchEintrag>& register_, const wisp::Box<NotenEintrag>& noten,
                     bool notenGeschrieben);

    // The facts of pupil sid; an empty fact for a pupil not asked for.
    const SeatFact& of(qint64 sid) const;
    // The pupils asked for, in no particular order.
    std::vector<qint64> sids() const;

private:
    // A pupil's facts with the register stand they were worked out from.
    struct Gemerkt {
        SeatFact fact;
        std::uint64_t stand = 0;
    };
    void registerFakten(const wisp::Box<KlassenbuchEintrag>& register_, qint64 sid, Gemerkt& gemerkt);
    void notenFakten(const wisp::Box<NotenEintrag>& noten);

    SeatFactsInput m_input;
    // The lesson date's part of the register keys.
    QString m_tag;
    std::unordered_map<qint64, Gemerkt> m_facts;
};

// The counter text of a kind: empty when no entry is counted, "3 x gefehlt"
// without a reset, "1 x gefehlt (5)" after one (the tally since the reset,
// never below 0, and every entry counted).
QString getAnzahl(const QString& label, const Zaehlstand& stand);

} // namespace kobrix::sitzplan
