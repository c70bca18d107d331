#include "models/klassenbuch/klassenbuch_index.h"

#include "models/records/record_keys.h"
#include "wisp/box/box_base_impl.h"

#include <algorithm>
#include <unordered_map>

namespace kobrix::klassenbuch {

namespace {

// One pupil's entries with their keys, both in key order.
struct Liste {
    std::vector<wisp::Key> keys;
    IndexEintraege eintraege;

    std::size_t position(const wisp::Key& key) const
    {
        return std::size_t(std::lower_bound(keys.begin(), keys.end(), key, wisp::KeyLess()) - keys.begin());
    }
    void insert(const wisp::Key& key, const std::shared_ptr<KlassenbuchEintrag>& eintrag)
    {
        const std::size_t at = position(key);
        keys.insert(keys.begin() + std::ptrdiff_t(at), key);
        eintraege.insert(eintraege.begin() + std::ptrdiff_t(at), eintrag);
    }
    void erase(const wisp::Key& key)
    {
        const std::size_t at = position(key);
        if (at < keys.size() && keys[at] == key) {
            keys.erase(keys.begin() + std::ptrdiff_t(at));
            eintraege.erase(eintraege.begin() + std::ptrdiff_t(at));
        }
    }
};

// The numbers of standVon, never handed out twice.
std::uint64_t naechsterStand()
{
    static std::uint64_t stand = 0;
    return ++stand;
}

// The index of the last box asked about. It is built on the first question
// and from then on follows the box entry by entry (the store tells its
// watchers synchronously), so a write costs one pupil's list instead of a
// walk over the whole year. An event it cannot place marks it stale; the
// next question builds it anew.
struct Index {
    std::weak_ptr<wisp::BoxImpl> box;
    wisp::ChangeNotifier::Subscription subscription = 0;
    // Shared with the watch, which may outlive a rebinding.
    struct State {
        bool stale = true;
        std::unordered_map<qint64, Liste> vonSchueler;
        std::unordered_map<wisp::Key, qint64, wisp::KeyHash> sidVon;
        // The stand of the whole index since its last build, and of each
        // pupil whose list changed since.
        std::uint64_t grundStand = 0;
        std::unordered_map<qint64, std::uint64_t> standVon;

        void remove(const wisp::Key& key)
        {
            const auto it = sidVon.find(key);
            if (it == sidVon.end())
                return;
            vonSchueler[it->second].erase(key);
            standVon[it->second] = naechsterStand();
            sidVon.erase(it);
        }
        void add(const wisp::Key& key, const std::shared_ptr<KlassenbuchEintrag>& eintrag)
        {
            if (!eintrag || !eintrag->sid)
                return;
            vonSchueler[*eintrag->sid].insert(key, eintrag);
            standVon[*eintrag->sid] = naechsterStand();
            sidVon.emplace(key, *eintrag->sid);
        }
        void apply(const wisp::BoxEvent& event)
        {
            if (stale)
                return;
            remove(event.key);
            if (event.deleted || event.value.isNull())
                return;
            auto eintrag = event.value.recordAs<KlassenbuchEintrag>();
            if (!eintrag) {
                stale = true;
                return;
            }
            add(event.key, eintrag);
        }
    };
    std::shared_ptr<State> state = std::make_shared<State>();

    void bindTo(const wisp::Box<KlassenbuchEintrag>& open)
    {
        if (auto old = box.lock(); old && subscription)
            old->unwatch(subscription);
        state = std::make_shared<State>();
        box = open.impl();
        const std::weak_ptr<State> weak = state;
        subscription = open.watch(
            [weak](const wisp::BoxEvent& event) {
                if (auto s = weak.lock())
                    s->apply(event);
            },
            [weak] {
                if (auto s = weak.lock())
                    s->stale = true;
            });
    }

    void rebuild(const wisp::Box<KlassenbuchEintrag>& open)
    {
        State& s = *state;
        s.vonSchueler.clear();
        s.sidVon.clear();
        s.standVon.clear();
        s.grundStand = naechsterStand();
        // Keys and values walk the box in the same key order, so each list
        // is filled in order.
        auto key = open.keys().begin();
        for (const auto& eintrag : open.values()) {
            if (eintrag && eintrag->sid) {
                Liste& liste = s.vonSchueler[*eintrag->sid];
                liste.keys.push_back(*key);
                liste.eintraege.push_back(eintrag);
                s.sidVon.emplace(*key, *eintrag->sid);
            }
            ++key;
        }
        s.stale = false;
    }
};

Index& theIndex()
{
    static Index index;
    return index;
}

// The index of `box`, built or rebound first where needed; null for a box
// that is not open.
Index::State* stateVon(const wisp::Box<KlassenbuchEintrag>& box)
{
    if (!box || !box.isOpen())
        return nullptr;
    Index& index = theIndex();
    if (index.box.lock() != box.impl())
        index.bindTo(box);
    if (index.state->stale)
        index.rebuild(box);
    return index.state.get();
}

// The pupil's list in the index of `box`.
const Liste& listeVon(const wisp::Box<KlassenbuchEintrag>& box, qint64 sid)
{
    static const Liste none;
    const Index::State* state = stateVon(box);
    if (!state)
        return none;
    const auto it = state->vonSchueler.find(sid);
    return it == state->vonSchueler.end() ? none : it->second;
}

} // namespace

const IndexEintraege& eintraegeVon(const wisp::Box<KlassenbuchEintrag>& box, qint64 sid)
{
    return listeVon(box, sid).eintraege;
}

const std::vector<wisp::Key>& schluesselVon(const wisp::Box<KlassenbuchEintrag>& box, qint64 sid)
{
    return listeVon(box, sid).keys;
}

std::uint64_t standVon(const wisp::Box<KlassenbuchEintrag>& box, qint64 sid)
{
    const Index::State* state = stateVon(box);
    if (!state)
        return 0;
    const auto it = state->standVon.find(sid);
    return it == state->standVon.end() ? state->grundStand : it->second;
}

std::optional<wisp::Key> schluesselVon(const wisp::Box<KlassenbuchEintrag>& box,
                                       const std::shared_ptr<KlassenbuchEintrag>& eintrag)
{
    if (!eintrag || !box || !box.isOpen())
        return std::nullopt;
    const auto holds = [&](const wisp::Key& key) { return box.containsKey(key) && box.get(key) == eintrag; };
    if (eintrag->eintragID) {
        const wisp::Key key(eintrag->eintragID->toStdString());
        if (holds(key))
            return key;
    }
    if (eintrag->datum && eintrag->sid && eintrag->art) {
        const wisp::Key key(klassenbuchKey(*eintrag->datum, *eintrag->sid, *eintrag->art).toStdString());
        if (holds(key))
            return key;
    }
    auto keys = box.keys();
    auto key = keys.begin();
    for (const auto& stored : box.values()) {
        if (stored == eintrag)
            return *key;
        ++key;
    }
    return std::nullopt;
}

} // namespace kobrix::klassenbuch
