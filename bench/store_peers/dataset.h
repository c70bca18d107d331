#pragma once

// The records every system of the store comparison gets: 100,000 entries of
// a school year's box, text keys of about 30 bytes and values of about 100
// encoded bytes. Most are grade entries, the rest class-register entries and
// pupils, in an order unrelated to key order. The peers store the value's
// encoding as their bytes, so all systems hold the same data.

#include "wisp/binary/binary_writer_impl.h"
#include "wisp/binary/key.h"
#include "wisp/binary/value.h"
#include "wisp/registry/type_registry_impl.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace peers {

struct Item {
    std::string key;
    std::string bytes; // the value's encoding (type byte and payload)
};

// One write of several records: the peers' view and the store's.
struct Batch {
    std::vector<Item> items;
    std::vector<std::pair<wisp::Key, wisp::Value>> entries;
    std::size_t keyBytes = 0;
    std::size_t valueBytes = 0;

    void add(std::string key, wisp::Value value, const wisp::TypeRegistryImpl& registry)
    {
        wisp::BinaryWriterImpl writer(registry);
        writer.write(value);
        const auto span = writer.toBytes();
        keyBytes += key.size();
        valueBytes += span.size();
        items.push_back({key, std::string(reinterpret_cast<const char*>(span.data()), span.size())});
        entries.emplace_back(std::piecewise_construct, std::forward_as_tuple(std::move(key)),
                             std::forward_as_tuple(std::move(value)));
    }
    std::size_t size() const { return items.size(); }
};

struct Dataset {
    Batch all;                         // every record once
    Batch overwrite;                   // new values for every second record
    Batch singles;                     // the first records of `all`, for single puts
    std::vector<std::size_t> getOrder; // indices into `all` for random reads
};

namespace detail {

inline std::string classLabel(std::mt19937_64& rng)
{
    static const char* const letters = "abcd";
    return std::to_string(5 + rng() % 8) + letters[rng() % 4];
}

inline std::string pick(std::mt19937_64& rng, std::initializer_list<const char*> words)
{
    return *(words.begin() + static_cast<std::ptrdiff_t>(rng() % words.size()));
}

inline std::string filler(std::mt19937_64& rng, std::size_t maxLength)
{
    static const char* const words[] = {"Referat", "gut",          "vorbereitet", "M\xC3\xBCndlich", "Nachtest",
                                        "fehlte",  "entschuldigt", "Heft",        "Vokabeln",        "Beitrag"};
    std::string text;
    const std::size_t target = rng() % (maxLength + 1);
    while (text.size() < target) {
        if (!text.empty())
            text += ' ';
        text += words[rng() % 10];
    }
    return text;
}

inline wisp::Value text(std::string s)
{
    return wisp::Value(std::move(s));
}

inline std::shared_ptr<wisp::Map> mapOf(std::vector<std::pair<wisp::Value, wisp::Value>> entries)
{
    auto map = std::make_shared<wisp::Map>();
    map->entries = std::move(entries);
    return map;
}

// A grade entry: date, grade text, weight, pupil id, kind and sometimes a remark.
inline std::pair<std::string, wisp::Value> gradeEntry(std::mt19937_64& rng, std::int64_t stamp)
{
    const std::int64_t pupil = static_cast<std::int64_t>(rng() % 3000);
    char key[64];
    std::snprintf(key, sizeof key, "note_%s_s%04lld_%lld", classLabel(rng).c_str(), static_cast<long long>(pupil),
                  static_cast<long long>(stamp));
    static const char* const grades[] = {"1", "1-", "2+", "2", "2-", "3+", "3", "3-", "4", "5", "6"};
    std::vector<std::pair<wisp::Value, wisp::Value>> fields = {
        {text("datum"), wisp::Value(wisp::DateTime::fromMillis(stamp, false))},
        {text("note"), text(grades[rng() % 11])},
        {text("gew"), wisp::Value(rng() % 4 == 0 ? 2.0 : 1.0)},
        {text("sid"), wisp::Value(pupil)},
        {text("art"), text(pick(rng, {"mdl", "Test", "HA", "Referat"}))},
    };
    if (rng() % 3 == 0)
        fields.emplace_back(text("bem"), text(filler(rng, 30)));
    return {key, wisp::Value(mapOf(std::move(fields)))};
}

// A class-register entry: date, lesson, topic and the absent pupils.
inline std::pair<std::string, wisp::Value> registerEntry(std::mt19937_64& rng, std::int64_t stamp)
{
    char key[64];
    std::snprintf(key, sizeof key, "kb_%s_%lld_%d", classLabel(rng).c_str(), static_cast<long long>(stamp),
                  static_cast<int>(1 + rng() % 8));
    std::vector<wisp::Value> absent;
    for (std::uint64_t i = rng() % 4; i > 0; --i)
        absent.emplace_back(static_cast<std::int64_t>(rng() % 3000));
    return {key, wisp::Value(mapOf({
                     {text("datum"), wisp::Value(wisp::DateTime::fromMillis(stamp, false))},
                     {text("std"), wisp::Value(static_cast<std::int64_t>(1 + rng() % 8))},
                     {text("thema"), text(filler(rng, 35))},
                     {text("fehlt"), wisp::Value(wisp::makeList(wisp::ElementType::Int, std::move(absent)))},
                 }))};
}

// A pupil: names, birthday and a few points.
inline std::pair<std::string, wisp::Value> pupil(std::mt19937_64& rng, std::int64_t stamp)
{
    char key[64];
    std::snprintf(key, sizeof key, "schueler_%s_%lld", classLabel(rng).c_str(), static_cast<long long>(stamp));
    std::vector<wisp::Value> points;
    for (std::uint64_t i = rng() % 4; i > 0; --i)
        points.emplace_back(static_cast<double>(rng() % 31) / 2.0);
    return {key, wisp::Value(mapOf({
                     {text("vn"), text(pick(rng, {"Anna", "Jonas", "Lea", "Mehmet", "Sophie", "Lukas"}))},
                     {text("nn"), text(pick(rng, {"M\xC3\xBCller", "Schmidt", "Yilmaz", "Wagner", "Becker"}))},
                     {text("geb"), wisp::Value(wisp::DateTime::fromMillis(stamp - 400000000000LL, false))},
                     {text("pkt"), wisp::Value(wisp::makeList(wisp::ElementType::Double, std::move(points)))},
                 }))};
}

inline std::pair<std::string, wisp::Value> record(std::mt19937_64& rng, std::int64_t stamp)
{
    const auto kind = rng() % 10;
    if (kind < 7)
        return gradeEntry(rng, stamp);
    if (kind < 9)
        return registerEntry(rng, stamp);
    return pupil(rng, stamp);
}

} // namespace detail

// Deterministic: the same records in every run.
inline Dataset makeDataset(std::size_t count = 100000, std::size_t singles = 10000, std::size_t gets = 100000)
{
    wisp::TypeRegistryImpl registry;
    std::mt19937_64 rng(20240917);
    Dataset data;
    // Distinct stamps (one per record) keep the keys distinct.
    std::vector<std::int64_t> stamps(count);
    for (std::size_t i = 0; i < count; ++i)
        stamps[i] = 1694000000000LL + static_cast<std::int64_t>(i) * 97 + static_cast<std::int64_t>(rng() % 97);
    std::shuffle(stamps.begin(), stamps.end(), rng);
    std::vector<std::string> keys;
    keys.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        auto [key, value] = detail::record(rng, stamps[i]);
        keys.push_back(key);
        data.all.add(std::move(key), std::move(value), registry);
    }
    for (std::size_t i = 0; i < count; i += 2)
        data.overwrite.add(keys[i], detail::record(rng, stamps[i]).second, registry);
    for (std::size_t i = 0; i < singles && i < count; ++i)
        data.singles.add(keys[i], data.all.entries[i].second, registry);
    std::uniform_int_distribution<std::size_t> index(0, count - 1);
    for (std::size_t i = 0; i < gets; ++i)
        data.getOrder.push_back(index(rng));
    return data;
}

} // namespace peers
