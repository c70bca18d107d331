#pragma once

// Asking for memory ahead of its use. Walks over many entries whose objects
// lie in memory in no order the processor can guess (frames in key order,
// the caller's values) ask for the entries a few steps ahead, so that the
// waits for memory overlap instead of coming one after the other.

#include "wisp/binary/value.h"

#include <cstddef>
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

// Asks for the cache lines of `bytes` bytes from `p` on, at most `most`.
inline void prefetchLines(const void* p, std::size_t bytes, std::size_t most)
{
    const char* at = static_cast<const char*>(p);
    for (std::size_t i = 0; i < bytes && i < most * 64; i += 64)
        prefetch(at + i);
}

// The memory that reading a value touches first beyond the value itself: a
// text's bytes, or the object a list, map or record points to; with
// `inside`, also the elements of a list or map (whose object must be at
// hand by then, asked for a few steps before), up to eight cache lines.
inline void prefetchValue(const Value& value, bool inside)
{
    constexpr std::size_t kLines = 8;
    if (const auto* text = std::get_if<std::string>(&value.v)) {
        prefetch(text->data());
    } else if (const auto* map = std::get_if<std::shared_ptr<Map>>(&value.v)) {
        if (!*map)
            return;
        prefetch(map->get());
        if (inside)
            prefetchLines((*map)->entries.data(), (*map)->entries.size() * sizeof((*map)->entries[0]), kLines);
    } else if (const auto* list = std::get_if<std::shared_ptr<List>>(&value.v)) {
        if (!*list)
            return;
        prefetch(list->get());
        if (inside)
            prefetchLines((*list)->items.data(), (*list)->items.size() * sizeof(Value), kLines);
    } else if (const auto* record = std::get_if<std::shared_ptr<Record>>(&value.v)) {
        prefetch(record->get());
    }
}

// One step further, for a map or list whose elements are at hand (asked for
// with prefetchValue(value, true) a few steps before): what its elements
// point to, the bytes of texts too long to lie in the element itself and
// the objects of lists and maps.
inline void prefetchElements(const Value& value)
{
    constexpr std::size_t kInline = 15; // longer texts lie outside the string
    // A short element list only: a long one is read long after.
    const auto one = [](const Value& element) {
        if (const auto* text = std::get_if<std::string>(&element.v)) {
            if (text->size() > kInline)
                prefetch(text->data());
        } else if (element.isList() || element.isMap()) {
            prefetchValue(element, false);
        }
    };
    constexpr std::size_t kMost = 16;
    if (const auto* map = std::get_if<std::shared_ptr<Map>>(&value.v)) {
        if (*map && (*map)->entries.size() <= kMost)
            for (const auto& [key, element] : (*map)->entries) {
                one(key);
                one(element);
            }
    } else if (const auto* list = std::get_if<std::shared_ptr<List>>(&value.v)) {
        if (*list && (*list)->items.size() <= kMost)
            for (const Value& element : (*list)->items)
                one(element);
    }
}

} // namespace wisp
