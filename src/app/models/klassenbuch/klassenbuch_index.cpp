#include "models/klassenbuch/klassenbuch_index.h"

#include "models/records/record_keys.h"

#include <unordered_map>

namespace kobrix::klassenbuch {

namespace {

// The index of the last box asked about. A change of that box only marks it
// stale (the store tells its watchers synchronously); the next question
// builds it anew.
struct Index {
    std::weak_ptr<wisp::BoxImpl> box;
    wisp::ChangeNotifier::Subscription subscription = 0;
    std::shared_ptr<bool> stale = std::make_shared<bool>(true);
    std::unordered_map<qint64, IndexEintraege> vonSchueler;

    void bindTo(const wisp::Box<KlassenbuchEintrag>& open)
    {
        if (auto old = box.lock(); old && subscription)
            old->unwatch(subscription);
        stale = std::make_shared<bool>(true);
        box = open.impl();
        const std::weak_ptr<bool> flag = stale;
        const auto markStale = [flag] {
            if (auto f = flag.lock())
                *f = true;
        };
        subscription = open.watch([markStale](const wisp::BoxEvent&) { markStale(); }, markStale);
    }

    void rebuild(const wisp::Box<KlassenbuchEintrag>& open)
    {
        vonSchueler.clear();
        for (const auto& eintrag : open.values())
            if (eintrag && eintrag->sid)
                vonSchueler[*eintrag->sid].push_back(eintrag);
        *stale = false;
    }
};

Index& theIndex()
{
    static Index index;
    return index;
}

} // namespace

const IndexEintraege& eintraegeVon(const wisp::Box<KlassenbuchEintrag>& box, qint64 sid)
{
    static const IndexEintraege none;
    if (!box || !box.isOpen())
        return none;
    Index& index = theIndex();
    if (index.box.lock() != box.impl())
        index.bindTo(box);
    if (*index.stale)
        index.rebuild(box);
    const auto it = index.vonSchueler.find(sid);
    return it == index.vonSchueler.end() ? none : it->second;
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
