/*
 * Builds the text of a frame; a deletion returns early without its offset, and a key or text value
 * stands unquoted.
 */
#include "wisp/binary/frame.h"

namespace wisp {

std::string Frame::toString() const
{
    std::string len = length ? std::to_string(*length) : "null";
    if (deleted)
        return "Frame.deleted(key: " + keyToString(key) + ", length: " + len + ")";
    return "Frame(key: " + keyToString(key) + ", value: " + valueToString(value) + ", length: " + len +
           ", offset: " + std::to_string(offset) + ")";
}

} // namespace wisp
