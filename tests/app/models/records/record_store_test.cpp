/*
 * Writes records into boxes of a store kept in a temporary directory and checks what comes back.
 * The first two tests close the store and open the box again before reading, so the records have
 * to survive the trip through the file. The third stays in one session and follows how a record
 * receives the automatic key of its box. Values are compared through their serialized bytes, which
 * covers all that the adapters write without a comparison for each record type.
 */
#include "models/records/klasse_data.h"
#include "models/records/klassenbuch_store.h"
#include "models/records/lnw.h"
#include "models/records/own_key.h"
#include "models/records/pupil.h"
#include "models/records/record_adapters.h"
#include "models/records/store_box_access.h"
#include "models/records/termin_data.h"
#include "wisp/binary/binary_writer_impl.h"
#include "wisp/wisp_impl.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kobrix;

namespace {

struct Store {
    Store()
    {
        // The adapters are registered before a box is opened, since records are encoded and
        // decoded through them.
        registerRecordAdapters(wisp);
        wisp.init(dir.path().toStdString());
    }
    // Declared before the store so that it is destroyed after it: the directory must still exist
    // while the store shuts down.
    QTemporaryDir dir;
    wisp::WispImpl wisp;
};

wisp::Bytes bytesOf(const wisp::TypeRegistryImpl& registry, const wisp::Value& value)
{
    wisp::BinaryWriterImpl writer(registry);
    writer.write(value);
    return wisp::Bytes(writer.toBytes().begin(), writer.toBytes().end());
}

} // namespace

TEST(RecordStore, RecordsSurviveTheBoxFile)
{
    Store store;
    auto pupil = std::make_shared<Pupil>(QStringLiteral("7b§Deutsch_1"), QStringLiteral("Groß"), QStringLiteral("Ü"));
    pupil->sid = 4;
    pupil->geburt = RecordDateTime::fromMicros(1643673600123000, true);
    auto klasse = std::make_shared<KlasseData>();
    klasse->klassenID = QStringLiteral("5/6§../x_1");
    auto lnw = std::make_shared<LNW>();
    lnw->aufgaben = {{2.0, 2.0}, {1.0}};
    lnw->schluessel = {0.0, 0.5};
    // The position in this list becomes the integer key, so the LNW is found under key 2 below.
    const std::vector<wisp::Value> values{wisp::Value(pupil), wisp::Value(klasse), wisp::Value(lnw)};
    {
        auto box = store.wisp.openBox("mixed");
        for (std::size_t i = 0; i < values.size(); ++i)
            box.put(wisp::Key(static_cast<std::int64_t>(i)), values[i]);
    }
    store.wisp.close();
    auto box = store.wisp.openBox("mixed");
    ASSERT_EQ(box.length(), values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        const wisp::Value back = box.get(wisp::Key(static_cast<std::int64_t>(i)));
        EXPECT_EQ(bytesOf(store.wisp, back), bytesOf(store.wisp, values[i])) << i;
    }
    EXPECT_TRUE(box.get(wisp::Key(2)).recordAs<LNW>()->isInBox());
}

TEST(RecordStore, RegisterEntriesThroughARealBox)
{
    Store store;
    const QDate day(2024, 3, 5);
    {
        auto box = store.wisp.openBox<KlassenbuchEintrag>("klassenbuchbox");
        StoreBoxAccess access(box);
        ASSERT_TRUE(
            putKlassenbuchEintrag(access, std::make_shared<KlassenbuchEintrag>(14, RecordDateTime::startOfDay(day), 4))
                .ok);
        // Pupil 14 with art 4 and pupil 1 with art 44 both yield the digits 144 on the same day.
        // The second entry must not overwrite the first, so it is stored one hour later.
        const KlassenbuchWrite reminder =
            putKlassenbuchEintrag(access, std::make_shared<KlassenbuchEintrag>(1, RecordDateTime::startOfDay(day), 44));
        ASSERT_TRUE(reminder.ok);
        EXPECT_EQ(reminder.key, QStringLiteral("2024-03-05 01:00:00.000144"));
    }
    store.wisp.close();
    auto box = store.wisp.openBox<KlassenbuchEintrag>("klassenbuchbox");
    const StoreBoxAccess access(box);
    ASSERT_TRUE(findKlassenbuchEintrag(access, day, 14, 4));
    // A lookup by the plain day does not reach the moved entry. It takes the time 01:00 to find
    // it.
    EXPECT_FALSE(findKlassenbuchEintrag(access, day, 1, 44));
    const auto moved =
        findKlassenbuchEintrag(access, RecordDateTime(QDateTime(day, QTime(1, 0), Qt::LocalTime)), 1, 44);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->eintragID, QStringLiteral("2024-03-05 01:00:00.000144"));
}

TEST(RecordStore, OwnKeyRecordsTakeTheAutomaticKeyInTwoWrites)
{
    Store store;
    auto box = store.wisp.openBox<TerminData>("terminbox");
    box.add(std::make_shared<TerminData>());
    box.add(std::make_shared<TerminData>());
    int events = 0;
    // The watcher starts after the two plain adds, which took keys 0 and 1, so it counts just the
    // writes of addWithOwnKey: one to obtain key 2 and one to store the record with that key in
    // its field.
    box.watch([&events](const wisp::BoxEvent&) { ++events; });

    auto termin = std::make_shared<TerminData>();
    EXPECT_EQ(addWithOwnKey(box, termin, &TerminData::terminID), 2);
    EXPECT_EQ(termin->terminID, 2);
    EXPECT_EQ(box.get(wisp::Key(2)), termin);
    EXPECT_EQ(events, 2);

    auto pupils = store.wisp.openBox<Pupil>("pupilbox");
    auto pupil = std::make_shared<Pupil>(QStringLiteral("k"), QStringLiteral("n"), QStringLiteral("v"));
    // Automatic keys count per box, so the first record here gets 0. The member pointer selects
    // which field receives it.
    EXPECT_EQ(addWithOwnKey(pupils, pupil, &Pupil::sid), 0);
    EXPECT_EQ(pupil->sid, 0);
}
