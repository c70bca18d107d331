/*
 * Checks the rules behind the home screen without building a widget: default settings, the monthly
 * sum of substitutions, the week's range and colour, the button labels and the choice of hints.
 * The functions that depend on the time take the date as an argument, so fixed days give fixed
 * results. Tests that read or write boxes use the folder fixture for an open store; the others are
 * plain tests on values.
 */
#include "app/support/folder_fixture.h"
#include "models/records/klassenbuch_eintrag.h"
#include "models/records/record_date_time.h"
#include "models/records/vertretung_data.h"
#include "screens/home/home_screen_model.h"

using namespace kobrix;
using namespace kobrix::test;

namespace {

class HomeScreenModelTest : public FolderFixture {};

// An invalid day leaves the record without a date, and std::nullopt leaves it without a number;
// the sum has to get past both gaps.
std::shared_ptr<VertretungData> vertretung(QDate day, std::optional<qint64> wert)
{
    auto v = std::make_shared<VertretungData>();
    if (day.isValid())
        v->datum = RecordDateTime::startOfDay(day);
    v->wert = wert;
    return v;
}

QDateTime at(int y, int m, int d, int h = 10)
{
    return QDateTime(QDate(y, m, d), QTime(h, 0));
}

} // namespace

TEST_F(HomeScreenModelTest, DefaultsAreWrittenWhereMissingAndExistingValuesStay)
{
    auto settings = wisp::Wisp().openBox("settingsbox");
    settings.put("mehrarbeitfreibetrag", 5);
    settings.put("theme", "dark");
    settings.put("terminOption3", "Elternbrief");
    const QDateTime now = at(2026, 12, 21);
    // Three values are there beforehand and have to survive the call. The gaps around them are
    // filled, for instance term options 1, 2 and 4 to 6 beside the stored third one.
    writeHomeDefaults(settings, now);

    EXPECT_EQ(settings.get("mehrarbeitfreibetrag").asInt(), 5);
    EXPECT_EQ(settings.get("mehrarbeitfreizeitausgleich").asInt(), 3);
    EXPECT_EQ(settings.get("theme").asString(), "dark");
    ASSERT_TRUE(settings.get("lastSicherung").isDateTime());
    EXPECT_EQ(RecordDateTime(settings.get("lastSicherung").asDateTime()).toQDateTime(), now);
    const char* expected[] = {"Abgabe SA",         "Abgabe Test", "Elternbrief",
                              "Zettel einsammeln", "Aufsicht",    "Vertretungsstunde"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(settings.get("terminOption" + std::to_string(i + 1)).asString(), expected[i]) << i;

    // A second start changes nothing, the backup date included.
    writeHomeDefaults(settings, now.addDays(30));
    EXPECT_EQ(RecordDateTime(settings.get("lastSicherung").asDateTime()).toQDateTime(), now);
    EXPECT_EQ(settingInt(settings, "mehrarbeitfreizeitausgleich", 0), 3);
    // The given number is returned both for a value of another type, here the text in "theme", and
    // for a key that does not exist.
    EXPECT_EQ(settingInt(settings, "theme", 7), 7);
    EXPECT_EQ(settingInt(settings, "fehlt", 4), 4);

    auto fresh = wisp::Wisp().openBox("otherbox");
    writeHomeDefaults(fresh, now);
    EXPECT_EQ(fresh.get("mehrarbeitfreibetrag").asInt(), 3);
    EXPECT_EQ(fresh.get("theme").asString(), "hell");
    EXPECT_EQ(fresh.get("terminOption3").asString(), "Geld einsammeln");
}

TEST_F(HomeScreenModelTest, SubstitutionCountSumsTheCurrentMonthOnly)
{
    auto box = wisp::Wisp().openBox<VertretungData>("vertretungsbox");
    const QDate today(2026, 12, 21);
    EXPECT_EQ(calcVertretungZahl(box, today), QStringLiteral("0"));
    box.add(vertretung(QDate(2026, 12, 1), 3));
    box.add(vertretung(QDate(2026, 12, 31), -5));
    box.add(vertretung(QDate(2025, 12, 10), 4)); // same month, another year
    box.add(vertretung(QDate(2026, 11, 30), 2)); // month before
    box.add(vertretung(QDate(), 9));             // no date
    box.add(vertretung(QDate(2026, 12, 5), std::nullopt));
    // 3 - 5 = -2. The 31st counts although it is later than today, because the month decides; the
    // records without a date or a number add nothing.
    EXPECT_EQ(calcVertretungZahl(box, today), QStringLiteral("-2"));
    EXPECT_EQ(calcVertretungZahl(box, QDate(2025, 12, 1)), QStringLiteral("4"));
}

TEST(HomeWeek, RangeRunsFromMondayToFridayOfTheWeek)
{
    struct Case {
        QDateTime day;
        const char* text;
    };
    // Saturday and Sunday belong to the Monday before them, so the 21st and the 22nd both give the
    // 16th. A range may also cross the year, as from 30.12. to 03.01.
    for (const Case& c : {Case{at(2024, 12, 22), "16.12. - 20.12."}, Case{at(2024, 12, 16), "16.12. - 20.12."},
                          Case{at(2024, 12, 21), "16.12. - 20.12."}, Case{at(2024, 12, 30), "30.12. - 03.01."}})
        EXPECT_EQ(wochenText(c.day), QString::fromLatin1(c.text)) << c.day.toString().toStdString();
    // Only the date goes back to Monday; the time of day stays at 15:00.
    EXPECT_EQ(wochenMontag(at(2024, 12, 22, 15)), at(2024, 12, 16, 15));
}

TEST(HomeWeek, RangeColourTellsPastPresentAndFuture)
{
    const QDateTime now = at(2026, 12, 21, 12);
    const QColor red = QColor::fromRgba(0xFFFFCDD2);
    const QColor green = QColor::fromRgba(0xFFC8E6C9);
    struct Case {
        QDateTime datum;
        QColor colour;
    };
    // White stands for the day just before now: exactly one day back is still white and one second
    // more is red. At the other end a millisecond before now is white, while now itself is already
    // green.
    for (const Case& c :
         {Case{now.addDays(-7), red}, Case{now.addDays(-1).addSecs(-1), red}, Case{now.addDays(-1), Qt::white},
          Case{now.addMSecs(-1), Qt::white}, Case{now, green}, Case{now.addDays(7), green}})
        EXPECT_EQ(wochenFarbe(c.datum, now), c.colour) << c.datum.toString(Qt::ISODateWithMs).toStdString();
}

TEST(HomeLabels, ShortenBelowTheirWidths)
{
    struct Case {
        int width;
        const char* unterricht;
        const char* einstellung;
    };
    // Both limits belong to the long form: "Einstellungen" fits from 788 on and "neuer Unterricht"
    // from 800 on.
    for (const Case& c : {Case{799, "Unterrichte", "Einstellungen"}, Case{787, "Unterrichte", "Einstellung"},
                          Case{788, "Unterrichte", "Einstellungen"}, Case{800, "neuer Unterricht", "Einstellungen"}}) {
        EXPECT_EQ(neuerUnterrichtLabel(c.width), QString::fromLatin1(c.unterricht)) << c.width;
        EXPECT_EQ(einstellungenLabel(c.width), QString::fromLatin1(c.einstellung)) << c.width;
    }
}

TEST(HomeHintRules, EachHintShowsOnlyUnderItsConditions)
{
    HomeHintInput empty; // new school year, nothing in it, page 0
    empty.istErstesSchuljahr = true;
    HomeHints h = homeHints(empty);
    EXPECT_TRUE(h.a);
    EXPECT_FALSE(h.b || h.c || h.d || h.e);

    // Each input below is a copy of an earlier one with one more thing filled in, in the order
    // classes, bell schedule, timetable. What a copy has inherited therefore counts in its checks.
    HomeHintInput klassen = empty;
    klassen.klassenLeer = false;
    for (int page = 0; page < 4; ++page) {
        klassen.currentIndex = page;
        h = homeHints(klassen);
        EXPECT_TRUE(h.b) << page;
        EXPECT_FALSE(h.a || h.c || h.d) << page;
    }

    HomeHintInput tafel = klassen;
    tafel.currentIndex = 0;
    tafel.stundentafelLeer = false;
    h = homeHints(tafel);
    EXPECT_TRUE(h.c);
    EXPECT_FALSE(h.a || h.b || h.d);
    tafel.istErstesSchuljahr = false;
    EXPECT_FALSE(homeHints(tafel).c);

    HomeHintInput plan = tafel;
    // The copy has inherited the false set just above, so it must be turned back before hint d can
    // show.
    plan.istErstesSchuljahr = true;
    plan.stundenplanLeer = false;
    h = homeHints(plan);
    EXPECT_TRUE(h.d);
    EXPECT_FALSE(h.c);
    // From here on one condition at a time is broken and then restored, so each missing hint d has
    // a single cause.
    plan.terminGewaehlt = true;
    EXPECT_FALSE(homeHints(plan).d);
    plan.terminGewaehlt = false;
    plan.istErstesSchuljahr = false;
    EXPECT_FALSE(homeHints(plan).d);
    plan.istErstesSchuljahr = true;
    plan.currentIndex = 1;
    EXPECT_FALSE(homeHints(plan).d);

    // Inherits page 1 from the last check, hence the page is set anew. Hint e needs page 2 and no
    // entry from Monday on.
    HomeHintInput bericht = plan;
    bericht.currentIndex = 2;
    EXPECT_TRUE(homeHints(bericht).e);
    bericht.eintragAbMontag = true;
    EXPECT_FALSE(homeHints(bericht).e);
    bericht.eintragAbMontag = false;
    bericht.currentIndex = 3;
    EXPECT_FALSE(homeHints(bericht).e);
}

TEST_F(HomeScreenModelTest, RegisterEntryCountsFromTheShownWeekOn)
{
    auto box = wisp::Wisp().openBox<KlassenbuchEintrag>("klassenbuchbox");
    const QDateTime montag = at(2026, 12, 14, 9); // Monday, time of day kept
    const auto entry = [](QDate d) {
        auto e = std::make_shared<KlassenbuchEintrag>();
        e->datum = RecordDateTime::startOfDay(d);
        return e;
    };
    box.put("sunday", entry(QDate(2026, 12, 13)));
    box.put("none", std::make_shared<KlassenbuchEintrag>());
    EXPECT_FALSE(hasKlassenbuchEintragAb(box, montag));
    // The entry is dated at midnight, nine hours before montag, and counts all the same: the day
    // decides, not the time.
    box.put("monday", entry(QDate(2026, 12, 14)));
    EXPECT_TRUE(hasKlassenbuchEintragAb(box, montag));
    // With Monday's entry still in the box, the next check could not tell whether a later one is
    // enough by itself.
    box.deleteKey("monday");
    box.put("later", entry(QDate(2027, 1, 20)));
    EXPECT_TRUE(hasKlassenbuchEintragAb(box, montag));
}
