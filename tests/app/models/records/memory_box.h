/*
 * Keeps keys and values in a vector in the order they were first put, so tests can look at
 * position, size and number of writes.
 */
#pragma once

// An in-memory stand-in for an open box, for the record helpers' tests.

#include "models/records/box_access.h"

#include <algorithm>
#include <utility>
#include <vector>

class MemoryBox : public kobrix::BoxAccess {
public:
    wisp::Value get(const wisp::Key& key) const override
    {
        for (const auto& [k, v] : entries)
            if (k == key)
                return v;
        // An unknown key gives an empty value, not an error.
        return {};
    }
    void put(const wisp::Key& key, const wisp::Value& value) override
    {
        ++puts;
        for (auto& [k, v] : entries)
            if (k == key) {
                // Replaces in place, so the key occurs once and keeps its position.
                v = value;
                return;
            }
        entries.emplace_back(key, value);
    }
    void remove(const wisp::Key& key) override
    {
        std::erase_if(entries, [&](const auto& entry) { return entry.first == key; });
    }

    std::vector<std::pair<wisp::Key, wisp::Value>> entries;
    // Counts replacements too.
    int puts = 0;
};
