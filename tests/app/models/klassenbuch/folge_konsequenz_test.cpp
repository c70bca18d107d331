/*
 * Covers follow-up consequences and measures: the proposed date, the register entry with its
 * optional appointment, the refusal of duplicates and the clearing of links on deletion. A test
 * fills a FolgeDaten and passes it to save, which hands the register, the appointments, the year's
 * settings and the pupil to saveFolgeKonsequenz. The option picks both the kind of the entry and
 * its label. SetUp has to write the default labels first, because titles are read from the year's
 * settings.
 */
#include "app/support/class_boxes_fixture.h"
#include "app/support/klassenbuch_helpers.h"
#include "app/support/time_zone.h"
#include "models/box_keys.h"
#include "models/klassenbuch/folge_konsequenz.h"

#include <gtest/gtest.h>

using namespace kobrix;
using namespace kobrix::klassenbuch;
using namespace kobrix::test;

namespace {

class FolgeTest : public ClassBoxesFixture {
protected:
    // The defaults go into the year's box, while the one label put into the class settings
    // afterwards is there to show up if the wrong box is read.
    void SetUp() override
    {
        ClassBoxesFixture::SetUp();
        pupil = addPupil(4, QStringLiteral("Roth"), QStringLiteral("Ida"), QStringLiteral("8a§Physik_17123"));
        schreibeMassnahmeVorgaben(year());
        schreibeKonsequenzVorgaben(year());
        // The class's own labels never show here.
        settings().put("konsequenz3", "Klassenlabel");
    }
    static wisp::Box<wisp::Value> year() { return wisp::Wisp().box("settingsbox"); }
    static wisp::Box<TerminData> termine() { return wisp::Wisp().box<TerminData>("terminbox"); }
    // Returns both the outcome of the write and the flag for a refused duplicate. A successful
    // write carries the key under which the entry can be read back.
    FolgeWrite save(const FolgeDaten& d) { return saveFolgeKonsequenz(klassenbuchBox(), termine(), year(), *pupil, d); }

    std::shared_ptr<Pupil> pupil;
    const QDateTime jetzt{QDate(2024, 10, 16), QTime(10, 15), Qt::LocalTime}; // a Wednesday
};

} // namespace

TEST_F(FolgeTest, OptionsKindsAndTheYearsLabels)
{
    // Options 1 to 3 become measures (kind 7), the others in the table consequences (kind 6).
    const struct {
        int option;
        qint64 art;
        const char* titel;
    } faelle[] = {{1, 7, "Hinweis"}, {2, 7, "Nacharbeit"},   {3, 7, "Verweis"},  {4, 6, "halbe Seite"},
                  {6, 6, "Referat"}, {7, 6, "Sozialarbeit"}, {8, 6, "Sonstiges"}};
    int minute = 0;
    for (const auto& f : faelle) {
        FolgeDaten d;
        d.option = f.option;
        // The key holds moment, pupil and kind but not the option. Without the extra minute option
        // 2 would collide with option 1 and be refused as a duplicate.
        d.eintragsdatum = jetzt.addSecs(60 * minute++);
        const FolgeWrite w = save(d);
        ASSERT_TRUE(w.write.ok) << f.option;
        const auto e = klassenbuchBox().get(w.write.key.toStdString());
        EXPECT_EQ(e->art, f.art) << f.option;
        EXPECT_EQ(e->bezeichnung, QString::fromUtf8(f.titel)) << f.option;
        EXPECT_EQ(folgeOption(year(), QString::fromUtf8(f.titel)), f.option);
    }
    // The labels count from 0 and the options from 1, so index 7 belongs to option 8.
    EXPECT_EQ(folgeLabels(year()).at(7), QStringLiteral("Sonstiges"));
}

TEST_F(FolgeTest, TheProposalIsAWeekOnAndMakesTheAppointment)
{
    const FolgeVorschlag v = folgeVorschlag(jetzt, year());
    EXPECT_EQ(v.datum, QDate(2024, 10, 23));
    EXPECT_EQ(v.zeit, QTime(10, 15));
    EXPECT_TRUE(v.zeitGesetzt);
    FolgeDaten d;
    d.option = 4;
    d.eintragsdatum = jetzt;
    d.datum = v.datum;
    d.zeit = v.zeit;
    d.folge = true;
    const FolgeWrite w = save(d);
    ASSERT_TRUE(w.write.ok);
    // The entry is keyed by the moment it was made, not by the follow-up date: 16 October 10:15,
    // then pupil 4 and kind 6.
    EXPECT_EQ(w.write.key, QStringLiteral("2024-10-16 10:15:00.00046"));
    const auto e = klassenbuchBox().get(w.write.key.toStdString());
    EXPECT_EQ(e->termin->toQDateTime(), QDateTime(QDate(2024, 10, 23), QTime(10, 15)));
    EXPECT_EQ(e->folge, true);
    ASSERT_EQ(termine().length(), 1u);
    EXPECT_EQ(termine().getAt(0)->begin, QStringLiteral("10:15"));
    // Taken from the pupil's class "8a§Physik_17123": the section sign becomes a space and the
    // part from the underscore on is dropped.
    EXPECT_EQ(termine().getAt(0)->klasse, QStringLiteral("8a Physik"));

    // Option 2 with the date cleared: no follow-up, no appointment.
    FolgeDaten ohne;
    ohne.option = 2;
    ohne.eintragsdatum = jetzt.addSecs(60);
    // A time alone makes no follow-up; without a date it is ignored.
    ohne.zeit = v.zeit;
    const FolgeWrite w2 = save(ohne);
    ASSERT_TRUE(w2.write.ok);
    EXPECT_FALSE(klassenbuchBox().get(w2.write.key.toStdString())->termin);
    EXPECT_EQ(termine().length(), 1u);

    // Opened at 00:30 the time is not proposed.
    EXPECT_FALSE(folgeVorschlag(QDateTime(QDate(2024, 10, 16), QTime(0, 30)), year()).zeitGesetzt);
}

// Thursday 28 March 2024 16:40 in Berlin: a week later by calendar days is
// 4 April 16:40 (seven times 24 hours would give 17:40).
TEST_F(FolgeTest, TheProposalCountsCalendarDaysOverTheChangeToSummerTime)
{
    ScopedTimeZone berlin("Europe/Berlin");
    // The clocks go forward on 31 March, between the two dates, so this week is only 167 hours
    // long.
    const FolgeVorschlag v = folgeVorschlag(QDateTime(QDate(2024, 3, 28), QTime(16, 40), Qt::LocalTime), year());
    EXPECT_EQ(v.datum, QDate(2024, 4, 4));
    EXPECT_EQ(v.zeit, QTime(16, 40));
}

TEST_F(FolgeTest, ADuplicateOfTheSameKindAndMomentIsRefused)
{
    speichereEintrag(4, KlassenbuchEintrag::kKonsequenz, QDate(2024, 10, 14)); // a seat tap's entry
    FolgeDaten d;
    d.option = 5;
    // Midnight matches the start of day at which the seat tap's entry is stored. Option 5 is a
    // consequence too, so both would get the same key, ending in 46.
    d.eintragsdatum = QDateTime(QDate(2024, 10, 14), QTime(0, 0), Qt::LocalTime);
    const FolgeWrite w = save(d);
    EXPECT_TRUE(w.doppelt);
    EXPECT_EQ(klassenbuchBox().length(), 1u);
    // A measure on that day is another kind.
    d.option = 1;
    // Option 1 is kind 7, so its key ends in 47 and is free.
    EXPECT_TRUE(save(d).write.ok);
}

TEST_F(FolgeTest, DeletingClearsTheLinkToTheEntry)
{
    const auto origin = speichereEintrag(4, KlassenbuchEintrag::kMassnahme, QDate(2024, 10, 9));
    FolgeDaten d;
    d.option = 4;
    d.eintragsdatum = jetzt;
    const QString key = save(d).write.key;
    // The link is set by hand here and put back under the entry's own key, so that the deletion
    // finds a stored entry pointing at the deleted one.
    origin->folgeID = key;
    klassenbuchBox().put(origin->eintragID->toStdString(), origin);

    loescheFolgeEintrag(klassenbuchBox(), key);
    EXPECT_FALSE(klassenbuchBox().containsKey(key.toStdString()));
    // Closing and opening again makes the check read the stored entry rather than the object still
    // held in origin.
    klassenbuchBox().close();
    const auto reread =
        wisp::Wisp().openBox<KlassenbuchEintrag>("klassenbuchbox").get(origin->eintragID->toStdString());
    EXPECT_FALSE(reread->folgeID);
}
