/*
 * Runs the store comparison's operations on a LevelDB database kept in a subfolder of the given
 * folder. open must come first, since the writes, the reads and the compaction go through m_db.
 * loadAll copies the database into a sorted map that stays in memory until close. A bad status
 * becomes a runtime_error in check, except in getAll, where it counts as not found.
 */
#pragma once

// LevelDB with its default options (no bloom filter, 8 MB block cache,
// 4 MB write buffer, Snappy compression when built in).

#include "store_peers/subject.h"

#include <leveldb/db.h>
#include <leveldb/write_batch.h>
#include <map>
#include <memory>
#include <stdexcept>

namespace peers {

class LeveldbSubject final : public Subject {
public:
    ~LeveldbSubject() override { close(); }

    std::string name() const override { return "leveldb"; }
    std::string durability() const override { return "WriteOptions::sync=false (default): no fsync per write"; }

    void open(const std::string& folder) override
    {
        leveldb::Options options;
        options.create_if_missing = true;
        // m_db takes the pointer only after the check, so a failed open throws and leaves m_db as
        // it was.
        leveldb::DB* db = nullptr;
        check(leveldb::DB::Open(options, folder + "/leveldb", &db));
        m_db.reset(db);
    }

    void close() override
    {
        m_records.clear();
        m_db.reset();
    }

    void putAll(const Batch& batch) override
    {
        // The whole batch is applied atomically by one Write, while putEach makes one write per
        // record.
        leveldb::WriteBatch write;
        for (const Item& item : batch.items)
            write.Put(item.key, item.bytes);
        check(m_db->Write(leveldb::WriteOptions(), &write));
    }

    void putEach(const Batch& batch) override
    {
        for (const Item& item : batch.items)
            check(m_db->Put(leveldb::WriteOptions(), item.key, item.bytes));
    }

    std::size_t loadAll() override
    {
        std::unique_ptr<leveldb::Iterator> it(m_db->NewIterator(leveldb::ReadOptions()));
        // Keys arrive in bytewise order, which is also std::string's order, so the hint at the end
        // spares a tree search per record.
        for (it->SeekToFirst(); it->Valid(); it->Next())
            m_records.emplace_hint(m_records.end(), it->key().ToString(), it->value().ToString());
        // Valid() also turns false on a read error; only the status tells that from the end of the
        // data.
        check(it->status());
        return m_records.size();
    }

    void compact() override { m_db->CompactRange(nullptr, nullptr); }

    std::size_t getAll(const Batch& all, const std::vector<std::size_t>& order) override
    {
        std::size_t found = 0;
        std::string value;
        const leveldb::ReadOptions options;
        for (const std::size_t i : order)
            found += m_db->Get(options, all.items[i].key, &value).ok();
        return found;
    }

private:
    static void check(const leveldb::Status& status)
    {
        if (!status.ok())
            throw std::runtime_error("leveldb: " + status.ToString());
    }

    std::unique_ptr<leveldb::DB> m_db;
    std::map<std::string, std::string> m_records;
};

} // namespace peers
