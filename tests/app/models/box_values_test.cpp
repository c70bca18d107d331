/*
 * Takes typed keys through a real store whose files live in a temporary directory. The first test
 * moves four keys through three states of one box: nothing stored, a value of another type stored,
 * and a value written through the key itself. The second writes numbers below, inside and above a
 * key's range and expects a read to give the stored number or the nearest bound.
 */
#include "models/box_keys.h"
#include "models/box_values.h"
#include "wisp/wisp_impl.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <limits>
#include <utility>

using namespace kobrix;

TEST(BoxValues, TypedKeysReadTheirFallbackForMissingAndMistypedValues)
{
    QTemporaryDir dir;
    wisp::WispImpl store;
    store.init(dir.path().toStdString());
    auto box = store.openBox(boxnames::kSettingsbox);
    // The second member is what a read gives when nothing usable is stored. The date key has none,
    // so its read yields an empty optional instead.
    const TextKey text{"t", "vorgabe"};
    const IntKey number{"n", 7};
    const BoolKey flag{"b", true};
    const DateTimeKey when{"d"};

    EXPECT_EQ(read(box, text), QStringLiteral("vorgabe"));
    EXPECT_EQ(read(box, number), 7);
    EXPECT_TRUE(read(box, flag));
    EXPECT_FALSE(read(box, when).has_value());
    EXPECT_FALSE(holds(box, text));

    // A value of another type counts as missing.
    for (const char* name : {"t", "n", "b", "d"})
        box.put(name, wisp::Value(name[0] == 't' ? wisp::Value(std::int64_t{1}) : wisp::Value("x")));
    EXPECT_EQ(read(box, text), QStringLiteral("vorgabe"));
    EXPECT_EQ(read(box, number), 7);
    EXPECT_TRUE(read(box, flag));
    EXPECT_FALSE(read(box, when).has_value());
    // holds asks only whether the box has an entry under the name, so the mistyped value counts
    // here although read has just ignored it.
    EXPECT_TRUE(holds(box, text));

    write(box, text, QStringLiteral("Müller <b>"));
    write(box, number, -3);
    write(box, flag, false);
    const RecordDateTime stamp = RecordDateTime::fromMicros(1'700'000'000'123'456, true);
    write(box, when, stamp);
    EXPECT_EQ(read(box, text), QStringLiteral("Müller <b>"));
    EXPECT_EQ(read(box, number), -3);
    EXPECT_FALSE(read(box, flag));
    EXPECT_EQ(read(box, when), stamp);
    EXPECT_EQ(settingInt(box, "n", 0), -3);
    EXPECT_EQ(textOf(box.get("t")), QStringLiteral("Müller <b>"));
    // textOf on a stored number gives a null-or-empty string, not the digits "-3".
    EXPECT_EQ(textOf(box.get("n")), QString());
    EXPECT_EQ(textOf(textValue(QStringLiteral("ä"))), QStringLiteral("ä"));
}

TEST(BoxValues, NumbersOutsideTheirKeysRangeReadAsTheNearestBound)
{
    QTemporaryDir dir;
    wisp::WispImpl store;
    store.init(dir.path().toStdString());
    auto box = store.openBox(boxnames::kSettingsbox);
    // This key spans 1 to 7 and falls back to 3. A stored 0 reads as 1 and a stored 8 as 7; the 3
    // shows up only once the entry is deleted.
    const IntKey& fenster = settingskeys::kMehrarbeitfreizeitausgleich;
    const std::pair<qint64, qint64> ints[] = {
        {std::numeric_limits<qint64>::min(), 1}, {-1, 1}, {0, 1}, {1, 1}, {7, 7}, {8, 7}, {2'000'000'000, 7},
        {std::numeric_limits<qint64>::max(), 7}};
    for (const auto& [gespeichert, gelesen] : ints) {
        write(box, fenster, gespeichert);
        EXPECT_EQ(read(box, fenster), gelesen) << gespeichert;
    }
    box.deleteKey(fenster.name);
    EXPECT_EQ(read(box, fenster), 3); // the fallback

    const DoubleKey& schrift = klassekeys::kSchuelerFontSize;
    const std::pair<double, double> doubles[] = {
        {-1e300, 20}, {19.9, 20}, {35.5, 35.5}, {50.1, 50}, {std::numeric_limits<double>::infinity(), 50}};
    for (const auto& [gespeichert, gelesen] : doubles) {
        write(box, schrift, gespeichert);
        EXPECT_EQ(read(box, schrift), gelesen) << gespeichert;
    }
    // An integer under a double key is still held to the range: 1'000'000 reads as the upper bound
    // 50.0.
    box.put(schrift.name, wisp::Value(std::int64_t{1'000'000}));
    EXPECT_EQ(read(box, schrift), 50.0);
    // A key without a range takes every value.
    write(box, IntKey{"frei", 0}, std::numeric_limits<qint64>::min());
    EXPECT_EQ(read(box, IntKey{"frei", 0}), std::numeric_limits<qint64>::min());
}
