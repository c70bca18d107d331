#pragma once

// Asking for memory ahead of its use. Walks over many entries whose objects
// lie in memory in no order the processor can guess (frames in key order,
// the caller's values) ask for the entries a few steps ahead, so that the
// waits for memory overlap instead of coming one after the other.

#include "wisp/binary/value.h"

#include <memory>
#include <string>
#include <variant>

namespace wisp {

inline void prefetch(const void* p)
{
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(p);
#else
    (void)p;
#endif
}

// The memory that reading a value touches first beyond the value itself: a
// text's bytes, or the object a list, map or record points to; with
// `inside`, also the first elements of a list or map (whose object must be
// at hand by then, asked for a few steps before).
inline void prefetchValue(const Value& value, bool inside)
{
    if (const auto* text = std::get_if<std::string>(&value.v)) {
        prefetch(text->data());
    } else if (const auto* map = std::get_if<std::shared_ptr<Map>>(&value.v)) {
        if (!*map)
            return;
        prefetch(map->get());
        if (inside && !(*map)->entries.empty()) {
            prefetch((*map)->entries.data());
            prefetch(reinterpret_cast<const char*>((*map)->entries.data()) + 64);
        }
    } else if (const auto* list = std::get_if<std::shared_ptr<List>>(&value.v)) {
        if (!*list)
            return;
        prefetch(list->get());
        if (inside && !(*list)->items.empty())
            prefetch((*list)->items.data());
    } else if (const auto* record = std::get_if<std::shared_ptr<Record>>(&value.v)) {
        prefetch(record->get());
    }
}

} // namespace wisp
