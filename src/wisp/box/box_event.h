#pragma once

// One change of a box: its key and new value; a deletion has a null value.

#include "wisp/binary/key.h"
#include "wisp/binary/value.h"

namespace wisp {

struct BoxEvent {
    Key key;
    Value value;          // null for a deletion
    bool deleted = false; // true for a deletion

    // Key and value decide; a put of null equals a deletion.
    friend bool operator==(const BoxEvent& a, const BoxEvent& b) { return a.key == b.key && a.value == b.value; }
};

} // namespace wisp
