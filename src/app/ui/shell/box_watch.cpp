/*
 * Follows boxes of the store by name and merges their events into one queued changed signal. An
 * entry is either bound to an open box or missing; while one is missing, m_search calls rebind
 * again and again. A write goes from the box's callback through scheduleChanged to the signal, a
 * close through boxClosed to rebind.
 */
#include "ui/shell/box_watch.h"

#include <algorithm>

namespace kobrix {

namespace {

// How often a closed box is looked for again while one is missing.
constexpr int kSearchIntervalMs = 250;

} // namespace

// m_self is a shared cell with the address of this watch; the callbacks hold it weakly and so can
// tell whether the watch still exists.
BoxWatch::BoxWatch(QObject* parent, wisp::WispImpl& store)
    : QObject(parent), m_store(store), m_self(std::make_shared<BoxWatch*>(this))
{
    m_search.setInterval(kSearchIntervalMs);
    connect(&m_search, &QTimer::timeout, this, &BoxWatch::rebind);
}

// The cell is cleared before unbinding, so a callback arriving from then on does nothing.
BoxWatch::~BoxWatch()
{
    *m_self = nullptr;
    for (Entry& entry : m_entries)
        unbind(entry);
}

void BoxWatch::watch(const std::string& name)
{
    // Names are compared without regard to case, so a second watch on the same box adds no entry.
    if (find(name))
        return;
    m_entries.push_back({name, nullptr, 0, std::make_shared<std::vector<wisp::Key>>()});
    if (auto box = m_store.getBoxWithoutCheckInternal(name); box && box->isOpen())
        bind(m_entries.back(), std::move(box));
    else
        m_search.start();
}

void BoxWatch::watch(const std::shared_ptr<wisp::BoxImpl>& box)
{
    if (!box)
        return;
    if (find(box->name()))
        return;
    m_entries.push_back({box->name(), nullptr, 0, std::make_shared<std::vector<wisp::Key>>()});
    if (box->isOpen())
        bind(m_entries.back(), box);
    else
        m_search.start();
}

void BoxWatch::ignoreKeys(const std::string& name, std::vector<wisp::Key> keys)
{
    // Replaces the contents of the list that the callbacks share, so it takes effect at once and
    // outlasts a rebind. The name has to be watched already, or the call does nothing.
    if (Entry* entry = find(name))
        *entry->ignored = std::move(keys);
}

BoxWatch::Entry* BoxWatch::find(const std::string& name)
{
    const std::string lower = wisp::WispImpl::lowerCase(name);
    for (Entry& entry : m_entries)
        if (wisp::WispImpl::lowerCase(entry.name) == lower)
            return &entry;
    return nullptr;
}

const BoxWatch::Entry* BoxWatch::find(const std::string& name) const
{
    return const_cast<BoxWatch*>(this)->find(name);
}

std::shared_ptr<wisp::BoxImpl> BoxWatch::current(const std::string& name) const
{
    const Entry* entry = find(name);
    // A box that has closed but is still held by its entry counts as absent.
    return entry && entry->box && entry->box->isOpen() ? entry->box : nullptr;
}

void BoxWatch::bind(Entry& entry, std::shared_ptr<wisp::BoxImpl> box)
{
    entry.box = std::move(box);
    // The callbacks hold copies and weak references instead of the entry, which boxClosed looks up
    // again by name.
    std::weak_ptr<BoxWatch*> self = m_self;
    const std::string name = entry.name;
    const std::shared_ptr<const std::vector<wisp::Key>> ignored = entry.ignored;
    // The store calls these during its write or close; the signal waits for
    // the event loop so that a run of writes gives one.
    entry.subscription = entry.box->watch(
        [self, ignored](const wisp::BoxEvent& event) {
            if (std::find(ignored->begin(), ignored->end(), event.key) != ignored->end())
                return;
            if (auto alive = self.lock(); alive && *alive)
                (*alive)->scheduleChanged();
        },
        [self, name] {
            if (auto alive = self.lock(); alive && *alive)
                (*alive)->boxClosed(name);
        });
}

// A subscription of 0 means there is none to end, as after boxClosed has reset it.
void BoxWatch::unbind(Entry& entry)
{
    if (entry.box && entry.subscription != 0)
        entry.box->unwatch(entry.subscription);
    entry.box = nullptr;
    entry.subscription = 0;
}

void BoxWatch::boxClosed(const std::string& name)
{
    // The closing call may be about to open the box again (a folder move):
    // look for it once that call has returned.
    if (Entry* entry = find(name))
        entry->subscription = 0;
    QTimer::singleShot(0, this, &BoxWatch::rebind);
}

void BoxWatch::rebind()
{
    bool bound = false;
    bool missing = false;
    for (Entry& entry : m_entries) {
        // Entries whose box is open keep their subscription.
        if (entry.box && entry.box->isOpen())
            continue;
        unbind(entry);
        auto box = m_store.getBoxWithoutCheckInternal(entry.name);
        if (box && box->isOpen()) {
            bind(entry, std::move(box));
            bound = true;
        } else {
            missing = true;
        }
    }
    // With one box open, one found again and one still missing, the search goes on and a single
    // change is reported.
    if (missing)
        m_search.start();
    else
        m_search.stop();
    // What a box found again holds may differ from before, so finding it counts as a change.
    if (bound)
        scheduleChanged();
}

void BoxWatch::scheduleChanged()
{
    // Ten writes before the event loop runs give one signal.
    if (m_changedQueued)
        return;
    m_changedQueued = true;
    // Dropped by Qt when the watch is destroyed first.
    QTimer::singleShot(0, this, [this] {
        // Cleared before the signal, so a write made by a receiver queues another one.
        m_changedQueued = false;
        emit changed();
    });
}

} // namespace kobrix
