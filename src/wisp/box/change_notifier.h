#pragma once

// The event source of one box. Subscribers are called synchronously, in
// subscription order, with every event emitted while they are subscribed.
// An event emitted from inside a subscriber is queued and delivered once the
// current event has reached every subscriber, so all subscribers see the
// events in the order they were emitted. Subscribing or unsubscribing (also
// oneself) during delivery is safe; an event goes to those subscribed when it
// was emitted and still subscribed when it is delivered.
//
// A subscriber that throws does not stop delivery: the exception goes to the
// listener error handler, and the write that emitted the event stands.

#include "wisp/binary/frame.h"
#include "wisp/box/box_event.h"

#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace wisp {

class ChangeNotifier {
public:
    using Listener = std::function<void(const BoxEvent&)>;
    using DoneListener = std::function<void()>;
    using Subscription = std::uint64_t; // 0 is never a live subscription

    ChangeNotifier() = default;
    ChangeNotifier(const ChangeNotifier&) = delete;
    ChangeNotifier& operator=(const ChangeNotifier&) = delete;

    // onDone runs once when the notifier closes; on a closed notifier at once.
    Subscription subscribe(Listener listener, DoneListener onDone = {});
    // No further events and no end notice for this subscription.
    void unsubscribe(Subscription id);

    // Emits the event of the frame's key and value (null for a deletion).
    void notify(const Frame& frame);
    void notify(BoxEvent event);

    // Ends the stream: later events are dropped and every subscriber's onDone
    // runs (after the events already emitted have been delivered).
    void close();
    bool isClosed() const { return m_closed; }
    // Whether an event emitted now would reach anyone; writers skip building
    // events nobody would receive.
    bool hasListeners() const;

    // Where exceptions thrown by subscribers go. The default writes them to
    // standard error. Passing an empty function restores the default.
    static void setListenerErrorHandler(std::function<void(std::exception_ptr)> handler);

private:
    struct Entry {
        Subscription id;
        Listener listener;
        DoneListener onDone;
        bool active = true;
    };
    struct Pending {
        BoxEvent event;
        Subscription lastId; // the newest subscription at emission
    };

    void deliver();
    void finishClose();

    std::vector<std::shared_ptr<Entry>> m_entries;
    std::deque<Pending> m_queue;
    Subscription m_nextId = 1;
    bool m_delivering = false;
    bool m_closed = false;
    bool m_doneSent = false;
};

} // namespace wisp
