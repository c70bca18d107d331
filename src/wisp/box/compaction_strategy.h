#pragma once

#include <cstddef>

namespace wisp {

// A box is compacted once more than 60 of its file's frames are dead and
// they make up more than 15 % of its live entries (both strictly).
inline bool defaultCompactionStrategy(std::size_t entries, std::size_t deletedEntries)
{
    if (deletedEntries <= 60)
        return false;
    return entries == 0 || static_cast<double>(deletedEntries) / static_cast<double>(entries) > 0.15;
}

} // namespace wisp
