/*
 * Finds the adapter for a stored type byte or for a run-time value. Adapters lie in one vector in
 * registration order; a table indexed by type byte holds each one's position plus one. Lookup by
 * byte goes through the table, while lookup by value scans the vector, so order decides when
 * several adapters fit.
 */
#include "wisp/registry/type_registry_impl.h"

#include "wisp/adapters/big_int_adapter.h"
#include "wisp/adapters/date_time_adapters.h"
#include "wisp/binary/wisp_list_data.h"
#include "wisp/util/wisp_error.h"

#include <iostream>

namespace wisp {

TypeRegistryImpl::TypeRegistryImpl()
{
    registerAdapter(std::make_shared<DateTimeWithTimezoneAdapter>(), true);
    registerAdapter(std::make_shared<DateTimeAdapter>(), true);
    registerAdapter(std::make_shared<BigIntAdapter>(), true);
}

void TypeRegistryImpl::registerAdapter(std::shared_ptr<TypeAdapterBase> adapter, bool internal)
{
    if (!adapter)
        throw WispError("Cannot register an absent adapter.");
    const std::string typeName = adapter->valueTypeName();
    // This only prints a warning; the adapter is still registered.
    if (typeName.empty() || typeName == "Record" || typeName == "Object")
        std::cout << "An adapter registered without its record type would take over every write; "
                     "register each adapter for its concrete record type."
                  << std::endl;

    const int n = adapter->typeId();
    int stored = n;
    if (!internal) {
        if (n < 0 || n > 223)
            throw WispError("TypeId " + std::to_string(n) + " not allowed.");
        // Ids 0 to 223 become 32 to 255, which fills the type byte without touching the ids below
        // 32.
        stored = n + 32;
        if (m_indexByTypeId[static_cast<std::size_t>(stored)] != 0)
            throw WispError("An adapter is already registered for typeId " + std::to_string(n) + ".");
    } else if (n < 0 || n > 255) {
        // A type byte cannot hold it; nothing could ever be read back.
        throw WispError("TypeId " + std::to_string(n) + " not allowed.");
    }

    int& slot = m_indexByTypeId[static_cast<std::size_t>(stored)];
    // Only internal adapters get here with a taken slot, since an application duplicate has
    // already thrown.
    if (slot != 0) {
        // Replaced in place: the registration order stays that of the first.
        m_adapters[static_cast<std::size_t>(slot - 1)] = ResolvedAdapter{std::move(adapter), stored};
        return;
    }
    m_adapters.push_back(ResolvedAdapter{std::move(adapter), stored});
    // The size after the push is the index plus one, so the first adapter gets 1 and 0 keeps
    // meaning none.
    slot = static_cast<int>(m_adapters.size());
}

// The result points into m_adapters, so use it before another registration can move the vector's
// storage.
const ResolvedAdapter* TypeRegistryImpl::findAdapterForTypeId(int storedTypeId) const
{
    if (storedTypeId < 0 || storedTypeId > 255)
        return nullptr;
    int slot = m_indexByTypeId[static_cast<std::size_t>(storedTypeId)];
    return slot == 0 ? nullptr : &m_adapters[static_cast<std::size_t>(slot - 1)];
}

const ResolvedAdapter* TypeRegistryImpl::findAdapterForValue(const Value& value) const
{
    // Exact matches go first: if a base type's adapter was registered before a derived type's, a
    // derived value still gets its own adapter.
    for (const auto& r : m_adapters)
        if (r.adapter->matchesExactly(value))
            return &r;
    for (const auto& r : m_adapters)
        if (r.adapter->accepts(value))
            return &r;
    return nullptr;
}

std::shared_ptr<WispListBase> TypeRegistryImpl::makeWispList(std::string boxName, std::vector<Key> keys) const
{
    return std::make_shared<WispListData>(std::move(boxName), std::move(keys));
}

} // namespace wisp
