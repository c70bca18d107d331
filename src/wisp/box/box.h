/*
 * Forwards calls to one shared BoxImpl and converts at the border: Traits::toValue on the way in,
 * Traits::fromValue on the way out, so the implementation handles plain Values only. A
 * default-made handle names no box; apart from operator bool, impl and the comparison, its members
 * dereference the pointer and need a handle that was given one. Methods that change the box are
 * const because the handle itself stays the same.
 */
#pragma once

// A handle on an open box, typed by its value type: Box<Value> for boxes of
// any value, Box<Pupil> for a box of one record type (values are handed out
// as std::shared_ptr<Pupil>; a value of another type fails the read with
// TypeError). Handles are cheap to copy; all of them name the same box
// object, which stays readable through toMap after it was closed.

#include "wisp/box/box_impl.h"
#include "wisp/box/box_value_traits.h"

#include <iterator>
#include <map>
#include <memory>
#include <vector>

namespace wisp {

template <class T> class Box {
public:
    using Traits = BoxValueTraits<T>;
    using Stored = typename Traits::Stored;

    // The values in key order, each checked against T when it is reached.
    class ValueView {
    public:
        using Base = Keystore::ValueView;
        // Wraps the keystore view's iterator and converts on dereference. The result is a
        // temporary Stored, not a reference into the box, so there is no operator->, and each
        // dereference converts again: keep the result if it is needed twice.
        class Iterator {
        public:
            using iterator_category = std::forward_iterator_tag;
            using difference_type = std::ptrdiff_t;
            using value_type = Stored;
            using reference = Stored;
            using pointer = void;
            Iterator() = default;
            explicit Iterator(decltype(std::declval<Base>().begin()) it) : m_it(it) {}
            Stored operator*() const { return Traits::fromValue(*m_it); }
            Iterator& operator++()
            {
                ++m_it;
                return *this;
            }
            Iterator operator++(int)
            {
                Iterator old = *this;
                ++m_it;
                return old;
            }
            friend bool operator==(const Iterator& a, const Iterator& b) { return a.m_it == b.m_it; }

        private:
            decltype(std::declval<Base>().begin()) m_it;
        };

        explicit ValueView(Base base) : m_base(base) {}
        Iterator begin() const { return Iterator(m_base.begin()); }
        Iterator end() const { return Iterator(m_base.end()); }
        // The forward tag lets the vector count the elements first and allocate once. Counting
        // only steps the iterators, so each value is converted once, and a failed conversion
        // throws out of the whole call.
        std::vector<Stored> toList() const { return std::vector<Stored>(begin(), end()); }

    private:
        // The view keeps the keystore's view alone and does not copy the handle's shared pointer.
        Base m_base;
    };

    Box() = default;
    explicit Box(std::shared_ptr<BoxImpl> impl) : m_impl(std::move(impl)) {}

    // Tells only whether the handle names a box object. Closing does not reset the pointer, so
    // this stays true afterwards; isOpen asks the box itself.
    explicit operator bool() const { return m_impl != nullptr; }
    BoxImpl& base() const { return *m_impl; }
    const std::shared_ptr<BoxImpl>& impl() const { return m_impl; }
    // Compares identity, not contents: copies of a handle are equal, and so are two empty handles.
    friend bool operator==(const Box& a, const Box& b) { return a.m_impl == b.m_impl; }

    const std::string& name() const { return m_impl->name(); }
    std::string path() const { return m_impl->path(); }
    bool isOpen() const { return m_impl->isOpen(); }
    bool lazy() const { return m_impl->lazy(); }

    Keystore::KeyView keys() const { return m_impl->keys(); }
    std::size_t length() const { return m_impl->length(); }
    bool isEmpty() const { return m_impl->isEmpty(); }
    bool isNotEmpty() const { return m_impl->isNotEmpty(); }
    Key keyAt(std::int64_t index) const { return m_impl->keyAt(index); }
    bool containsKey(const Key& key) const { return m_impl->containsKey(key); }
    Stored get(const Key& key) const { return Traits::fromValue(m_impl->getValue(key)); }
    Stored getAt(std::int64_t index) const { return Traits::fromValue(m_impl->getValueAt(index)); }
    ValueView values() const { return ValueView(m_impl->valuesView()); }
    std::map<Key, Stored, KeyLess> toMap() const
    {
        std::map<Key, Stored, KeyLess> map;
        // The hint at the end makes each insertion cheap when the entries arrive in KeyLess order;
        // in another order the map is still right, only slower to build. One value that fails its
        // conversion ends the call without a map.
        for (const auto& [key, value] : m_impl->toValueMap())
            map.emplace_hint(map.end(), key, Traits::fromValue(value));
        return map;
    }

    void put(const Key& key, const Stored& value) const { m_impl->put(key, Traits::toValue(value)); }
    void putAt(std::int64_t index, const Stored& value) const { m_impl->putAt(index, Traits::toValue(value)); }
    void putAll(const std::vector<std::pair<Key, Stored>>& entries) const
    {
        // For Box<Value> the entries are passed on directly, without a converted copy. For another
        // Stored this branch is discarded at compile time.
        if constexpr (std::is_same_v<Stored, Value>) {
            m_impl->putAll(entries);
            return;
        }
        // The values are all converted before the single call below, so an exception from toValue
        // leaves the box untouched.
        BoxBaseImpl::Entries values;
        values.reserve(entries.size());
        for (const auto& [key, value] : entries)
            values.emplace_back(key, Traits::toValue(value));
        m_impl->putAll(values);
    }
    std::int64_t add(const Stored& value) const { return m_impl->add(Traits::toValue(value)); }
    std::vector<std::int64_t> addAll(const std::vector<Stored>& values) const
    {
        // Converted in full first, as in putAll, so that the box gets the batch in one call or, if
        // a conversion throws, not at all.
        std::vector<Value> plain;
        plain.reserve(values.size());
        for (const auto& value : values)
            plain.push_back(Traits::toValue(value));
        return m_impl->addAll(plain);
    }
    void deleteKey(const Key& key) const { m_impl->deleteKey(key); }
    void deleteAt(std::int64_t index) const { m_impl->deleteAt(index); }
    void deleteAll(const std::vector<Key>& keys) const { m_impl->deleteAll(keys); }
    std::size_t clear() const { return m_impl->clear(); }
    void compact() const { m_impl->compact(); }
    void flush() const { m_impl->flush(); }
    // Keep the returned subscription if the listener is to be passed to unwatch later; onDone may
    // be left out.
    ChangeNotifier::Subscription watch(ChangeNotifier::Listener listener,
                                       ChangeNotifier::DoneListener onDone = {}) const
    {
        return m_impl->watch(std::move(listener), std::move(onDone));
    }
    void unwatch(ChangeNotifier::Subscription subscription) const { m_impl->unwatch(subscription); }
    void close() const { m_impl->close(); }

private:
    // Shared by the copies of a handle, so the box object lives at least as long as the last of
    // them.
    std::shared_ptr<BoxImpl> m_impl;
};

} // namespace wisp
