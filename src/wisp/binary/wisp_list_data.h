#pragma once

// The stored form of a list of stored objects (value type 12): the name of
// the box the objects live in and their keys. Object lists of the store
// derive from this so the encoder can write them.

#include "wisp/binary/key.h"
#include "wisp/binary/value.h"

#include <string>
#include <vector>

namespace wisp {

class WispListData : public WispListBase {
public:
    WispListData() = default;
    WispListData(std::string boxName, std::vector<Key> keys) : m_boxName(std::move(boxName)), m_keys(std::move(keys)) {}

    // UTF-8; every character must lie in Latin-1 to be storable.
    const std::string& boxName() const { return m_boxName; }
    // The keys to store; the store's object lists give their objects' keys.
    virtual const std::vector<Key>& keys() const { return m_keys; }

protected:
    std::string m_boxName;
    std::vector<Key> m_keys;
};

} // namespace wisp
