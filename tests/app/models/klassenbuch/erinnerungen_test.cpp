/*
 * Covers reminders in the class register box: how they are written, listed, ticked off and spread
 * over the hours of one day. The tests fill the box through neueErinnerung or a small helper and
 * read it back through generateListItems. Texts and keys of that list run in parallel, so the key
 * beside a line is what abhaken takes to tick it off. Ticking off marks the stored entry and does
 * not delete it.
 */
#include "app/support/class_boxes_fixture.h"
#include "app/support/time_zone.h"
#include "models/klassenbuch/erinnerungen.h"
#include "models/records/record_keys.h"
#include "models/records/store_box_access.h"

#include <gtest/gtest.h>

using namespace kobrix;
using namespace kobrix::klassenbuch;
using namespace kobrix::test;

namespace {

class ErinnerungenTest : public ClassBoxesFixture {
protected:
    static wisp::Box<KlassenbuchEintrag> box() { return wisp::Wisp().box<KlassenbuchEintrag>("klassenbuchbox"); }
    // Stores an entry dated at the start of the day. Title and details stay unset when no text is
    // given, which is how the plain homework entries get the list's own wording.
    static std::shared_ptr<KlassenbuchEintrag> eintrag(qint64 sid, qint64 art, const QDate& day,
                                                       const char* titel = nullptr, const char* details = nullptr)
    {
        auto e = std::make_shared<KlassenbuchEintrag>(sid, RecordDateTime::startOfDay(day), art);
        if (titel)
            e->bezeichnung = QString::fromUtf8(titel);
        if (details)
            e->details = QString::fromUtf8(details);
        StoreBoxAccess access(box());
        EXPECT_TRUE(putKlassenbuchEintrag(access, e).ok);
        return e;
    }
};

} // namespace

TEST_F(ErinnerungenTest, ListsRemindersThenOpenItemsOfTheSwitchedOnKindsInDateOrder)
{
    ASSERT_TRUE(neueErinnerung(box(), 7, QStringLiteral("Elternbrief"), QDate(2024, 9, 18)).ok);
    eintrag(7, 4, QDate(2024, 9, 17));
    // Stored after the 17th but expected before it, so the list cannot simply follow the order of
    // writing.
    eintrag(7, 4, QDate(2024, 9, 10));
    eintrag(7, 6, QDate(2024, 9, 11), "Referat", "über Vulkane");
    eintrag(7, 7, QDate(2024, 9, 12), "Nacharbeit");
    eintrag(7, 1, QDate(2024, 9, 12));                  // absences are no reminders
    eintrag(8, 4, QDate(2024, 9, 12));                  // another pupil
    eintrag(7, 5, QDate(2024, 9, 12))->erledigt = true; // material: not a reminder anyway
    auto carry = std::make_shared<KlassenbuchEintrag>(7, RecordDateTime::startOfDay(QDate(2024, 9, 15)), 4);
    carry->anzahl = -2;
    StoreBoxAccess access(box());
    ASSERT_TRUE(putKlassenbuchEintrag(access, carry, false).ok); // carries never listed

    // Empty braces leave the switches at their defaults, and with these every kind the list knows
    // is shown.
    const ErinnerungsListe alle = generateListItems(box(), 7, {});
    EXPECT_EQ(alle.texte, (QStringList{QStringLiteral("Elternbrief,  Mi. 18.09."),
                                       QStringLiteral("Hausaufgabe nachreichen,  Di. 10.09."),
                                       QStringLiteral("Hausaufgabe nachreichen,  Di. 17.09."),
                                       QStringLiteral("Referat - über Vulkane,  Mi. 11.09."),
                                       QStringLiteral("Nacharbeit,  Do. 12.09.")}));
    ASSERT_EQ(alle.keys.size(), 5u);
    // The key is the moment to the millisecond followed by pupil and kind: "2024-09-10
    // 00:00:00.000", then 7, then 4. Index 1 is the first homework line, after the one reminder.
    EXPECT_EQ(alle.keys[1], wisp::Key(std::string("2024-09-10 00:00:00.00074")));

    struct Fall {
        ErinnerungsSchalter schalter;
        int anzahl;
    };
    // Of the five lines two are homework, so the first switch off leaves 3. Each of the other
    // switches removes one line and leaves 4. With all three off the reminder remains, as no
    // switch governs it.
    for (const Fall& f : {Fall{{false, true, true}, 3}, Fall{{true, false, true}, 4}, Fall{{true, true, false}, 4},
                          Fall{{false, false, false}, 1}})
        EXPECT_EQ(generateListItems(box(), 7, f.schalter).texte.size(), f.anzahl);

    // Ticked off by its stored key, the homework leaves the list and stays in the register.
    ASSERT_TRUE(abhaken(box(), alle.keys[1]));
    EXPECT_EQ(generateListItems(box(), 7, {}).texte.size(), 4);
    EXPECT_EQ(box().get(alle.keys[1])->erledigt, true);
    // The ending 79 would be pupil 7 with kind 9, which was not stored, so ticking off reports
    // false.
    EXPECT_FALSE(abhaken(box(), wisp::Key(std::string("2024-09-10 00:00:00.00079"))));
}

// 31 March 2024 in Berlin has no 02:00: the third reminder of the day gets
// 03:00, every datum a valid time; with the day used up the next is refused.
TEST_F(ErinnerungenTest, RemindersOfOneDayTakeTheHoursThatExist)
{
    // Must be set before the first reminder is written, since the hours that exist on this day
    // depend on the local zone.
    ScopedTimeZone berlin("Europe/Berlin");
    const QDate dst(2024, 3, 31);
    QStringList keys;
    for (int i = 0; i < 3; ++i) {
        const KlassenbuchWrite w = neueErinnerung(box(), 1, QStringLiteral("E%1").arg(i), dst);
        ASSERT_TRUE(w.ok) << w.fehler.toStdString();
        keys << w.key;
        EXPECT_TRUE(box().get(w.key.toStdString())->datum->toQDateTime().isValid());
    }
    // All three are asked for the same day, pupil and kind, so only the hour can keep their keys
    // apart. The ending 144 is pupil 1 with kind 44.
    EXPECT_EQ(keys,
              (QStringList{QStringLiteral("2024-03-31 00:00:00.000144"), QStringLiteral("2024-03-31 01:00:00.000144"),
                           QStringLiteral("2024-03-31 03:00:00.000144")}));
    EXPECT_EQ(generateListItems(box(), 1, {}).texte,
              (QStringList{QStringLiteral("E0,  So. 31.03."), QStringLiteral("E1,  So. 31.03."),
                           QStringLiteral("E2,  So. 31.03.")}));
    // The day has 23 hours. Three are taken above and these 20 fill the rest, so the next reminder
    // finds no hour left.
    for (int i = 3; i < 23; ++i)
        ASSERT_TRUE(neueErinnerung(box(), 1, QString(), dst).ok) << i;
    const std::size_t before = box().length();
    const KlassenbuchWrite full = neueErinnerung(box(), 1, QStringLiteral("zu viel"), dst);
    EXPECT_FALSE(full.ok);
    EXPECT_EQ(full.fehler, QStringLiteral("Für diesen Tag können keine weiteren Erinnerungen gespeichert werden."));
    EXPECT_EQ(box().length(), before);
}
