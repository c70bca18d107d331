#include "wisp/wisp_impl.h"

#include "wisp/object/wisp_list_impl.h"
#include "wisp/util/wisp_error.h"

namespace wisp {

WispImpl::WispImpl() : m_fs(&posixFileSystem()) {}

WispImpl::~WispImpl()
{
    // Let go of the locks and force the files to disk.
    try {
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
    std::shared_ptr<BoxImpl> box;
    try {
        auto backend = m_manager->open(lower, m_home);
        box = std::make_shared<BoxImpl>(*this, lower, std::move(backend), type);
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
    m_boxes.emplace(lower, box);
    m_openOrder.push_back(lower);
    if (const auto& repair = box->backend().repair(); repair && m_repairHandler) {
        try {
            m_repairHandler(*repair);
        } catch (...) {
        }
    }
    return box;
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
    if (it != m_boxes.end() && it->second.get() == &box) {
        m_boxes.erase(it);
        std::erase(m_openOrder, box.name());
    }
}

void WispImpl::close()
{
    std::exception_ptr failure;
    auto boxes = m_boxes;
    for (auto& [name, box] : boxes) {
        try {
            box->close();
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    m_boxes.clear();
    m_openOrder.clear();
    if (failure)
        std::rethrow_exception(failure);
}

std::shared_ptr<WispListBase> WispImpl::makeWispList(std::string boxName, std::vector<Key> keys) const
{
    return std::make_shared<WispListImpl>(const_cast<WispImpl&>(*this), std::move(boxName), std::move(keys));
}

} // namespace wisp
