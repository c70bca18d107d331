/*
 * Covers measures and consequences entered by hand, with the make-up day, the time and class texts
 * of appointments, and the default labels. The free functions are checked by tables. The fixture
 * tests save through saveMassnahme and saveKonsequenz and read the register back by key. A measure
 * with a follow-up date also puts an appointment into a second box, while its register entry stays
 * on the lesson day. The label defaults have to be written before saving, since titles come from
 * the settings.
 */
#include "app/support/class_boxes_fixture.h"
#include "models/box_keys.h"
#include "models/klassenbuch/konsequenz_massnahme.h"
#include "wisp/io/faulty_file_system.h"

#include <gtest/gtest.h>

using namespace kobrix;
using namespace kobrix::klassenbuch;
using namespace kobrix::test;

TEST(Nacharbeit, TheMakeUpDayLiesInTheNextWeek)
{
    // 2 Dec 2024 is a Monday.
    const struct {
        // Weekdays count from 1 for Monday, so 3 is Wednesday and 5 is Friday.
        int tag;
        QDate heute;
        // The day lies in the following week, counted Monday to Sunday. Wednesday from Monday 2
        // December is 11 December, 9 days on; from Wednesday the 4th it is the 18th, 14 days on;
        // from Sunday the 8th again the 11th, 3 days on.
        int tage;
    } faelle[] = {
        {3, QDate(2024, 12, 2), 9},  {3, QDate(2024, 12, 4), 14}, {3, QDate(2024, 12, 8), 3},
        {5, QDate(2024, 12, 2), 11}, {5, QDate(2024, 12, 6), 14}, {5, QDate(2024, 12, 7), 6},
        {5, QDate(2024, 12, 8), 5},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(nacharbeitsDatum(f.heute, f.tag), f.heute.addDays(f.tage)) << f.tag << " " << f.heute.dayOfWeek();
}

TEST(Nacharbeit, TimesAndTheClassOfTheAppointment)
{
    // Two formats for one time: uhrzeitText pads to two digits and writes hour 0 as 24,
    // terminZeitText writes the bare numbers, so 08:05 becomes 8:5.
    const struct {
        QTime zeit;
        const char* uhrzeit;
        const char* begin;
    } faelle[] = {
        {QTime(0, 15), "24:15", "0:15"},
        {QTime(8, 5), "08:05", "8:5"},
        {QTime(13, 45), "13:45", "13:45"},
        {QTime(0, 0), "24:00", "0:0"},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(uhrzeitText(f.zeit), QString::fromUtf8(f.uhrzeit));
        EXPECT_EQ(terminZeitText(f.zeit), QString::fromUtf8(f.begin));
    }
    EXPECT_EQ(terminKlasse(QStringLiteral("7b§Mathe_1712345678901234")), QStringLiteral("7b Mathe"));
    // The name is cut at the first underscore, so "LK" is lost along with the number.
    EXPECT_EQ(terminKlasse(QStringLiteral("Q1§Deutsch_LK_17")), QStringLiteral("Q1 Deutsch"));
    // A date without a time counts from midnight, while a time without a date gives no moment at
    // all.
    EXPECT_EQ(folgeZeitpunkt(QDate(2024, 5, 24), std::nullopt), QDateTime(QDate(2024, 5, 24), QTime(0, 0)));
    EXPECT_EQ(folgeZeitpunkt(std::nullopt, QTime(13, 45)), std::nullopt);
}

namespace {

class MassnahmeTest : public ClassBoxesFixture {
protected:
    // The class ID must be in the settings because the appointment takes its class text from
    // there.
    void SetUp() override
    {
        ClassBoxesFixture::SetUp();
        settings().put("klassenID", "7b§Mathe_1712345678901234");
        pupil = addPupil(9, QStringLiteral("Lange"), QStringLiteral("Tim"));
        schreibeMassnahmeVorgaben(settings());
        schreibeKonsequenzVorgaben(settings());
    }
    static wisp::Box<KlassenbuchEintrag> box() { return wisp::Wisp().box<KlassenbuchEintrag>("klassenbuchbox"); }
    static wisp::Box<TerminData> termine() { return wisp::Wisp().box<TerminData>("terminbox"); }

    std::shared_ptr<Pupil> pupil;
    const QDate day{2024, 5, 13};
};

} // namespace

TEST_F(MassnahmeTest, WritesTheMeasureAndWithAFollowUpDateItsAppointment)
{
    EXPECT_EQ(settings().get("nacharbeitstag").asInt(), 5);
    MassnahmeEingabe e;
    e.option = 2;
    e.datum = QDate(2024, 5, 24);
    e.zeit = QTime(0, 15);
    e.bemerkung = QStringLiteral("Aufgaben S. 12");
    ASSERT_TRUE(saveMassnahme(box(), termine(), settings(), *pupil, day, e).ok);
    // Keyed by the lesson day 13 May at midnight, then pupil 9 and kind 7. The follow-up date of
    // 24 May appears only in the entry's termin.
    const auto eintrag = box().get(std::string("2024-05-13 00:00:00.00097"));
    ASSERT_TRUE(eintrag);
    EXPECT_EQ(eintrag->bezeichnung, QStringLiteral("Nacharbeit"));
    EXPECT_EQ(eintrag->bemerkung, QStringLiteral("Aufgaben S. 12"));
    EXPECT_EQ(eintrag->termin->toQDateTime(), QDateTime(QDate(2024, 5, 24), QTime(0, 15)));
    ASSERT_EQ(termine().length(), 1u);
    const auto termin = termine().getAt(0);
    EXPECT_EQ(termin->content, QStringLiteral("Nacharbeit Tim Lange"));
    // The unpadded format, with hour 0 kept as 0, not 24.
    EXPECT_EQ(termin->begin, QStringLiteral("0:15"));
    EXPECT_EQ(termin->end, QString());
    EXPECT_EQ(termin->klasse, QStringLiteral("7b Mathe"));
    // The appointment carries its own box key as ID, so the two must not drift apart.
    EXPECT_EQ(termin->terminID, termine().keyAt(0).asInt());

    // Option 1 with nothing else: no follow-up, no appointment.
    box().clear();
    // The register was emptied so that index 0 is the new entry. The appointments were not, so
    // their number must stay at 1.
    MassnahmeEingabe hinweis;
    hinweis.option = 1;
    ASSERT_TRUE(saveMassnahme(box(), termine(), settings(), *pupil, day, hinweis).ok);
    EXPECT_EQ(box().getAt(0)->bezeichnung, QStringLiteral("Hinweis"));
    EXPECT_FALSE(box().getAt(0)->termin);
    EXPECT_EQ(termine().length(), 1u);
}

TEST_F(MassnahmeTest, ConsequenceFieldsFromOptionAndReason)
{
    // The remark is the chosen reason, unless that is "Sonstiges"; then the teacher's own text
    // takes its place, even when empty. With any other reason the own text is ignored. A reason of
    // "0" is kept as ordinary text.
    const struct {
        int option;
        const char* grund;
        const char* eigener;
        const char* titel;
        const char* bemerkung;
    } faelle[] = {
        {2, "0", "", "ganze Seite", "0"},
        {1, "Sonstiges", "", "halbe Seite", ""},
        {5, "Sonstiges", "zu laut", "Sonstiges", "zu laut"},
        {3, "Respektlosigkeit", "zu laut", "Referat", "Respektlosigkeit"},
    };
    for (const auto& f : faelle) {
        KonsequenzEingabe e{f.option, QString::fromUtf8(f.grund), QString::fromUtf8(f.eigener), QString()};
        ASSERT_TRUE(saveKonsequenz(box(), settings(), day, 9, e).ok);
        const auto eintrag = box().get(std::string("2024-05-13 00:00:00.00096"));
        EXPECT_EQ(eintrag->art, 6);
        EXPECT_EQ(eintrag->bezeichnung, QString::fromUtf8(f.titel));
        EXPECT_EQ(eintrag->bemerkung, QString::fromUtf8(f.bemerkung));
        EXPECT_EQ(eintrag->details, QString());
        // Pupil, day and kind are the same in each round, so every save replaces the entry under
        // the key ending in 96.
        EXPECT_EQ(box().length(), 1u);
    }
}

TEST_F(MassnahmeTest, ClearedLabelsGetTheirDefaultsBack)
{
    // An empty label counts as missing and gets its default back, while a label with text of its
    // own is kept.
    settings().put("massnahme4", "");
    settings().put("konsequenz1", "Strafarbeit");
    schreibeMassnahmeVorgaben(settings());
    schreibeKonsequenzVorgaben(settings());
    // The key lists count from 0, so index 3 is "massnahme4" and index 0 is "konsequenz1".
    EXPECT_EQ(read(settings(), klassekeys::kMassnahme[3]), QStringLiteral("Sonstiges"));
    EXPECT_EQ(read(settings(), klassekeys::kKonsequenz[0]), QStringLiteral("Strafarbeit"));
}
