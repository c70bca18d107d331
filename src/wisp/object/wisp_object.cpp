/*
 * Keeps an object's tie to its box and, for each list holding it, a count of the places it takes
 * there. Lists raise and lower the counts as elements come and go; dispose() clears them, so a
 * flagged list finds 0 and drops the object.
 */
#include "wisp/object/wisp_object.h"

#include "wisp/box/box_base.h"
#include "wisp/object/wisp_list_impl.h"
#include "wisp/util/wisp_error.h"

#include <algorithm>

namespace wisp {

void WispObject::requireInitialized() const
{
    if (!m_box)
        throw WispError("This object is not stored in a box.");
}

void WispObject::dispose()
{
    // The lists must be flagged before m_lists is cleared, as it is the only way back to them.
    for (const auto& [list, count] : m_lists) {
        if (list->hasDelegate())
            list->invalidate();
    }
    m_lists.clear();
    m_box = nullptr;
    m_key.reset();
}

void WispObject::save()
{
    requireInitialized();
    m_box->put(*m_key, Value(std::static_pointer_cast<Record>(shared_from_this())));
}

void WispObject::linkWispList(WispListImpl* list)
{
    requireInitialized();
    for (auto& entry : m_lists) {
        if (entry.first == list) {
            ++entry.second;
            return;
        }
    }
    m_lists.emplace_back(list, 1);
}

void WispObject::unlinkWispList(WispListImpl* list)
{
    const auto it = std::find_if(m_lists.begin(), m_lists.end(), [&](const auto& e) { return e.first == list; });
    if (it == m_lists.end())
        return;
    // With a count of 2, removing one place leaves 1 and the entry stays.
    if (--it->second <= 0)
        m_lists.erase(it);
}

void WispObject::forgetWispList(WispListImpl* list)
{
    std::erase_if(m_lists, [&](const auto& e) { return e.first == list; });
}

int WispObject::wispListCount(const WispListImpl* list) const
{
    for (const auto& [l, count] : m_lists) {
        if (l == list)
            return count;
    }
    return 0;
}

} // namespace wisp
