#pragma once

// The scenario behind the compaction fixture: a box written with every kind
// of value (overwritten and deleted in places), then opened, read in full,
// changed and compacted. The fixture holds the files that the store wrote
// for both steps before values were kept as bytes; the test replays the
// second step and must get the same file.

#include "wisp/support/test_records.h"
#include "wisp/wisp_impl.h"

#include <memory>
#include <string>

namespace wisp::test {

inline void registerFixtureAdapters(WispImpl& store)
{
    store.registerAdapter(std::make_shared<PupilAdapter>());
    store.registerAdapter(std::make_shared<NoteAdapter>());
}

inline std::shared_ptr<Map> fixtureMap(int i)
{
    auto map = std::make_shared<Map>();
    map->entries = {{Value("datum"), Value(DateTime::fromMillis(1694000000000LL + i * 86400000LL, false))},
                    {Value("note"), Value(std::to_string(1 + i % 6) + (i % 2 ? "-" : "+"))},
                    {Value("gew"), Value(i % 3 == 0 ? 2.0 : 1.0)},
                    {Value(7), Value(makeList(ElementType::Int, {Value(i), Value(-i), Value(i * 1000)}))}};
    return map;
}

// The first step: the box as a session of the program would leave it.
inline void writeFixtureBox(WispImpl& store)
{
    auto box = store.openBox("fixture");
    box.put(0, Value());
    box.put(1, 42);
    box.put(2, -0.5);
    box.put(3, true);
    box.put("text", "Grüße aus der 5b");
    box.put("bytes", Bytes{0, 1, 2, 254, 255});
    box.put("ints", makeList(ElementType::Int, {Value(1), Value(2), Value(3)}));
    box.put("doubles", makeList(ElementType::Double, {Value(0.25), Value(1e300)}));
    box.put("bools", makeList(ElementType::Bool, {Value(true), Value(false)}));
    box.put("texts", makeList(ElementType::String, {Value("a"), Value(""), Value("ü")}));
    box.put("mixed", makeList(ElementType::Any, {Value(1), Value("zwei"), Value(), Value(3.5)}));
    box.put("utc", DateTime::fromMicros(1643673600000123LL, true));
    box.put("local", DateTime::fromMillis(1643673600000LL, false));
    box.put("notz", DateTime::fromMillis(-86400000LL, false, DateTime::Kind::WithoutTimeZone));
    box.put("big", BigInt{"-123456789012345678901234567890"});
    box.put("pupil", std::make_shared<Pupil>("Anna"));
    box.put("note", std::make_shared<Note>("Referat"));
    for (int i = 0; i < 20; ++i)
        box.put("noten_" + std::to_string(1000 + i), fixtureMap(i));
    box.addAll({Value("added"), Value(7)});
    std::vector<std::pair<Key, Value>> batch;
    for (int i = 0; i < 20; i += 3)
        batch.emplace_back("noten_" + std::to_string(1000 + i), fixtureMap(100 + i));
    batch.emplace_back(Key(std::int64_t{4294967295}), "largest");
    batch.emplace_back(Key(std::string(255, 'k')), "longest");
    box.putAll(batch);
    box.deleteAll({Key(2), Key("bools"), Key("noten_1005")});
    box.put(1, 43);
    box.close();
}

// The second step: read everything, change a few entries, compact.
inline void changeAndCompact(WispImpl& store)
{
    auto box = store.openBox("fixture");
    std::size_t seen = 0;
    for (const Value& value : box.values())
        seen += value.isNull() ? 0 : 1;
    (void)seen;
    box.put("text", "geändert");
    box.putAll({{Key("noten_1001"), Value(fixtureMap(7))}, {Key("neu"), Value(1)}});
    box.deleteKey("mixed");
    box.put("pupil", std::make_shared<Pupil>("Ben"));
    box.compact();
    box.close();
}

} // namespace wisp::test
