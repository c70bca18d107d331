/*
 * Checks the logic behind the lesson screen without building widgets: start page, titles, half
 * years, lesson dates, countdown, labels and the edit mode of the seating plan. Tests that need
 * stored state open a class of the year fixture and work on its boxes; the others pass plain
 * values. The current moment is handed in as an argument where it matters, so the expected results
 * are fixed and do not depend on the real clock.
 */
#include "app/support/time_zone.h"
#include "app/support/year_fixture.h"
#include "models/box_values.h"
#include "models/folders/change_to_home.h"
#include "models/records/klasse_data.h"
#include "models/seating_history.h"
#include "screens/klasse/start_unterricht_screen_model.h"

#include <gtest/gtest.h>

using namespace kobrix;
using namespace kobrix::hub;

namespace {

class HubModelTest : public test::YearFixture {
protected:
    wisp::Box<wisp::Value> settings() const { return wisp::Wisp().box("settingsboxKlasse"); }
    wisp::Box<Pupil> pupils() const { return wisp::Wisp().box<Pupil>("pupilbox"); }

    // Takes seven flags with Monday first. The box is cleared beforehand because add appends, and
    // new flags behind old ones would shift the weekday that an index stands for.
    void setTeachingDays(std::array<bool, 7> days) const
    {
        auto box = wisp::Wisp().box("unterrichtstage");
        box.clear();
        for (bool d : days)
            box.add(d);
    }
};

QDateTime at(int y, int m, int d, int h = 0, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

} // namespace

TEST_F(HubModelTest, StartPageFollowsTheListedPupilsAndTheSequenceWritesItsKeys)
{
    struct Case {
        std::size_t klasse;
        bool deaktivieren;
        bool zeigeDeaktivierte;
        int seite;
    };
    // 5a has three pupils, 10c none.
    for (const Case& c : {Case{2, false, false, kSchueler}, Case{0, false, false, kKlassenzimmer},
                          Case{0, true, false, kSchueler}, Case{0, true, true, kKlassenzimmer}}) {
        // The start page depends on the pupils that are listed, not on those stored: with the
        // three of 5a deactivated the class opens on kSchueler, unless zeigeDeaktivierte lists
        // them again.
        openClass(c.klasse);
        if (c.deaktivieren)
            for (const auto& p : pupils().values()) {
                p->aktiv = false;
                pupils().put(std::int64_t(p->sid), p);
            }
        settings().put("zeigeDeaktivierte", c.zeigeDeaktivierte);
        // These values differ from what startSequence has to leave behind, so the checks below
        // prove a write: hjZeigen goes from 2 to 0 and timerOn from true to false. The two
        // reminders test the opposite rule, one present and to be kept, one deleted and to be
        // filled with true.
        settings().put("hjZeigen", 2);
        settings().put("timerOn", true);
        settings().put("erinnerungKon", false);
        settings().deleteKey("erinnerungMass");
        // Five seconds pass after the class was opened, so a deadline equal to now plus the
        // duration can come only from a restart inside startSequence.
        timerBackend.advance(5000);
        const int seite = startSequence(settings(), pupils(), timer, QDate(2025, 3, 31));
        EXPECT_EQ(seite, c.seite) << c.klasse << c.deaktivieren << c.zeigeDeaktivierte;
        EXPECT_EQ(settingInt(settings(), "hjZeigen", -1), 0);
        EXPECT_FALSE(boolOf(settings().get("timerOn"), true));
        EXPECT_EQ(settingInt(settings(), "timerZeit", -1), 600);
        EXPECT_FALSE(boolOf(settings().get("erinnerungKon"), true)); // only missing ones are written
        EXPECT_TRUE(boolOf(settings().get("erinnerungMass"), false));
        EXPECT_EQ(read(settings(), DateTimeKey{"datum"})->toQDateTime(), at(2025, 3, 31));
        EXPECT_EQ(timer.deadlineMs(), timerBackend.nowMs() + timer.durationMs());
        changeToHome(nullptr, timer);
        for (const auto& p : pupils().values()) {
            p->aktiv = true;
            pupils().put(std::int64_t(p->sid), p);
        }
    }
}

TEST(HubTitle, YearSubjectAndPageLines)
{
    SchuljahrData sj;
    sj.hj1 = RecordDateTime::startOfDay(QDate(2025, 9, 15));
    KlasseData k;
    k.fach = QStringLiteral("Physik");
    k.klassenname = QStringLiteral("9c");
    EXPECT_EQ(titelOben(&sj, &k), QStringLiteral("2025/26 Physik"));
    EXPECT_EQ(titelUnten(&k, kKlassenzimmer), QStringLiteral("Klasse 9c"));
    EXPECT_EQ(titelUnten(&k, kSchueler), QStringLiteral("9c - Schülerdaten  "));
    EXPECT_EQ(titelUnten(&k, kCheckliste), QStringLiteral("9c - Checklisten  "));
    // The second year is shown as two digits and wraps at the century, so 2099 is followed by 00
    // and not by 100.
    sj.hj1 = RecordDateTime::startOfDay(QDate(2099, 9, 1));
    EXPECT_EQ(titelOben(&sj, &k), QStringLiteral("2099/00 Physik"));
    // Without a school year the upper line is empty as a whole, even though the subject is known.
    EXPECT_EQ(titelOben(nullptr, &k), QString());
}

TEST_F(HubModelTest, HalfYearCyclesAndTheSameStartOfTheSecondHalfWritesNothing)
{
    QStringList texts;
    qint64 hj = 0;
    // Four rounds show one step more than the cycle 0, 1, 2 has, so the last text must be the
    // first again.
    for (int i = 0; i < 4; ++i) {
        texts << hjButtonText(hj);
        hj = naechstesHjZeigen(hj);
    }
    EXPECT_EQ(texts, (QStringList{QStringLiteral("1 / 2"), QStringLiteral(" HJ 1 "), QStringLiteral(" HJ 2 "),
                                  QStringLiteral("1 / 2")}));
    // A stored value outside 0 to 2 does not get stuck: 7 leads to 1.
    EXPECT_EQ(naechstesHjZeigen(7), 1);

    openClass(0);
    // Without its own start the class reads the school year's.
    EXPECT_EQ(starthj2(settings())->date(), QDate(2025, 2, 1));
    // The result tells whether something was written. The watcher below confirms it from the side
    // of the box, where choosing 10 February a second time must cause no event.
    EXPECT_TRUE(setStarthj2(settings(), QDate(2025, 2, 10)));
    int writes = 0;
    const auto sub = settings().watch([&](const auto&) { ++writes; });
    EXPECT_FALSE(setStarthj2(settings(), QDate(2025, 2, 10)));
    EXPECT_EQ(writes, 0);
    EXPECT_TRUE(setStarthj2(settings(), QDate(2025, 2, 11)));
    EXPECT_EQ(starthj2(settings())->date(), QDate(2025, 2, 11));
    // The callback holds a reference to the local counter, so the subscription must end before
    // this function does.
    settings().unwatch(sub);
}

TEST_F(HubModelTest, LeavingTheClassroomPutsTheRoomBackToTheMainPlan)
{
    openClass(0);
    settings().put("raumSitzplan", 4);
    EXPECT_TRUE(raumZuruecksetzen(settings()));
    EXPECT_EQ(settingInt(settings(), "raumSitzplan", -1), 1);
    // The room is already 1, so the second call has nothing to write and says so.
    EXPECT_FALSE(raumZuruecksetzen(settings()));
}

TEST_F(HubModelTest, ArrowsStepInCalendarDaysAcrossSummerTime)
{
    // Berlin changed its clocks on 30 March and 26 October 2025. Going back three times 24 hours
    // from midnight on 31 March would end at 23:00 on 27 March; stepping in calendar days gives
    // midnight on the 28th and keeps the time of day.
    test::ScopedTimeZone berlin("Europe/Berlin");
    openClass(0);
    setTeachingDays({true, true, true, true, true, false, false});
    // Monday after the start of summer time, Friday before its end.
    EXPECT_EQ(vorigerUnterrichtstag(at(2025, 3, 31)), at(2025, 3, 28));
    EXPECT_EQ(naechsterUnterrichtstag(at(2025, 10, 24)), at(2025, 10, 27));
    EXPECT_EQ(naechsterUnterrichtstag(at(2025, 3, 31, 10, 20)), at(2025, 4, 1, 10, 20));
    EXPECT_EQ(vorigerUnterrichtstag(at(2025, 10, 27, 7, 55)), at(2025, 10, 24, 7, 55));
    // Lessons on Tuesday and Thursday: from Tuesday 8 April the search passes Monday, the weekend
    // and Friday before it stops at Thursday 3 April.
    setTeachingDays({false, true, false, true, false, false, false});
    EXPECT_EQ(vorigerUnterrichtstag(at(2025, 4, 8, 9, 0)), at(2025, 4, 3, 9, 0));

    // The stored lesson date is the start of the day, so 07:55 is dropped on writing.
    schreibeDatum(settings(), at(2025, 10, 27, 7, 55));
    EXPECT_EQ(read(settings(), DateTimeKey{"datum"})->toQDateTime(), at(2025, 10, 27));
}

TEST(HubLessonDate, ColoursOfThePastTodayAndLater)
{
    const QDateTime now = at(2025, 5, 14, 10, 30);
    // Midnight of 13 May lies 34.5 hours before now and counts as Vergangen. At 11:00 the same day
    // is 23.5 hours back and falls under Sonst, together with the later days.
    EXPECT_EQ(datumsFarbe(at(2025, 5, 13), now), DatumsFarbe::Vergangen);
    EXPECT_EQ(datumsFarbe(at(2025, 5, 1), now), DatumsFarbe::Vergangen);
    EXPECT_EQ(datumsFarbe(at(2025, 5, 14), now), DatumsFarbe::Heute);
    EXPECT_EQ(datumsFarbe(now, now), DatumsFarbe::Heute);
    EXPECT_EQ(datumsFarbe(at(2025, 5, 15), now), DatumsFarbe::Sonst);
    // Yesterday, less than 24 hours ago.
    EXPECT_EQ(datumsFarbe(at(2025, 5, 13, 11, 0), now), DatumsFarbe::Sonst);
}

TEST(HubCountdown, LengthElapsedTextAndColoursFollowTheRow)
{
    struct Case {
        const char* begin;
        const char* end;
        QTime now;
        double laenge;
        double vergangen;
        const char* text;
        RestStufe stufe;
        bool textRot;
    };
    // Lengths and elapsed times are in seconds, the text is in minutes left. At 09:36:50 the row
    // from 09:30 has run 360 seconds, as the odd 50 are dropped, and 15 - 6 gives 9'. The stage
    // follows those minutes and not the share of the row: 9 of 15 is red, while 15 of 45 is green.
    for (const Case& c : {
             Case{"09:30", "09:45", QTime(9, 36, 50), 900, 360, "9'", RestStufe::Rot, true},
             Case{"10:00", "11:30", QTime(10, 10), 5400, 600, "80'", RestStufe::Gruen, false},
             Case{"10:00", "11:30", QTime(11, 17), 5400, 4620, "13'", RestStufe::Orange, false},
             Case{"8:00", "8:45", QTime(8, 30), 2700, 1800, "15'", RestStufe::Gruen, false},
             Case{"8:00", "8:45", QTime(8, 35), 2700, 2100, "10'", RestStufe::Orange, false},
         }) {
        StundentafelEintrag row;
        row.begin = QString::fromLatin1(c.begin);
        row.end = QString::fromLatin1(c.end);
        const Countdown cd = countdownFor(row, QDateTime(QDate(2025, 5, 14), c.now));
        EXPECT_EQ(cd.laenge, c.laenge) << c.begin;
        EXPECT_EQ(cd.vergangen, c.vergangen) << c.begin;
        EXPECT_EQ(cd.text, QString::fromLatin1(c.text));
        EXPECT_EQ(cd.stufe, c.stufe) << c.text;
        EXPECT_EQ(cd.textRot, c.textRot) << c.text;
    }
}

TEST(HubCountdown, TheFirstRunningRowWins)
{
    QList<StundentafelEintrag> rows;
    for (const auto& [b, e] : {std::pair{"08:00", "08:45"}, {"8:45", "9:30"}, {"09:30", "09:45"}}) {
        StundentafelEintrag r;
        r.begin = QString::fromLatin1(b);
        r.end = QString::fromLatin1(e);
        rows << r;
    }
    EXPECT_EQ(aktIndex(rows, at(2025, 5, 14, 8, 0)), 0);
    // The end of a row still belongs to it. 8:45 lies in the first and the second row and the
    // earlier one wins; from 8:46 on it is the second.
    EXPECT_EQ(aktIndex(rows, at(2025, 5, 14, 8, 45)), 0);
    EXPECT_EQ(aktIndex(rows, at(2025, 5, 14, 8, 46)), 1);
    EXPECT_EQ(aktIndex(rows, at(2025, 5, 14, 9, 45)), 2);
    EXPECT_EQ(aktIndex(rows, at(2025, 5, 14, 9, 46)), -1);
    EXPECT_EQ(aktIndex({}, at(2025, 5, 14, 9, 0)), -1);
}

TEST(HubOralColumn, FlagsByHalfYear)
{
    const QDateTime start = at(2025, 2, 17);
    using Flags = std::vector<std::string>;
    // Copies the flags into strings, because comparing vectors of const char* would compare
    // addresses instead of text.
    const auto flags = [](const std::vector<const char*>& f) { return Flags(f.begin(), f.end()); };
    EXPECT_EQ(flags(muendlNoteFlags(3, start.addDays(-7), start)), Flags{"tempAb1"});
    // Twelve hours before the start of the second half both halves are flagged. Exactly one day
    // before it is the first half alone, and the start itself belongs to the second alone.
    EXPECT_EQ(flags(muendlNoteFlags(3, start.addSecs(-12 * 3600), start)), (Flags{"tempAb1", "tempAb2"}));
    EXPECT_EQ(flags(muendlNoteFlags(4, start.addDays(3), start)), Flags{"tempRef2"});
    EXPECT_EQ(flags(muendlNoteFlags(2, start.addDays(-1), start)), Flags{"tempUB1"});
    EXPECT_EQ(flags(muendlNoteFlags(5, start, start)), Flags{"tempPrd2"});
    EXPECT_TRUE(muendlNoteFlags(0, start, start).empty());
}

TEST(HubLabels, FollowTheWindowWidth)
{
    // The pairs sit on both sides of a limit: the long text begins at the limit itself, for
    // example at 1240 and not at 1241.
    EXPECT_EQ(raumLabel(1239), QStringLiteral("Räume"));
    EXPECT_EQ(raumLabel(1240), QStringLiteral("Raum/Gruppe"));
    EXPECT_EQ(lnwLabel(999), QStringLiteral("schrftl. LNW"));
    EXPECT_EQ(lnwLabel(1000), QStringLiteral("schriftlicher LNW"));
    EXPECT_EQ(pdfNotenLabel(999), QStringLiteral("PDF-Druck"));
    EXPECT_EQ(pdfNotenLabel(1000), QStringLiteral("PDF erzeugen"));
    EXPECT_EQ(infoLabel(899), QStringLiteral("Info"));
    EXPECT_EQ(infoLabel(900), QStringLiteral("Informationen"));
}

TEST_F(HubModelTest, SitzplanTogglesTheEditModeAndEmptiesTheHistory)
{
    openClass(0);
    auto piecebox = wisp::Wisp().box<PieceData>("piecebox");
    EXPECT_TRUE(sitzplanHervorgehoben(settings(), piecebox)); // an empty plan invites a layout
    auto seat = std::make_shared<PieceData>();
    seat->sid = 1000;
    piecebox.put(0, seat);
    EXPECT_FALSE(sitzplanHervorgehoben(settings(), piecebox));

    // The history gets an entry before each switch, because both entering and leaving the edit
    // mode must empty it.
    PieceHistory history;
    history.add(PieceHistory::snapshotOf(piecebox));
    settings().put("selectMode", true);
    settings().put("selectedItems", 3);
    sitzplanUmschalten(settings(), history);
    EXPECT_EQ(settingInt(settings(), "gedrueckt", -1), 16);
    EXPECT_TRUE(sitzplanHervorgehoben(settings(), piecebox));
    EXPECT_TRUE(history.isEmpty());
    EXPECT_FALSE(boolOf(settings().get("selectMode"), true));
    // The selection is reset by storing null, so the key remains in the box.
    EXPECT_TRUE(settings().containsKey("selectedItems"));
    EXPECT_TRUE(settings().get("selectedItems").isNull());
    history.add(PieceHistory::snapshotOf(piecebox));
    sitzplanUmschalten(settings(), history);
    EXPECT_EQ(settingInt(settings(), "gedrueckt", -1), 0);
    EXPECT_TRUE(history.isEmpty());
}
