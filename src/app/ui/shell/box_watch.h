#pragma once

// Watches several boxes of the store and tells its owner once per turn of
// the event loop that something changed: changed() comes on the next turn
// after one or more writes to any watched box, however many writes and
// boxes it were. It never comes after the watch is destroyed.
//
// A watched box that is closed drops out until a box of the same name is
// open again: then the watch binds to that box and emits changed() (its
// content may differ). It looks for the box on the next turn after the
// closing, on every rebind() and, while a box is missing, a few times a
// second.

#include "wisp/wisp_impl.h"

#include <QObject>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

namespace kobrix {

class BoxWatch : public QObject {
    Q_OBJECT
public:
    explicit BoxWatch(QObject* parent = nullptr, wisp::WispImpl& store = wisp::Wisp());
    ~BoxWatch() override;

    // Watches `box` under its name; a name watched already is not added twice.
    template <class T> void watch(const wisp::Box<T>& box) { watch(box.impl()); }
    void watch(const std::shared_ptr<wisp::BoxImpl>& box);
    // Watches the box of that name, bound once it is open.
    void watch(const std::string& name);
    // Writes under `keys` of the box watched under `name` give no changed():
    // keys its owner writes itself and reads nowhere.
    void ignoreKeys(const std::string& name, std::vector<wisp::Key> keys);

    // The box watched under `name` as it is bound now; an empty handle when
    // the name is not watched or its box is not open.
    template <class T> wisp::Box<T> box(const std::string& name) const { return wisp::Box<T>(current(name)); }
    std::shared_ptr<wisp::BoxImpl> current(const std::string& name) const;
    bool isBound(const std::string& name) const { return current(name) != nullptr; }
    int size() const { return int(m_entries.size()); }

    // Binds every watched name whose box is closed or missing to the box
    // open under that name now; changed() follows on the next turn when any
    // was bound.
    void rebind();

signals:
    void changed();

private:
    struct Entry {
        std::string name;
        std::shared_ptr<wisp::BoxImpl> box; // null while not open
        wisp::ChangeNotifier::Subscription subscription = 0;
        // Shared with the box's subscriber, which outlives a move of the entry.
        std::shared_ptr<std::vector<wisp::Key>> ignored = std::make_shared<std::vector<wisp::Key>>();
    };

    Entry* find(const std::string& name);
    const Entry* find(const std::string& name) const;
    void bind(Entry& entry, std::shared_ptr<wisp::BoxImpl> box);
    void unbind(Entry& entry);
    void boxClosed(const std::string& name);
    void scheduleChanged();

    wisp::WispImpl& m_store;
    std::vector<Entry> m_entries;
    QTimer m_search;
    // Shared with the boxes' subscribers so that a late call finds the watch gone.
    std::shared_ptr<BoxWatch*> m_self;
    bool m_changedQueued = false;
};

} // namespace kobrix
