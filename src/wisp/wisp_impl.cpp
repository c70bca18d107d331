/*
 * Keeps the registry of open boxes and takes boxes through opening, holding, committing and
 * closing. Opening and holding share one path: makeBox builds and initialises the box, then adopt
 * registers it, so a box that fails on the way never enters the map. The map, the opening order
 * and the held list all use lower-case names and have to change together. A closing box calls back
 * into unregisterBox, which is why the loops that close boxes run over copies.
 */
#include "wisp/wisp_impl.h"

#include "wisp/object/wisp_list_impl.h"
#include "wisp/util/wisp_error.h"

namespace wisp {

WispImpl::WispImpl() : m_fs(&posixFileSystem()) {}

WispImpl::~WispImpl()
{
    // Let go of the locks and force the files to disk.
    try {
        // An exception leaving a destructor would end the process, so a failed close is dropped
        // here.
        close();
    } catch (...) {
    }
}

WispImpl& Wisp()
{
    static WispImpl store;
    return store;
}

std::string WispImpl::lowerCase(const std::string& name)
{
    std::string lower = name;
    for (char& c : lower) {
        // Only A to Z change, whatever the locale: the UTF-8 bytes of "Ä" and "ä" stay different
        // and name two boxes.
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

void WispImpl::init(const std::string& folder)
{
    m_home = folder;
    m_manager.emplace(*m_fs);
}

void WispImpl::setFileSystem(FileSystem& fs)
{
    m_fs = &fs;
    // Without a manager there is nothing to replace: the one made later takes m_fs as it is then.
    if (m_manager)
        m_manager.emplace(fs);
}

bool WispImpl::isBoxOpen(const std::string& name) const
{
    return m_boxes.count(lowerCase(name)) != 0;
}

std::shared_ptr<BoxImpl> WispImpl::getBoxWithoutCheckInternal(const std::string& name) const
{
    const auto it = m_boxes.find(lowerCase(name));
    return it == m_boxes.end() ? nullptr : it->second;
}

std::shared_ptr<BoxImpl> WispImpl::boxImpl(const std::string& name, std::type_index type) const
{
    const std::string lower = lowerCase(name);
    const auto it = m_boxes.find(lower);
    if (it == m_boxes.end())
        throw WispError("Box is not open: open it with Wisp.openBox() first.");
    const auto& box = it->second;
    // A lazy box is refused even when its value type matches.
    if (box->lazy() || box->valueType() != type) {
        throw WispError("The box \"" + lower + "\" is already open with the type " +
                        (box->lazy() ? "LazyBox<" : "Box<") + typeDisplayName(box->valueType()) + ">.");
    }
    return box;
}

std::shared_ptr<BoxImpl> WispImpl::openBoxImpl(const std::string& name, std::type_index type)
{
    const std::string lower = lowerCase(name);
    if (m_boxes.count(lower))
        return boxImpl(lower, type);
    if (!m_manager)
        m_manager.emplace(*m_fs);
    const std::shared_ptr<BoxImpl> box = makeBox(lower, type, [&] { return m_manager->open(lower, m_home); });
    adopt(lower, box);
    // The box is registered by now, so the handler can already find it by name.
    if (const auto& repair = box->backend().repair(); repair && m_repairHandler) {
        try {
            m_repairHandler(*repair);
        } catch (...) {
        }
    }
    return box;
}

std::shared_ptr<BoxImpl> WispImpl::holdBoxImpl(const std::string& name, std::type_index type, const std::string& folder)
{
    const std::string lower = lowerCase(name);
    if (m_boxes.count(lower))
        throw WispError("The box \"" + lower + "\" is open already and cannot be held.");
    if (!m_manager)
        m_manager.emplace(*m_fs);
    const std::shared_ptr<BoxImpl> box = makeBox(lower, type, [&] { return m_manager->hold(lower, folder); });
    adopt(lower, box);
    m_held.push_back(lower);
    return box;
}

std::shared_ptr<BoxImpl> WispImpl::makeBox(const std::string& lower, std::type_index type,
                                           const std::function<std::unique_ptr<StorageBackendFile>()>& backend)
{
    std::shared_ptr<BoxImpl> box;
    try {
        box = std::make_shared<BoxImpl>(*this, lower, backend(), type);
        // Set before initialize, because stored values pass through the upgrader while the box
        // opens.
        if (const auto up = m_upgraders.find(type); up != m_upgraders.end())
            box->setValueUpgrader(up->second);
        box->initialize();
    } catch (...) {
        // Closing the half-made box lets go of a lock it got; it never
        // touches a lock file that another process holds.
        if (box) {
            try {
                box->close();
            } catch (...) {
            }
        }
        throw;
    }
    return box;
}

void WispImpl::adopt(const std::string& lower, const std::shared_ptr<BoxImpl>& box)
{
    m_boxes.emplace(lower, box);
    m_openOrder.push_back(lower);
}

void WispImpl::commitHeld()
{
    std::vector<std::shared_ptr<BoxImpl>> boxes;
    for (const std::string& name : m_held)
        boxes.push_back(m_boxes.at(name));
    // Counts the locks taken so far. If the third of four fails, it is 2, and just the first two
    // are released.
    std::size_t locked = 0;
    try {
        for (; locked < boxes.size(); ++locked)
            boxes[locked]->backend().lockHeld();
    } catch (...) {
        for (std::size_t i = 0; i < locked; ++i)
            boxes[i]->backend().unlockHeld();
        throw;
    }
    // From here the boxes count as open, even one whose write fails below.
    m_held.clear();
    std::exception_ptr failure;
    for (const auto& box : boxes) {
        try {
            box->backend().writeHeld();
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}

void WispImpl::dropHeld()
{
    // Each close can erase its name from m_held, which would invalidate a loop over m_held itself.
    const std::vector<std::string> held = m_held;
    for (const std::string& name : held) {
        if (const auto box = getBoxWithoutCheckInternal(name)) {
            try {
                box->close();
            } catch (...) {
            }
        }
    }
    m_held.clear();
}

void WispImpl::setValueUpgrader(std::type_index type, ValueUpgrader upgrader)
{
    if (upgrader)
        m_upgraders[type] = std::move(upgrader);
    else
        m_upgraders.erase(type);
}

void WispImpl::unregisterBox(const BoxBaseImpl& box)
{
    const auto it = m_boxes.find(box.name());
    // The name alone is not enough: a box that was never registered, such as one that failed in
    // makeBox, must not remove another box under its name.
    if (it != m_boxes.end() && it->second.get() == &box) {
        m_boxes.erase(it);
        std::erase(m_openOrder, box.name());
        std::erase(m_held, box.name());
    }
}

void WispImpl::close()
{
    std::exception_ptr failure;
    // The copy keeps the loop valid while boxes unregister themselves, and keeps each box alive
    // during its close.
    auto boxes = m_boxes;
    for (auto& [name, box] : boxes) {
        try {
            box->close();
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    // Drops boxes whose close failed before they were unregistered.
    m_boxes.clear();
    m_openOrder.clear();
    m_held.clear();
    if (failure)
        std::rethrow_exception(failure);
}

std::shared_ptr<WispListBase> WispImpl::makeWispList(std::string boxName, std::vector<Key> keys) const
{
    return std::make_shared<WispListImpl>(const_cast<WispImpl&>(*this), std::move(boxName), std::move(keys));
}

} // namespace wisp
