/*
 * Runs the comparison's operations on an LMDB environment, with each read and write inside a
 * transaction from begin. Writes end in a commit and reads in an abort, as they have nothing to
 * store. open must come first, because it creates the environment and the database handle that the
 * other operations share. loadAll fills a sorted map that stays in memory until close.
 */
#pragma once

// LMDB: one unnamed database in a 1 GiB map. LMDB has no compaction in
// place; its equivalent is the compacting copy (mdb_env_copy2 with
// MDB_CP_COMPACT) into a new folder.

#include "store_peers/subject.h"

#include <filesystem>
#include <lmdb.h>
#include <map>
#include <stdexcept>

namespace peers {

class LmdbSubject final : public Subject {
public:
    // relaxed: MDB_NOSYNC, commits are not forced to disk.
    explicit LmdbSubject(bool relaxed = false) : m_relaxed(relaxed) {}
    ~LmdbSubject() override { close(); }

    std::string name() const override { return m_relaxed ? "lmdb-nosync" : "lmdb"; }
    std::string durability() const override
    {
        return m_relaxed ? "MDB_NOSYNC (set): no fsync at commit" : "default: fsync at every commit";
    }

    void open(const std::string& folder) override
    {
        m_folder = folder;
        check(mdb_env_create(&m_env));
        // Set before the environment is opened. The size is an upper limit of 1,073,741,824 bytes;
        // a put that no longer fits fails and throws.
        check(mdb_env_set_mapsize(m_env, std::size_t{1} << 30));
        check(mdb_env_open(m_env, folder.c_str(), m_relaxed ? MDB_NOSYNC : 0, 0644));
        // A database handle can only be opened inside a transaction, and later transactions may
        // use it only once this one has committed.
        MDB_txn* txn = begin(0);
        check(mdb_dbi_open(txn, nullptr, 0, &m_dbi));
        check(mdb_txn_commit(txn));
    }

    void close() override
    {
        m_records.clear();
        // The destructor calls close again after an explicit one; the null handle keeps the
        // environment from being closed twice.
        if (m_env)
            mdb_env_close(m_env);
        m_env = nullptr;
    }

    void putAll(const Batch& batch) override
    {
        // One transaction for the batch means one commit, and so one forced write to disk unless
        // MDB_NOSYNC is set.
        MDB_txn* txn = begin(0);
        for (const Item& item : batch.items)
            put(txn, item);
        check(mdb_txn_commit(txn));
    }

    void putEach(const Batch& batch) override
    {
        for (const Item& item : batch.items) {
            // Each record pays for its own commit: 10,000 items make 10,000 commits.
            MDB_txn* txn = begin(0);
            put(txn, item);
            check(mdb_txn_commit(txn));
        }
    }

    std::size_t loadAll() override
    {
        MDB_txn* txn = begin(MDB_RDONLY);
        MDB_cursor* cursor = nullptr;
        check(mdb_cursor_open(txn, m_dbi, &cursor));
        MDB_val key, value;
        for (int rc = mdb_cursor_get(cursor, &key, &value, MDB_FIRST); rc == 0;
             rc = mdb_cursor_get(cursor, &key, &value, MDB_NEXT)) {
            // The key and value point into LMDB's map and are valid only during the transaction,
            // so both are copied.
            m_records.emplace_hint(m_records.end(), std::string(static_cast<const char*>(key.mv_data), key.mv_size),
                                   std::string(static_cast<const char*>(value.mv_data), value.mv_size));
        }
        // A cursor of a read-only transaction is not freed with it and has to be closed itself.
        mdb_cursor_close(cursor);
        mdb_txn_abort(txn);
        return m_records.size();
    }

    void compact() override
    {
        const std::string copy = m_folder + "/compacted";
        std::filesystem::create_directory(copy);
        // Only the copy is compacted; m_env stays on the original data.
        check(mdb_env_copy2(m_env, copy.c_str(), MDB_CP_COMPACT));
    }

    std::size_t getAll(const Batch& all, const std::vector<std::size_t>& order) override
    {
        MDB_txn* txn = begin(MDB_RDONLY);
        std::size_t found = 0;
        for (const std::size_t i : order) {
            const std::string& k = all.items[i].key;
            MDB_val key{k.size(), const_cast<char*>(k.data())};
            MDB_val value;
            // Adds 1 for a key that is found with a non-empty value, otherwise 0; the value is not
            // copied out.
            found += mdb_get(txn, m_dbi, &key, &value) == 0 && value.mv_size > 0;
        }
        mdb_txn_abort(txn);
        return found;
    }

private:
    // Flags 0 starts a write transaction, MDB_RDONLY a read one. The caller has to commit or abort
    // it.
    MDB_txn* begin(unsigned flags)
    {
        MDB_txn* txn = nullptr;
        check(mdb_txn_begin(m_env, nullptr, flags, &txn));
        return txn;
    }
    void put(MDB_txn* txn, const Item& item)
    {
        MDB_val key{item.key.size(), const_cast<char*>(item.key.data())};
        MDB_val value{item.bytes.size(), const_cast<char*>(item.bytes.data())};
        const int rc = mdb_put(txn, m_dbi, &key, &value, 0);
        if (rc != 0) {
            // LMDB allows one write transaction at a time, so this one is ended before check
            // throws; otherwise it would keep the writer lock.
            mdb_txn_abort(txn);
            check(rc);
        }
    }
    static void check(int rc)
    {
        if (rc != 0)
            throw std::runtime_error(std::string("lmdb: ") + mdb_strerror(rc));
    }

    bool m_relaxed;
    std::string m_folder;
    MDB_env* m_env = nullptr;
    MDB_dbi m_dbi = 0;
    std::map<std::string, std::string> m_records;
};

} // namespace peers
