#pragma once

// What one pending write changed in the key index: the keys it added (every
// key it stored a value under, in order) and, per key, the frame it replaced
// or deleted. Cancelling the write restores from this.

#include "wisp/binary/frame.h"

#include <cstddef>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace wisp {

class KeyTransaction {
public:
    const std::vector<Key>& added() const { return m_added; }
    bool hasAdded(const Key& key) const { return m_addedSet.count(key) != 0; }
    // Records an added key once, keeping the order of first appearance.
    void add(const Key& key)
    {
        if (m_addedSet.insert(key).second)
            m_added.push_back(key);
    }

    bool hasSaved(const Key& key) const { return m_savedPos.count(key) != 0; }
    bool touches(const Key& key) const { return hasAdded(key) || hasSaved(key); }
    // Sets the saved frame of key; a new key goes to the end of the order.
    void save(const Key& key, FramePtr frame)
    {
        auto [it, isNew] = m_savedPos.try_emplace(key, m_saved.size());
        if (isNew)
            m_saved.emplace_back(key, std::move(frame));
        else
            m_saved[it->second].second = std::move(frame);
    }
    void unsave(const Key& key)
    {
        auto it = m_savedPos.find(key);
        if (it == m_savedPos.end())
            return;
        m_saved[it->second].second.reset();
        m_savedPos.erase(it);
    }
    // The saved frames in the order their keys were first saved.
    template <class F> void forEachSaved(F&& f) const
    {
        for (const auto& [key, frame] : m_saved)
            if (frame)
                f(key, frame);
    }

    bool empty() const { return m_added.empty() && m_savedPos.empty(); }

private:
    std::vector<Key> m_added;
    std::unordered_set<Key, KeyHash> m_addedSet;
    std::vector<std::pair<Key, FramePtr>> m_saved; // null frame: removed again
    std::unordered_map<Key, std::size_t, KeyHash> m_savedPos;
};

} // namespace wisp
