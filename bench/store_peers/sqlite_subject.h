/*
 * Runs the benchmark's write, load, lookup and compaction steps against one SQLite database file.
 * Opening the connection creates the table first and then compiles the insert and lookup
 * statements, which the write and read paths rebind for each record until closing finalizes them.
 * Result codes passed to the shared check become std::runtime_error carrying SQLite's message.
 * Records read by a full load stay in memory until close, so the caller can measure the heap they
 * take.
 */
#pragma once

// SQLite: one table with the key as primary key (WITHOUT ROWID, so the row
// lives in the key's b-tree), journal in WAL mode, prepared statements.

#include "store_peers/subject.h"

#include <map>
#include <sqlite3.h>
#include <stdexcept>

namespace peers {

class SqliteSubject final : public Subject {
public:
    // relaxed: synchronous=NORMAL, which in WAL mode syncs only at
    // checkpoints instead of at every commit.
    explicit SqliteSubject(bool relaxed = false) : m_relaxed(relaxed) {}
    ~SqliteSubject() override { close(); }

    std::string name() const override { return m_relaxed ? "sqlite-normal" : "sqlite"; }
    std::string durability() const override
    {
        return "WAL, synchronous=" + m_synchronous + (m_relaxed ? " (set)" : " (default)");
    }

    void open(const std::string& folder) override
    {
        check(sqlite3_open_v2((folder + "/bench.db").c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                              nullptr));
        exec("PRAGMA journal_mode=WAL");
        if (m_relaxed)
            exec("PRAGMA synchronous=NORMAL");
        // Read back from the connection, not assumed from m_relaxed. The text outlives close(),
        // and the bench asks for durability() after closing.
        m_synchronous = synchronousName();
        exec("CREATE TABLE IF NOT EXISTS kv(k TEXT PRIMARY KEY, v BLOB NOT NULL) WITHOUT ROWID");
        // REPLACE lets a second write of a key overwrite the first, which the inherited
        // prepareCompaction() relies on.
        m_put = prepare("INSERT OR REPLACE INTO kv(k, v) VALUES(?1, ?2)");
        m_get = prepare("SELECT v FROM kv WHERE k = ?1");
    }

    void close() override
    {
        m_records.clear();
        // Statements go before the connection: sqlite3_close refuses with SQLITE_BUSY while any is
        // open. Finalizing null does nothing, so the destructor may call this again after an
        // explicit close.
        sqlite3_finalize(m_put);
        sqlite3_finalize(m_get);
        m_put = m_get = nullptr;
        if (m_db)
            sqlite3_close(m_db);
        m_db = nullptr;
    }

    void putAll(const Batch& batch) override
    {
        exec("BEGIN");
        for (const Item& item : batch.items)
            put(item);
        exec("COMMIT");
    }

    void putEach(const Batch& batch) override
    {
        // With no BEGIN around it, each insert commits as its own transaction.
        for (const Item& item : batch.items)
            put(item);
    }

    std::size_t loadAll() override
    {
        sqlite3_stmt* scan = prepare("SELECT k, v FROM kv");
        int rc;
        while ((rc = sqlite3_step(scan)) == SQLITE_ROW) {
            // Column pointers last only until the next step, so both columns are copied.
            std::string key(reinterpret_cast<const char*>(sqlite3_column_text(scan, 0)),
                            static_cast<std::size_t>(sqlite3_column_bytes(scan, 0)));
            std::string value(static_cast<const char*>(sqlite3_column_blob(scan, 1)),
                              static_cast<std::size_t>(sqlite3_column_bytes(scan, 1)));
            // The scan normally follows the key b-tree, whose byte order matches std::string's, so
            // the end hint makes inserts cheap. Another order would only be slower.
            m_records.emplace_hint(m_records.end(), std::move(key), std::move(value));
        }
        // Finalized before the check, so a throw leaves no open statement behind.
        sqlite3_finalize(scan);
        if (rc != SQLITE_DONE)
            check(rc);
        return m_records.size();
    }

    void compact() override { exec("VACUUM"); }

    std::size_t getAll(const Batch& all, const std::vector<std::size_t>& order) override
    {
        std::size_t found = 0;
        for (const std::size_t i : order) {
            const std::string& key = all.items[i].key;
            // SQLITE_STATIC makes no copy; the key in `all` outlives the step.
            sqlite3_bind_text(m_get, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            // A missing key and a zero-length value both count as not found, since the blob
            // pointer is null for the latter.
            if (sqlite3_step(m_get) == SQLITE_ROW && sqlite3_column_blob(m_get, 0))
                found += sqlite3_column_bytes(m_get, 0) > 0;
            // A stepped statement rejects new bindings until it is reset.
            sqlite3_reset(m_get);
        }
        return found;
    }

private:
    void put(const Item& item)
    {
        sqlite3_bind_text(m_put, 1, item.key.data(), static_cast<int>(item.key.size()), SQLITE_STATIC);
        sqlite3_bind_blob(m_put, 2, item.bytes.data(), static_cast<int>(item.bytes.size()), SQLITE_STATIC);
        const int rc = sqlite3_step(m_put);
        // Reset before the check, so the statement can be bound again even after a failed insert.
        sqlite3_reset(m_put);
        if (rc != SQLITE_DONE)
            check(rc);
    }

    std::string synchronousName() const
    {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(m_db, "PRAGMA synchronous", -1, &stmt, nullptr);
        // Stays -1 if the query yields no row, giving "?" instead of an exception. Level 1 gives
        // "NORMAL", 2 gives "FULL".
        int level = -1;
        if (sqlite3_step(stmt) == SQLITE_ROW)
            level = sqlite3_column_int(stmt, 0);
        sqlite3_finalize(stmt);
        static const char* const names[] = {"OFF", "NORMAL", "FULL", "EXTRA"};
        return level >= 0 && level <= 3 ? names[level] : "?";
    }

    sqlite3_stmt* prepare(const char* sql)
    {
        sqlite3_stmt* stmt = nullptr;
        check(sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr));
        return stmt;
    }
    void exec(const char* sql) { check(sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr)); }
    void check(int rc) const
    {
        // A failed open usually still leaves a handle holding the message; errstr covers the case
        // without one.
        if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE)
            throw std::runtime_error(std::string("sqlite: ") + (m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc)));
    }

    bool m_relaxed;
    std::string m_synchronous = "?";
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_put = nullptr;
    sqlite3_stmt* m_get = nullptr;
    std::map<std::string, std::string> m_records;
};

} // namespace peers
