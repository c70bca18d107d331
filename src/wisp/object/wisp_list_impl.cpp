/*
 * Turns a stored list of keys into shared pointers to the objects of one open box and keeps list
 * and objects in step. Element access and changes go through delegate(), which looks the keys up
 * on first use and, after an invalidation, filters out objects that left the box. Each place an
 * object takes here is counted in the object itself, and that count decides what the filter keeps.
 */
#include "wisp/object/wisp_list_impl.h"

#include "wisp/box/box_value_traits.h"
#include "wisp/util/wisp_error.h"
#include "wisp/wisp_impl.h"

namespace wisp {

WispListImpl::WispListImpl(WispImpl& store, std::string boxName, std::vector<Key> keys)
    : WispListData(std::move(boxName), std::move(keys)), m_store(store)
{}

WispListImpl::~WispListImpl()
{
    // The objects must not keep a pointer to a list that is gone.
    if (m_delegate) {
        // Forgetting drops the object's whole entry for this list, so an object held twice needs
        // no special care.
        for (const auto& object : *m_delegate)
            object->forgetWispList(this);
    }
}

const std::vector<Key>& WispListImpl::keys() const
{
    // An unresolved list hands back its stored keys untouched, so this path needs no open box.
    if (!m_delegate)
        return m_keys;
    const_cast<WispListImpl*>(this)->delegate();
    m_currentKeys.clear();
    for (const auto& object : *m_delegate) {
        if (object->key())
            m_currentKeys.push_back(*object->key());
    }
    // The result is a shared buffer that the next call refills; copy it to keep it.
    return m_currentKeys;
}

BoxImpl& WispListImpl::box()
{
    // Only a successful lookup is cached, so a list used too early works once its box is open.
    if (m_box)
        return *m_box;
    auto box = m_store.getBoxWithoutCheckInternal(m_boxName);
    if (!box)
        throw WispError("This list needs the open box \"" + m_boxName + "\" first.");
    if (box->lazy())
        throw WispError("The box \"" + m_boxName + "\" is a lazy box; WispLists need a normal box.");
    m_box = std::move(box);
    return *m_box;
}

const std::vector<WispListImpl::ObjectPtr>& WispListImpl::delegate()
{
    if (m_invalidated) {
        std::vector<ObjectPtr> kept;
        for (const auto& object : *m_delegate) {
            // Leaving the box wiped the object's counts, so it reads 0 here even if it has been
            // stored again since. With a, b, a in the list and a deleted, only b stays.
            if (object->wispListCount(this) > 0)
                kept.push_back(object);
        }
        m_delegate = std::move(kept);
        m_invalidated = false;
    } else if (!m_delegate) {
        BoxImpl& source = box();
        std::vector<ObjectPtr> objects;
        for (const Key& key : m_keys) {
            if (!source.containsKey(key))
                continue;
            const Value value = source.getValue(key);
            auto object = std::dynamic_pointer_cast<WispObject>(value.isRecord() ? value.asRecord() : nullptr);
            if (!object)
                throw TypeError("type '" + valueTypeName(value) + "' is not a subtype of type 'WispObject'");
            // Linked once per place: the keys 1, 2, 1 give the first object a count of 2.
            object->linkWispList(this);
            objects.push_back(std::move(object));
        }
        m_delegate = std::move(objects);
    }
    return *m_delegate;
}

bool WispListImpl::contains(const ObjectPtr& object)
{
    for (const auto& element : delegate()) {
        if (element == object)
            return true;
    }
    return false;
}

void WispListImpl::checkElementIsValid(const WispObject& object)
{
    // An object in no box has a null box() and is refused here too.
    if (object.box() != &box())
        throw WispError("The objects of this list must be stored in the box \"" + m_boxName + "\".");
}

void WispListImpl::add(const ObjectPtr& object)
{
    checkElementIsValid(*object);
    // Filter before linking: an object deleted and stored again would otherwise count 1 during the
    // filter, and its old places would come back.
    delegate();
    object->linkWispList(this);
    m_delegate->push_back(object);
}

void WispListImpl::set(std::size_t index, const ObjectPtr& object)
{
    checkElementIsValid(*object);
    delegate();
    // The index applies to the filtered list, and at() throws before any count changes. The copy
    // keeps the old object alive until it is unlinked.
    ObjectPtr old = m_delegate->at(index);
    object->linkWispList(this);
    (*m_delegate)[index] = object;
    old->unlinkWispList(this);
}

void WispListImpl::addAll(const std::vector<ObjectPtr>& objects)
{
    // All objects are checked before the first is added, so one from another box leaves the list
    // unchanged.
    for (const auto& object : objects)
        checkElementIsValid(*object);
    delegate();
    for (const auto& object : objects) {
        object->linkWispList(this);
        m_delegate->push_back(object);
    }
}

void WispListImpl::setLength(std::size_t length)
{
    delegate();
    if (length > m_delegate->size())
        throw RangeError("A list of stored objects cannot hold empty places.");
    // Cutting a, b, a to length 1 removes b's entry and lowers a's count from 2 to 1.
    for (std::size_t i = length; i < m_delegate->size(); ++i)
        (*m_delegate)[i]->unlinkWispList(this);
    m_delegate->resize(length);
}

void WispListImpl::removeAt(std::size_t index)
{
    delegate();
    ObjectPtr old = m_delegate->at(index);
    m_delegate->erase(m_delegate->begin() + static_cast<std::ptrdiff_t>(index));
    old->unlinkWispList(this);
}

} // namespace wisp
