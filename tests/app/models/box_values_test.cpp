#include "models/box_keys.h"
#include "models/box_values.h"
#include "wisp/wisp_impl.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kobrix;

TEST(BoxValues, TypedKeysReadTheirFallbackForMissingAndMistypedValues)
{
    QTemporaryDir dir;
    wisp::WispImpl store;
    store.init(dir.path().toStdString());
    auto box = store.openBox(boxnames::kSettingsbox);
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
    EXPECT_EQ(textOf(box.get("n")), QString());
    EXPECT_EQ(textOf(textValue(QStringLiteral("ä"))), QStringLiteral("ä"));
}
