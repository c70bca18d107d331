#include "memory_box.h"
#include "models/records/date_text.h"
#include "models/records/klassenbuch_store.h"
#include "models/records/record_keys.h"

#include <gtest/gtest.h>

using namespace kobrix;

namespace {

const QDate kDay(2024, 3, 5);

std::shared_ptr<KlassenbuchEintrag> entry(qint64 sid, qint64 art, QDate day = kDay)
{
    return std::make_shared<KlassenbuchEintrag>(sid, RecordDateTime::startOfDay(day), art);
}

wisp::Key key(const char* text)
{
    return wisp::Key(std::string(text));
}

} // namespace

// Pupil 14 kind 4 (homework) and pupil 1 kind 44 (own reminder) share the
// key text "...00:00:00.000144" on the same day.
TEST(KlassenbuchStore, LookupRefusesAForeignRecordUnderTheSameKey)
{
    MemoryBox box;
    const auto homework = entry(14, KlassenbuchEintrag::kHausaufgabe);
    ASSERT_TRUE(putKlassenbuchEintrag(box, homework).ok);
    EXPECT_EQ(box.entries.at(0).first, key("2024-03-05 00:00:00.000144"));
    EXPECT_EQ(homework->eintragID, QStringLiteral("2024-03-05 00:00:00.000144"));

    EXPECT_EQ(findKlassenbuchEintrag(box, kDay, 14, KlassenbuchEintrag::kHausaufgabe), homework);
    EXPECT_EQ(findKlassenbuchEintrag(box, kDay, 1, KlassenbuchEintrag::kErinnerung), nullptr);
    EXPECT_EQ(findKlassenbuchEintrag(box, kDay.addDays(1), 14, KlassenbuchEintrag::kHausaufgabe), nullptr);
}

TEST(KlassenbuchStore, WriteNeverReplacesAnotherPupilsOrKindsEntry)
{
    MemoryBox box;
    const auto reminder = entry(1, KlassenbuchEintrag::kErinnerung);
    ASSERT_TRUE(putKlassenbuchEintrag(box, reminder).ok);

    const auto homework = entry(14, KlassenbuchEintrag::kHausaufgabe);
    const KlassenbuchWrite refused = putKlassenbuchEintrag(box, homework);
    EXPECT_FALSE(refused.ok);
    EXPECT_FALSE(refused.fehler.isEmpty());
    EXPECT_EQ(box.get(key("2024-03-05 00:00:00.000144")).recordAs<KlassenbuchEintrag>(), reminder);
    EXPECT_EQ(box.puts, 1);
    EXPECT_FALSE(homework->eintragID);

    // The other way round the own reminder moves to the next free hour.
    MemoryBox other;
    ASSERT_TRUE(putKlassenbuchEintrag(other, homework).ok);
    const KlassenbuchWrite moved = putKlassenbuchEintrag(other, reminder);
    ASSERT_TRUE(moved.ok);
    EXPECT_EQ(moved.key, QStringLiteral("2024-03-05 01:00:00.000144"));
    EXPECT_EQ(dateTimeText(*reminder->datum), QStringLiteral("2024-03-05 01:00:00.000"));
    EXPECT_EQ(other.get(key("2024-03-05 00:00:00.000144")).recordAs<KlassenbuchEintrag>(), homework);
    EXPECT_EQ(findKlassenbuchEintrag(other, *reminder->datum, 1, KlassenbuchEintrag::kErinnerung), reminder);
}

TEST(KlassenbuchStore, OwnRemindersTakeTheNextFreeHourAndUpdatesStayInPlace)
{
    MemoryBox box;
    QStringList keys;
    for (int i = 0; i < 3; ++i) {
        const KlassenbuchWrite w = putKlassenbuchEintrag(box, entry(7, KlassenbuchEintrag::kErinnerung));
        ASSERT_TRUE(w.ok);
        keys << w.key;
    }
    EXPECT_EQ(keys,
              (QStringList{QStringLiteral("2024-03-05 00:00:00.000744"), QStringLiteral("2024-03-05 01:00:00.000744"),
                           QStringLiteral("2024-03-05 02:00:00.000744")}));

    // The stored object written again (ticked off) keeps its key.
    const auto second = box.get(key("2024-03-05 01:00:00.000744")).recordAs<KlassenbuchEintrag>();
    second->erledigt = true;
    EXPECT_EQ(putKlassenbuchEintrag(box, second).key, keys[1]);
    EXPECT_EQ(box.entries.size(), 3u);

    // A simple kind of the same pupil and day replaces the pupil's entry.
    ASSERT_TRUE(putKlassenbuchEintrag(box, entry(7, KlassenbuchEintrag::kAbwesend)).ok);
    const auto again = entry(7, KlassenbuchEintrag::kAbwesend);
    again->bemerkung = QStringLiteral("krank");
    ASSERT_TRUE(putKlassenbuchEintrag(box, again).ok);
    EXPECT_EQ(findKlassenbuchEintrag(box, kDay, 7, KlassenbuchEintrag::kAbwesend), again);
    EXPECT_EQ(box.entries.size(), 4u);
}

TEST(KlassenbuchStore, RefusesIncompleteEntriesAndAFullDay)
{
    MemoryBox box;
    EXPECT_FALSE(putKlassenbuchEintrag(box, std::make_shared<KlassenbuchEintrag>()).ok);
    for (int hour = 0; hour < 24; ++hour)
        box.put(
            wisp::Key(
                klassenbuchKey(RecordDateTime(QDateTime(kDay, QTime(hour, 0), Qt::LocalTime)), 2, 44).toStdString()),
            wisp::Value(entry(2, 44)));
    const KlassenbuchWrite full = putKlassenbuchEintrag(box, entry(2, KlassenbuchEintrag::kErinnerung));
    EXPECT_FALSE(full.ok);
    EXPECT_FALSE(full.fehler.isEmpty());
    EXPECT_EQ(box.puts, 24);

    // Carry entries keep eintragID null.
    const auto carry = entry(3, KlassenbuchEintrag::kZuSpaet);
    carry->anzahl = -4;
    ASSERT_TRUE(putKlassenbuchEintrag(box, carry, false).ok);
    EXPECT_FALSE(carry->eintragID);
}
