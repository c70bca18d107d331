#pragma once

// The registry of type adapters through which values other than the plain
// kinds (dates, big integers, application records) are written and read.
// Application adapters take type ids 0 to 223, stored as id + 32; stored ids
// below 32 belong to the store itself.

#include "wisp/binary/key.h"
#include "wisp/binary/value.h"
#include "wisp/registry/type_adapter.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace wisp {

// An adapter with the type id under which its values are stored.
struct ResolvedAdapter {
    std::shared_ptr<TypeAdapterBase> adapter;
    int typeId = 0; // stored type id (the type byte)
};

class TypeRegistryImpl {
public:
    // Registers the internal adapters, in this order: date-time with time
    // zone (18), date-time without time zone (16), big integer (17).
    TypeRegistryImpl();
    virtual ~TypeRegistryImpl() = default;
    TypeRegistryImpl(const TypeRegistryImpl&) = delete;
    TypeRegistryImpl& operator=(const TypeRegistryImpl&) = delete;

    // Application adapters (internal false): typeId 0..223, else WispError
    // "TypeId n not allowed."; a second adapter for the same id fails with
    // "An adapter is already registered for typeId n.". Internal adapters use
    // their typeId as stored id unchecked and replace an earlier one in place.
    void registerAdapter(std::shared_ptr<TypeAdapterBase> adapter, bool internal = false);

    // The adapter stored under the type byte, or null.
    const ResolvedAdapter* findAdapterForTypeId(int storedTypeId) const;

    // The first adapter, in registration order, whose value type is exactly
    // the value's type; failing that the first that accepts the value; else null.
    const ResolvedAdapter* findAdapterForValue(const Value& value) const;

    // Makes the in-memory object list for a stored list of objects (type 12).
    // The store overrides this to bind lists to its boxes; the default gives
    // a plain WispListData.
    virtual std::shared_ptr<WispListBase> makeWispList(std::string boxName, std::vector<Key> keys) const;

private:
    std::vector<ResolvedAdapter> m_adapters; // registration order
    std::array<int, 256> m_indexByTypeId{};  // index into m_adapters + 1; 0 = none
};

} // namespace wisp
