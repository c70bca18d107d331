/*
 * Checks how class register entries find their place in a box when keys collide. The key is made
 * of the date text, the pupil and the kind, so different entries can want the same one.
 * putKlassenbuchEintrag settles this: ordinary entries get the key of their day, while reminders
 * and carries move on hour by hour, even when already stored. findKlassenbuchEintrag compares the
 * record as well as the key. The tests run on a MemoryBox and compare shared pointers, so a hit
 * means the very same object.
 */
#include "app/support/time_zone.h"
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
    // The start of the day is the first slot an entry asks for.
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
    // The key text matches the stored homework, but its pupil and kind do not, so nothing is
    // returned.
    EXPECT_EQ(findKlassenbuchEintrag(box, kDay, 1, KlassenbuchEintrag::kErinnerung), nullptr);
    EXPECT_EQ(findKlassenbuchEintrag(box, kDay.addDays(1), 14, KlassenbuchEintrag::kHausaufgabe), nullptr);
}

TEST(KlassenbuchStore, AnOrdinaryEntryTakesItsKeyAndAReminderInTheWayMovesOn)
{
    MemoryBox box;
    const auto reminder = entry(1, KlassenbuchEintrag::kErinnerung);
    reminder->bezeichnung = QStringLiteral("Elternbrief");
    ASSERT_TRUE(putKlassenbuchEintrag(box, reminder).ok);
    // An own reminder of 01:00 is in the way too.
    const auto later = entry(1, KlassenbuchEintrag::kErinnerung);
    // Midnight is taken by the first reminder, so this one gets 01:00.
    ASSERT_EQ(putKlassenbuchEintrag(box, later).key, QStringLiteral("2024-03-05 01:00:00.000144"));

    // The homework takes midnight, and the reminder that was there passes over the occupied 01:00
    // to 02:00.
    const auto homework = entry(14, KlassenbuchEintrag::kHausaufgabe);
    const KlassenbuchWrite w = putKlassenbuchEintrag(box, homework);
    ASSERT_TRUE(w.ok) << w.fehler.toStdString();
    EXPECT_EQ(w.key, QStringLiteral("2024-03-05 00:00:00.000144"));
    EXPECT_EQ(box.get(key("2024-03-05 00:00:00.000144")).recordAs<KlassenbuchEintrag>(), homework);
    // The reminder keeps its fields at the next free hour; datum and eintragID follow.
    EXPECT_EQ(box.get(key("2024-03-05 02:00:00.000144")).recordAs<KlassenbuchEintrag>(), reminder);
    EXPECT_EQ(dateTimeText(*reminder->datum), QStringLiteral("2024-03-05 02:00:00.000"));
    EXPECT_EQ(reminder->eintragID, QStringLiteral("2024-03-05 02:00:00.000144"));
    EXPECT_EQ(reminder->bezeichnung, QStringLiteral("Elternbrief"));
    EXPECT_EQ(box.entries.size(), 3u);
    EXPECT_EQ(findKlassenbuchEintrag(box, kDay, 14, KlassenbuchEintrag::kHausaufgabe), homework);
    // The moved reminder is looked up with its new time, since the hour is part of its key.
    EXPECT_EQ(findKlassenbuchEintrag(box, *reminder->datum, 1, KlassenbuchEintrag::kErinnerung), reminder);

    // The other way round the reminder goes to the next free hour at once.
    MemoryBox other;
    ASSERT_TRUE(putKlassenbuchEintrag(other, entry(14, KlassenbuchEintrag::kHausaufgabe)).ok);
    const auto moved = entry(1, KlassenbuchEintrag::kErinnerung);
    EXPECT_EQ(putKlassenbuchEintrag(other, moved).key, QStringLiteral("2024-03-05 01:00:00.000144"));
    EXPECT_EQ(dateTimeText(*moved->datum), QStringLiteral("2024-03-05 01:00:00.000"));
}

// A carry of a counter reset has the key of the pupil's entry of that kind
// on its Sunday; it is never that day's entry and always gives way.
TEST(KlassenbuchStore, ACarryNeverTakesOrIsTheDaysEntry)
{
    const QDate sunday(2024, 9, 29);
    const auto carry = [&] {
        auto c = entry(3, KlassenbuchEintrag::kAbwesend, sunday);
        c->anzahl = -2;
        return c;
    };
    // Either order of writing must end the same: the absence at 00:00, the carry at 01:00.
    for (const bool carryFirst : {true, false}) {
        SCOPED_TRACE(carryFirst);
        MemoryBox box;
        const auto absence = entry(3, KlassenbuchEintrag::kAbwesend, sunday);
        const auto c = carry();
        if (carryFirst) {
            // A carry is stored with the last argument false, which leaves its eintragID null.
            ASSERT_TRUE(putKlassenbuchEintrag(box, c, false).ok);
            // Pupil, kind and day all match the carry stored under this key, yet it does not count
            // as the day's absence.
            EXPECT_EQ(findKlassenbuchEintrag(box, sunday, 3, KlassenbuchEintrag::kAbwesend), nullptr);
            ASSERT_TRUE(putKlassenbuchEintrag(box, absence).ok);
        } else {
            ASSERT_TRUE(putKlassenbuchEintrag(box, absence).ok);
            ASSERT_TRUE(putKlassenbuchEintrag(box, c, false).ok);
        }
        EXPECT_EQ(box.get(key("2024-09-29 00:00:00.00031")).recordAs<KlassenbuchEintrag>(), absence);
        EXPECT_EQ(box.get(key("2024-09-29 01:00:00.00031")).recordAs<KlassenbuchEintrag>(), c);
        EXPECT_FALSE(c->eintragID);
        EXPECT_EQ(c->anzahl, -2);
        EXPECT_EQ(findKlassenbuchEintrag(box, sunday, 3, KlassenbuchEintrag::kAbwesend), absence);
    }
}

// 31 March 2024 in Berlin has no 02:00.
TEST(KlassenbuchStore, TheNextHourSkipsTheHourLostToDaylightSaving)
{
    // Must be set before the entries are made, because their local midnight and the hours after it
    // depend on the zone.
    test::ScopedTimeZone berlin("Europe/Berlin");
    const QDate dst(2024, 3, 31);
    MemoryBox box;
    QStringList texts;
    for (int i = 0; i < 3; ++i) {
        const auto reminder = entry(2, KlassenbuchEintrag::kErinnerung, dst);
        ASSERT_TRUE(putKlassenbuchEintrag(box, reminder).ok);
        ASSERT_TRUE(reminder->datum->toQDateTime().isValid());
        texts << dateTimeText(*reminder->datum);
    }
    EXPECT_EQ(texts, (QStringList{QStringLiteral("2024-03-31 00:00:00.000"), QStringLiteral("2024-03-31 01:00:00.000"),
                                  QStringLiteral("2024-03-31 03:00:00.000")}));
    // After 23:00 there is no further hour on the same day; this ends the search for a free one.
    EXPECT_EQ(nextKlassenbuchHour(RecordDateTime(QDateTime(dst, QTime(23, 0), Qt::LocalTime))), std::nullopt);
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
    // Finding the same object under its key is no collision; otherwise ticking off would move the
    // reminder, here to 03:00.
    EXPECT_EQ(putKlassenbuchEintrag(box, second).key, keys[1]);
    EXPECT_EQ(box.entries.size(), 3u);

    // A simple kind of the same pupil and day replaces the pupil's entry.
    ASSERT_TRUE(putKlassenbuchEintrag(box, entry(7, KlassenbuchEintrag::kAbwesend)).ok);
    // A new object with the same key: absences are replaced, not moved, so the box ends with three
    // reminders and one absence.
    const auto again = entry(7, KlassenbuchEintrag::kAbwesend);
    again->bemerkung = QStringLiteral("krank");
    ASSERT_TRUE(putKlassenbuchEintrag(box, again).ok);
    EXPECT_EQ(findKlassenbuchEintrag(box, kDay, 7, KlassenbuchEintrag::kAbwesend), again);
    EXPECT_EQ(box.entries.size(), 4u);
}

TEST(KlassenbuchStore, RefusesIncompleteEntriesAndAFullDay)
{
    MemoryBox box;
    // An entry made without pupil, day and kind has nothing to build a key from.
    EXPECT_FALSE(putKlassenbuchEintrag(box, std::make_shared<KlassenbuchEintrag>()).ok);
    // Puts a record under each hour of the day directly, past the store, so no slot is left. Only
    // the keys matter; the records themselves carry midnight.
    for (int hour = 0; hour < 24; ++hour)
        box.put(
            wisp::Key(
                klassenbuchKey(RecordDateTime(QDateTime(kDay, QTime(hour, 0), Qt::LocalTime)), 2, 44).toStdString()),
            wisp::Value(entry(2, 44)));
    const KlassenbuchWrite full = putKlassenbuchEintrag(box, entry(2, KlassenbuchEintrag::kErinnerung));
    EXPECT_FALSE(full.ok);
    EXPECT_FALSE(full.fehler.isEmpty());
    // Still the 24 from the loop: neither refused entry reached the box.
    EXPECT_EQ(box.puts, 24);

    // Carry entries keep eintragID null.
    const auto carry = entry(3, KlassenbuchEintrag::kZuSpaet);
    carry->anzahl = -4;
    ASSERT_TRUE(putKlassenbuchEintrag(box, carry, false).ok);
    EXPECT_FALSE(carry->eintragID);
}
