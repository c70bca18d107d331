#include "wisp/box/box_base_impl.h"

#include "wisp/binary/binary_writer_impl.h"
#include "wisp/binary/prefetch.h"
#include "wisp/box/compaction_strategy.h"
#include "wisp/util/wisp_error.h"
#include "wisp/wisp_impl.h"

#include <iostream>

namespace wisp {

namespace {

// Sorts the write's order once all its keys were added; a write into an
// empty file goes there in that order (`fileOrder`), others in call order
// (null).
template <class Written>
const StorageBackendFile::Order* sortedFileOrder(Keystore::BatchOrder& order, const Written& written,
                                                 bool intoEmptyFile, StorageBackendFile::Order& fileOrder)
{
    order.sort(written);
    if (!intoEmptyFile)
        return nullptr;
    fileOrder.resize(order.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        fileOrder[i] = order[i];
    return &fileOrder;
}

} // namespace

BoxBaseImpl::BoxBaseImpl(WispImpl& store, std::string name, std::unique_ptr<StorageBackendFile> backend,
                         std::type_index valueType)
    : m_store(store), m_name(std::move(name)), m_backend(std::move(backend)), m_valueType(valueType), m_keystore(this)
{}

BoxBaseImpl::~BoxBaseImpl() = default;

void BoxBaseImpl::initialize()
{
    m_backend->initialize(m_store, m_keystore);
}

void BoxBaseImpl::checkOpen() const
{
    if (!m_open)
        throw WispError("Box is closed.");
}

Keystore::KeyView BoxBaseImpl::keys() const
{
    checkOpen();
    return m_keystore.getKeys();
}

std::size_t BoxBaseImpl::length() const
{
    checkOpen();
    return m_keystore.length();
}

Key BoxBaseImpl::keyAt(std::int64_t index) const
{
    checkOpen();
    return m_keystore.keyAt(index);
}

bool BoxBaseImpl::containsKey(const Key& key) const
{
    checkOpen();
    return m_keystore.containsKey(key);
}

Value BoxBaseImpl::getValue(const Key& key) const
{
    checkOpen();
    const Value* value = m_keystore.value(key);
    return value ? *value : Value();
}

const Value& BoxBaseImpl::getValueAt(std::int64_t index) const
{
    checkOpen();
    return m_keystore.getAt(index)->value;
}

Keystore::ValueView BoxBaseImpl::valuesView() const
{
    checkOpen();
    return m_keystore.getValues();
}

std::map<Key, Value, KeyLess> BoxBaseImpl::toValueMap() const
{
    std::map<Key, Value, KeyLess> map;
    for (const FramePtr& frame : m_keystore.frames())
        map.emplace_hint(map.end(), frame->key, frame->value);
    return map;
}

void BoxBaseImpl::write(const std::vector<FramePtr>& frames)
{
    checkOpen();
    if (frames.empty())
        return;
    // A write of many frames into an empty box file goes to the file in
    // key order (the frames of one key in call order, so the box is the
    // same): the next opening then finds the keys sorted. Elsewhere the
    // frames go in call order. Each key is read for the sort while its frame
    // is encoded. Encoding comes first: a key or value that cannot be
    // stored fails the write before the index changes or anyone hears of it.
    Keystore::BatchOrder order(frames.size());
    StorageBackendFile::Order fileOrder;
    std::vector<std::uint8_t> bytes;
    if (frames.size() == 1) {
        bytes = StorageBackendFile::encodeFrames(m_store, frames);
    } else {
        const bool intoEmptyFile = m_backend->writeOffset() == 0;
        bytes = StorageBackendFile::encodeFrames(
            m_store, frames, [&](std::size_t i) { order.add(frames[i]->key); },
            [&] { return sortedFileOrder(order, frames, intoEmptyFile, fileOrder); });
    }
    const StorageBackendFile::Order* inFile = fileOrder.empty() ? nullptr : &fileOrder;
    if (!m_keystore.beginBatch(frames, order))
        return;
    try {
        m_backend->append(std::move(bytes), frames, inFile);
    } catch (...) {
        m_keystore.cancelTransaction();
        throw;
    }
    m_keystore.commitTransaction();
    performCompactionIfNeeded();
}

void BoxBaseImpl::put(const Key& key, const Value& value)
{
    putAll({{key, value}});
}

void BoxBaseImpl::putAt(std::int64_t index, const Value& value)
{
    const Key key = keyAt(index);
    put(key, value);
}

void BoxBaseImpl::writePlain(const Entries& entries)
{
    // As write, but no frame is made: the entries are encoded as they are,
    // and the index takes their values once the bytes are in the file (no
    // one hears of the write and nothing in it can fail its checks).
    Keystore::BatchOrder order(entries.size());
    StorageBackendFile::Order fileOrder;
    std::vector<std::uint32_t> lengths;
    const bool intoEmptyFile = m_backend->writeOffset() == 0;
    const std::uint64_t start = m_backend->writeOffset();
    // Each value is held right after its encoding, while its object is at
    // hand: taking it in key order would wait on memory for most of them.
    m_keystore.reserveHeld(entries.size());
    const std::size_t held = m_keystore.heldCount();
    const std::uint8_t* kept = nullptr;
    try {
        // Encoded in call order; the file order is chosen below.
        std::vector<std::uint8_t> bytes =
            StorageBackendFile::encodeEntries(m_store, entries, lengths,
                                              [&](std::size_t i) {
                                                  order.add(entries[i].first);
                                                  m_keystore.holdWritten(entries[i].second);
                                              },
                                              {});
        // Into an empty file in key order, but kept in memory as encoded.
        if (sortedFileOrder(order, entries, intoEmptyFile, fileOrder))
            kept = m_backend->appendInOrder(std::move(bytes), lengths, fileOrder);
        else
            kept = m_backend->appendBytes(std::move(bytes));
    } catch (...) {
        m_keystore.dropHeld(held);
        throw;
    }

    std::vector<Keystore::Placed> placed(entries.size());
    std::uint64_t inMemory = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        placed[i].bytes = kept + inMemory;
        placed[i].length = lengths[i];
        placed[i].key = Keystore::keyInFrame(entries[i].first, placed[i].bytes);
        inMemory += lengths[i];
    }
    std::uint64_t inFile = 0;
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const std::size_t i = fileOrder.empty() ? k : fileOrder[k];
        placed[i].offset = start + inFile;
        inFile += lengths[i];
    }
    m_keystore.storeWritten(entries, order, placed, held);
    performCompactionIfNeeded();
}

void BoxBaseImpl::putAll(const Entries& entries)
{
    checkOpen();
    if (entries.size() > 1 && m_keystore.canStorePlain(entries)) {
        writePlain(entries);
        return;
    }
    std::vector<FramePtr> frames;
    frames.reserve(entries.size());
    // Copying an entry reads its key's text and its value's object.
    constexpr std::size_t kAhead = 8;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i + kAhead < entries.size()) {
            const auto& [key, value] = entries[i + kAhead];
            if (key.isString())
                prefetch(key.asString().data());
            prefetchValue(value, false);
        }
        frames.push_back(makeFrame(entries[i].first, entries[i].second));
    }
    write(frames);
}

std::int64_t BoxBaseImpl::add(const Value& value)
{
    checkOpen();
    const std::int64_t key = m_keystore.autoIncrement();
    put(Key(key), value);
    return key;
}

std::vector<std::int64_t> BoxBaseImpl::addAll(const std::vector<Value>& values)
{
    checkOpen();
    std::vector<std::int64_t> keys;
    std::vector<FramePtr> frames;
    for (const Value& value : values) {
        const std::int64_t key = m_keystore.autoIncrement();
        keys.push_back(key);
        frames.push_back(makeFrame(Key(key), value));
    }
    write(frames);
    return keys;
}

void BoxBaseImpl::deleteKey(const Key& key)
{
    deleteAll({key});
}

void BoxBaseImpl::deleteAt(std::int64_t index)
{
    const Key key = keyAt(index);
    deleteKey(key);
}

void BoxBaseImpl::deleteAll(const std::vector<Key>& keys)
{
    checkOpen();
    std::vector<FramePtr> frames;
    for (const Key& key : keys) {
        if (m_keystore.containsKey(key))
            frames.push_back(makeDeletionFrame(key));
    }
    write(frames);
}

std::size_t BoxBaseImpl::clear()
{
    checkOpen();
    m_keystore.detachFromAppended(true);
    m_backend->clear();
    return m_keystore.clear();
}

void BoxBaseImpl::compact()
{
    checkOpen();
    if (!m_backend->supportsCompaction() || m_keystore.deletedEntries() == 0 || m_backend->isCompacting())
        return;
    m_backend->setCompacting();
    m_keystore.detachFromAppended(false);
    // Written from the bytes in memory; values that were never read stay bytes.
    const std::vector<std::int64_t> offsets = m_backend->compactPlaces(m_keystore.livePlaces());
    m_keystore.moved(offsets, m_backend->bytes());
    m_keystore.resetDeletedEntries();
}

void BoxBaseImpl::performCompactionIfNeeded()
{
    if (!defaultCompactionStrategy(m_keystore.length(), m_keystore.deletedEntries()))
        return;
    // The write that got here is in the file; a failed compaction must not
    // report it as failed. The old file stays in use and no further
    // compaction of this box runs until it is opened again.
    try {
        compact();
    } catch (const std::exception& e) {
        std::cerr << "Could not compact box " << m_name << ": " << e.what() << std::endl;
    }
}

void BoxBaseImpl::flush()
{
    // A closed box was forced to disk when it closed.
    if (m_open)
        m_backend->flush();
}

ChangeNotifier::Subscription BoxBaseImpl::watch(ChangeNotifier::Listener listener, ChangeNotifier::DoneListener onDone)
{
    checkOpen();
    return m_keystore.watch(std::move(listener), std::move(onDone));
}

void BoxBaseImpl::unwatch(ChangeNotifier::Subscription subscription)
{
    m_keystore.unwatch(subscription);
}

void BoxBaseImpl::close()
{
    if (!m_open)
        return;
    m_open = false;
    m_keystore.close();
    m_store.unregisterBox(*this);
    m_backend->close();
}

} // namespace wisp
