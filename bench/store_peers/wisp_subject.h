#pragma once

// The box store: one untyped box, written and read through the store's own
// handle as the application does.

#include "store_peers/subject.h"
#include "wisp/backend/storage_backend_file.h"
#include "wisp/wisp_impl.h"

#include <fstream>
#include <memory>
#include <optional>

namespace peers {

class WispSubject final : public Subject {
public:
    ~WispSubject() override { close(); }

    std::string name() const override { return "store"; }
    std::string durability() const override { return "put appends with one write, no fsync (close/flush sync)"; }

    void open(const std::string& folder) override
    {
        m_folder = folder;
        m_store = std::make_unique<wisp::WispImpl>();
        m_store->init(folder);
        m_box = m_store->openBox<wisp::Value>("noten");
    }

    void close() override
    {
        if (m_store)
            m_store->close();
        m_box = {};
        m_store.reset();
    }

    void putAll(const Batch& batch) override { m_box.putAll(batch.entries); }

    void putEach(const Batch& batch) override
    {
        for (const auto& [key, value] : batch.entries)
            m_box.put(key, value);
    }

    std::size_t loadAll() override { return m_box.length(); }

    // A putAll of half the box would compact right after its write. The
    // frames are appended to the closed box file instead, as another
    // session would have left them.
    void prepareCompaction(const Batch& overwrite) override
    {
        const std::string path = m_box.path();
        close();
        {
            wisp::TypeRegistryImpl registry;
            std::vector<wisp::FramePtr> frames;
            for (const auto& [key, value] : overwrite.entries)
                frames.push_back(wisp::makeFrame(key, value));
            const auto bytes = wisp::StorageBackendFile::encodeFrames(registry, frames);
            std::ofstream file(path, std::ios::binary | std::ios::app);
            file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            if (!file.flush())
                throw std::runtime_error("cannot append to " + path);
        }
        open(m_folder);
    }

    void compact() override { m_box.compact(); }

    std::size_t getAll(const Batch& all, const std::vector<std::size_t>& order) override
    {
        std::size_t found = 0;
        for (const std::size_t i : order)
            found += !m_box.get(all.entries[i].first).isNull();
        return found;
    }

private:
    std::string m_folder;
    std::unique_ptr<wisp::WispImpl> m_store;
    wisp::Box<wisp::Value> m_box;
};

} // namespace peers
