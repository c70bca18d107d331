/*
 * Queues each event and drains the queue in one loop, so a notify made from inside a listener only
 * appends and leaves delivery to the loop already running. m_delivering marks that loop: while it
 * is set, unsubscribe leaves the entry in place and close puts off the end notices. A close during
 * delivery therefore still lets the queued events out before finishClose runs.
 */
#include "wisp/box/change_notifier.h"

#include <algorithm>
#include <iostream>

namespace wisp {

namespace {

// One handler shared by all notifiers, constructed on first use so that static initialization
// order does not matter.
std::function<void(std::exception_ptr)>& errorHandler()
{
    static std::function<void(std::exception_ptr)> handler;
    return handler;
}

// A failing subscriber must neither undo nor break the write that emitted the
// event, nor keep the event from the other subscribers.
template <class F> void callGuarded(F&& f)
{
    try {
        f();
    } catch (...) {
        if (auto& handler = errorHandler()) {
            handler(std::current_exception());
            return;
        }
        // Rethrows the exception still being handled, just to sort it by type.
        try {
            throw;
        } catch (const std::exception& e) {
            std::cerr << "Unhandled error in a box listener: " << e.what() << '\n';
        } catch (...) {
            std::cerr << "Unhandled error in a box listener.\n";
        }
    }
}

} // namespace

void ChangeNotifier::setListenerErrorHandler(std::function<void(std::exception_ptr)> handler)
{
    errorHandler() = std::move(handler);
}

ChangeNotifier::Subscription ChangeNotifier::subscribe(Listener listener, DoneListener onDone)
{
    // Ids start at 1, so a later unsubscribe with this 0 finds no entry.
    if (m_closed) {
        if (onDone)
            callGuarded(onDone);
        return 0;
    }
    const Subscription id = m_nextId++;
    m_entries.push_back(std::make_shared<Entry>(Entry{id, std::move(listener), std::move(onDone)}));
    return id;
}

void ChangeNotifier::unsubscribe(Subscription id)
{
    auto it = std::find_if(m_entries.begin(), m_entries.end(), [id](const auto& e) { return e->id == id; });
    if (it == m_entries.end())
        return;
    (*it)->active = false;
    // During delivery the loop walks the vector by index; it drops inactive
    // entries when it is done.
    if (!m_delivering)
        m_entries.erase(it);
}

bool ChangeNotifier::hasListeners() const
{
    // An entry that has only an onDone does not count.
    return !m_closed &&
           std::any_of(m_entries.begin(), m_entries.end(), [](const auto& e) { return e->active && e->listener; });
}

void ChangeNotifier::notify(const Frame& frame)
{
    notify(BoxEvent{frame.key, frame.deleted ? Value() : frame.value, frame.deleted});
}

void ChangeNotifier::notify(BoxEvent event)
{
    if (m_closed)
        return;
    // With ids 1 and 2 given out, lastId is 2; a listener that subscribes as 3 before this event
    // is delivered does not get it.
    m_queue.push_back(Pending{std::move(event), m_nextId - 1});
    if (!m_delivering)
        deliver();
}

void ChangeNotifier::deliver()
{
    m_delivering = true;
    while (!m_queue.empty()) {
        const Pending pending = std::move(m_queue.front());
        m_queue.pop_front();
        // Index, not iterator: subscribers may subscribe during the call.
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            const std::shared_ptr<Entry> entry = m_entries[i]; // stays alive if removed meanwhile
            if (!entry->active || entry->id > pending.lastId || !entry->listener)
                continue;
            callGuarded([&] { entry->listener(pending.event); });
        }
    }
    std::erase_if(m_entries, [](const auto& e) { return !e->active; });
    m_delivering = false;
    if (m_closed && !m_doneSent)
        finishClose();
}

void ChangeNotifier::close()
{
    if (m_closed)
        return;
    m_closed = true;
    if (!m_delivering)
        finishClose();
}

void ChangeNotifier::finishClose()
{
    m_doneSent = true;
    // Moved out first, so an onDone that calls unsubscribe cannot change the vector being walked.
    auto entries = std::move(m_entries);
    m_entries.clear();
    for (const auto& entry : entries) {
        if (entry->active && entry->onDone)
            callGuarded(entry->onDone);
    }
}

} // namespace wisp
