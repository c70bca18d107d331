/*
 * Checks the plain functions behind the appointment list: which records fall into the current
 * week, how a record becomes a title and a date line, and which colour its row gets. The fixture
 * writes records into a box and hands box, classes, timetable and a given moment to termineZeilen,
 * which returns finished rows in key order. Because the moment is passed in, no test depends on
 * the real date. The choice between week and all is read from and written to the settings
 * separately.
 */
#include "app/support/stundenplan_fixture.h"
#include "screens/termine/termine_model.h"

#include <gtest/gtest.h>

using namespace kobrix;

namespace {

QString str(const char* text)
{
    return QString::fromUtf8(text);
}

// November 2024: the 11th is a Monday, the 14th a Thursday.
QDate nov(int day)
{
    return QDate(2024, 11, day);
}

// Builds a record that is not stored yet. Without a date the field stays unset, whereas class and
// times become empty text, unlike in a default-constructed record.
std::shared_ptr<TerminData> termin(const char* content, std::optional<QDate> datum = std::nullopt,
                                   const char* begin = "", const char* end = "", const char* klasse = "")
{
    auto t = std::make_shared<TerminData>();
    t->content = str(content);
    if (datum)
        t->datum = RecordDateTime::startOfDay(*datum);
    t->begin = str(begin);
    t->end = str(end);
    t->klasse = str(klasse);
    t->merker = false;
    return t;
}

class TermineModelTest : public ::testing::Test {
protected:
    TermineModelTest() { s.addDay(); }

    // Stores the record in two steps, because its key exists only after add; the second write puts
    // the key into terminID. In an empty box the keys run 0, 1, 2 in the order of the calls, and
    // the tests rely on that.
    void add(const std::shared_ptr<TerminData>& t) const
    {
        const auto key = s.termine.add(t);
        t->terminID = key;
        s.termine.put(key, t);
    }

    QList<TerminZeile> zeilen(bool dieseWoche, const QDateTime& now) const
    {
        return termineZeilen(s.termine, s.klassen, s.plan, s.tafel, dieseWoche, now, panel);
    }

    // Reduces the rows to their titles so that selection and order can be compared as one string.
    static QStringList titel(const QList<TerminZeile>& zeilen)
    {
        QStringList t;
        for (const auto& z : zeilen)
            t << z.titel;
        return t;
    }

    StundenplanStore s;
    QColor panel = QColor::fromRgba(0x18A0A0A0);
};

} // namespace

TEST(TerminWoche, MondayToSaturdayOfTheCurrentWeek)
{
    struct Case {
        QDate today;
        QDate datum;
        bool shown;
    };
    // Both ends of the week are tried from a Thursday, a Sunday and a Monday. Sunday the 17th
    // still belongs to the week from the 11th, so that Monday is shown on it.
    const Case cases[] = {
        {nov(14), nov(11), true},
        {nov(14), nov(16), true},
        {nov(14), nov(17), false},
        {nov(14), nov(18), false},
        {nov(14), nov(10), false},
        {nov(14), nov(14), true},
        // On a Sunday its own appointments never show, the week's do.
        {nov(17), nov(17), false},
        {nov(17), nov(11), true},
        {nov(11), nov(11), true},
        {nov(11), nov(16), true},
        {nov(11), nov(10), false},
        {nov(11), nov(17), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(inDieserWoche(c.datum, c.today), c.shown)
            << c.today.toString().toStdString() << " " << c.datum.toString().toStdString();
}

TEST(TerminTexte, TitleAndDateLine)
{
    struct Case {
        std::shared_ptr<TerminData> termin;
        const char* titel;
        const char* untertitel;
    };
    // Of the class only the part before the space goes in front of the title, so "9c Physik" gives
    // "9c". A class made of spaces gives no prefix. Without a date the second line stays empty
    // even if a begin is set, and day and month have no leading zeros.
    const Case cases[] = {
        {termin("Versuchsprotokolle", nov(12), "10:15", "", "9c Physik"), "9c Versuchsprotokolle",
         "Di., 12.11. um 10:15 Uhr"},
        {termin("Versuchsprotokolle", nov(12), "10:15", "11:00", "9c Physik"), "9c Versuchsprotokolle",
         "Di., 12.11. von 10:15 - 11:00 Uhr"},
        // An end without a begin shows no times.
        {termin("Geld einsammeln", QDate(2024, 3, 4), "", "09:30", "7b Deutsch"), "7b Geld einsammeln", "Mo., 4.3."},
        {termin("Konferenz", std::nullopt, "14:00"), "Konferenz", ""},
        {termin("Aufsicht", std::nullopt, "", "", " "), "Aufsicht", ""},
        {termin("Aufsicht", std::nullopt, "", "", "  "), "Aufsicht", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(terminTitel(*c.termin), str(c.titel));
        EXPECT_EQ(terminUntertitel(*c.termin), str(c.untertitel)) << c.titel;
    }
    // A record without class and times at all.
    TerminData bare;
    bare.content = str("Zettel");
    bare.datum = RecordDateTime::startOfDay(nov(12));
    EXPECT_EQ(terminTitel(bare), str("Zettel"));
    EXPECT_EQ(terminUntertitel(bare), str("Di., 12.11."));
}

TEST_F(TermineModelTest, ThisWeekKeepsKeyOrderAndUndatedOnes)
{
    add(termin("Samstag", nov(16)));
    add(termin("ohne Datum"));
    add(termin("Montag", nov(11)));
    add(termin("Sonntag", nov(17)));
    add(termin("nächster Montag", nov(18)));
    add(termin("Donnerstag", nov(14)));
    const QDateTime thursday(nov(14), QTime(7, 0));
    EXPECT_EQ(titel(zeilen(true, thursday)).join(u','), str("Samstag,ohne Datum,Montag,Donnerstag"));
    EXPECT_EQ(titel(zeilen(false, thursday)).join(u','),
              str("Samstag,ohne Datum,Montag,Sonntag,nächster Montag,Donnerstag"));
    // The rows carry their box keys, hidden rows or not.
    const auto week = zeilen(true, thursday);
    // Sunday (key 3) and the next Monday (key 4) are left out, so position and key part ways: the
    // row at index 3 has key 5. Deleting or opening by row index would hit the wrong record.
    EXPECT_EQ(week[2].key.asInt(), 2);
    EXPECT_EQ(week[3].key.asInt(), 5);
}

TEST_F(TermineModelTest, TodayIsLightRedAndTheRunningClassTakesItsColour)
{
    const auto k9c = s.addKlasse("9c", "Physik", "#ff3f51b5");
    s.addKlasse("9c", "Chemie", "#ffe91e63");
    // Thursday, lesson 3 (row 3, 9:45-10:30) is 9c Physik.
    s.putSlot(403, k9c->klassenID, "", "9c Physik");
    add(termin("heute", nov(14), "", "", "9c Chemie"));
    add(termin("Protokolle", nov(12), "", "", "9c Physik"));
    add(termin("Chemie", nov(12), "", "", "9c Chemie"));
    add(termin("frei", nov(12)));
    add(termin("heute Physik", nov(14), "", "", "9c Physik"));

    const QColor heute = QColor::fromRgba(0xB1FFEBEE);
    // The class colour ff3f51b5 with its alpha lowered from ff to 37, so that it only tints the
    // row.
    const QColor physik = QColor::fromRgba(0x373F51B5);
    // All five records are undisturbed by the week filter, since they lie on the 12th and the
    // 14th; both modes must give the same colours.
    for (bool woche : {true, false}) {
        const auto during = zeilen(woche, QDateTime(nov(14), QTime(10, 0)));
        ASSERT_EQ(during.size(), 5);
        // Row 0 is today's although its class is not the running one. Rows 1 and 2 share "9c" but
        // differ in subject, so only the full class text decides. Row 4 is both today's and of the
        // running class, and today's colour wins.
        EXPECT_EQ(during[0].farbe, heute);
        EXPECT_EQ(during[1].farbe, physik);
        EXPECT_EQ(during[2].farbe, panel);
        EXPECT_EQ(during[3].farbe, panel);
        EXPECT_EQ(during[4].farbe, heute);
    }
    // After the lesson nothing is tinted but today's rows.
    const auto after = zeilen(true, QDateTime(nov(14), QTime(10, 31)));
    EXPECT_EQ(after[1].farbe, panel);
    // A slot whose class was deleted tints nothing.
    s.klassen.deleteKey(0);
    // The first class added has key 0, which is 9c Physik. The slot still names it and 10:00 lies
    // within the lesson, but without the class record there is no colour to take.
    EXPECT_EQ(zeilen(true, QDateTime(nov(14), QTime(10, 0)))[1].farbe, panel);
}

TEST_F(TermineModelTest, ModeChoiceEndsTheHint)
{
    // Nothing stored yet is a third state next to true and false, so a stored false must not be
    // read as "not chosen".
    EXPECT_EQ(readTerminArt(s.settings), std::nullopt);
    writeTerminArt(s.settings, false);
    EXPECT_EQ(readTerminArt(s.settings), false);
    // Writing either mode also switches this flag off, without a separate call.
    EXPECT_FALSE(s.settings.get("terminFirstTime").asBool());
    writeTerminArt(s.settings, true);
    EXPECT_EQ(readTerminArt(s.settings), true);
}

// Only the calendar day counts: almost 24 hours apart on one day is equal, one minute across
// midnight is not, and the same day and month in another year is not.
TEST(DateOnlyCompare, SameCalendarDay)
{
    EXPECT_TRUE(dateOnlyCompare(QDateTime(nov(14), QTime(0, 0)), QDateTime(nov(14), QTime(23, 59))));
    EXPECT_FALSE(dateOnlyCompare(QDateTime(nov(14), QTime(23, 59)), QDateTime(nov(15), QTime(0, 0))));
    EXPECT_FALSE(dateOnlyCompare(QDateTime(nov(14), QTime(8, 0)), QDateTime(QDate(2025, 11, 14), QTime(8, 0))));
}
