#pragma once

// Storing a new record that carries its own key (terminID, vID, pieceID, a
// pupil's sid): add it under the store's automatic key, write that key into
// the record, and put the record again under it. Automatic keys are the
// largest integer keys, so the key just given is the last one in key order.

#include "wisp/box/box.h"

#include <memory>

namespace kobrix {

// Returns the key given. When the second write fails, the half-stored record
// (still without its own key) is taken out again and the record's own key
// field is restored before the store's error is passed on, so that saving
// once more stores one record, not two.
template <class T, class M>
std::int64_t addWithOwnKey(const wisp::Box<T>& box, const std::shared_ptr<T>& record, M T::*ownKey)
{
    const M before = (*record).*ownKey;
    box.add(record);
    const wisp::Key key = box.keyAt(static_cast<std::int64_t>(box.length()) - 1);
    try {
        (*record).*ownKey = key.asInt();
        box.put(key, record);
    } catch (...) {
        (*record).*ownKey = before;
        try {
            box.deleteKey(key);
        } catch (...) {
            // The first error is the one to report.
        }
        throw;
    }
    return key.asInt();
}

} // namespace kobrix
