/*
 * Checks the figures and texts shown about a pupil: register entries counted per tile, deletion by
 * list position, the topic and homework of a day, layout sizes and the number of grades. The
 * fixture opens the register and topic boxes, eintrag fills the register, and text formats one
 * tile from a fresh count. A change to the box is therefore visible in the next call of text.
 */
#include "app/support/stundentafel_fixture.h"
#include "models/records/record_keys.h"
#include "models/schueler/create_schuelerinfo.h"

#include <gtest/gtest.h>

using namespace kobrix;
using namespace kobrix::schuelerinfo;

namespace {

class SchuelerInfoTest : public ::testing::Test {
protected:
    SchuelerInfoTest()
    {
        register_ = s.store.openBox<KlassenbuchEintrag>("klassenbuchbox");
        themen = s.store.openBox<Stundenthema>("stundenthemabox");
    }

    // An entry of pupil sid on day `tag` of May 2025, stored under its key.
    std::shared_ptr<KlassenbuchEintrag> eintrag(qint64 sid, int tag, qint64 art, qint64 anzahl = 1,
                                                bool ausgeblendet = false)
    {
        // Pupil, day and art together form the box key, so a test needs a different day or art for
        // each further entry of one pupil.
        auto e = std::make_shared<KlassenbuchEintrag>(sid, RecordDateTime::startOfDay(QDate(2025, 5, tag)), art);
        e->anzahl = anzahl;
        e->ausgeblendet = ausgeblendet;
        const QString key = klassenbuchKey(*e->datum, sid, art);
        // A negative anzahl marks a carry. It is stored under its key like other entries, but its
        // own eintragID stays unset.
        if (anzahl >= 0)
            e->eintragID = key;
        register_.put(key.toStdString(), e);
        return e;
    }

    // Counts for pupil 7 only, which is why entries of pupil 8 must not show up in the result. An
    // art without a tile gives an empty string.
    QString text(qint64 art) const
    {
        for (const auto& k : kKacheln)
            if (k.art == art)
                return getText(QString::fromUtf8(k.label), zaehle(register_, 7, art));
        return {};
    }

    // Declared first because the constructor opens the boxes from it, and members are destroyed in
    // reverse order, so it outlives both handles.
    StundentafelStore s;
    // The trailing underscore is needed because register is a reserved word in C++.
    wisp::Box<KlassenbuchEintrag> register_;
    wisp::Box<Stundenthema> themen;
};

} // namespace

TEST_F(SchuelerInfoTest, ResetCarryChangesTheCountAndDeletingAnOldEntryLowersIt)
{
    EXPECT_EQ(text(1), QStringLiteral("Fehltage:  0"));
    eintrag(7, 2, 1);
    eintrag(7, 5, 1);
    eintrag(7, 4, 1, -2); // the reset of the two absences, on its Sunday
    for (int tag : {12, 13, 14})
        eintrag(7, tag, 1);
    eintrag(8, 12, 1); // another pupil
    // Five absences minus the carry of 2 give 3, and the total ignores the carry. The second line
    // was absent above, where no carry existed.
    EXPECT_EQ(text(1), QStringLiteral("Fehltage:  3  \n(gesamt: 5)"));
    const Zaehlung z = zaehle(register_, 7, 1);
    ASSERT_EQ(z.liste.size(), 5u); // the carry is never listed
    EXPECT_EQ(z.liste.front()->datum->date(), QDate(2025, 5, 2));

    // Positions count from 0 in date order: 2, 5, 12, 13, 14 May. Position 1 is therefore 5 May,
    // and afterwards 4 entries minus 2 leave 2.
    ASSERT_TRUE(loescheEintrag(register_, 7, 1, 1)); // 05.05., counted before the reset
    EXPECT_EQ(text(1), QStringLiteral("Fehltage:  2  \n(gesamt: 4)"));
    EXPECT_FALSE(
        register_.containsKey(klassenbuchKey(RecordDateTime::startOfDay(QDate(2025, 5, 5)), 7, 1).toStdString()));
    // Four entries remain at positions 0 to 3, so position 4 is out of range and nothing is
    // deleted.
    EXPECT_FALSE(loescheEintrag(register_, 7, 1, 4));

    // A carry alone still shows, never below 0.
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(loescheEintrag(register_, 7, 1, 0));
    // 0 minus 2 would be -2, and the text stops at 0.
    EXPECT_EQ(text(1), QStringLiteral("Fehltage:  0  \n(gesamt: 0)"));
}

TEST_F(SchuelerInfoTest, ConsequencesAndMeasuresCountTogetherJokersAndHiddenEntriesNowhere)
{
    // Arts 6 and 7 share one tile: two entries of art 6 and one of art 7 make the 3 expected
    // below.
    eintrag(7, 2, 6);
    eintrag(7, 2, 7);
    eintrag(7, 9, 6);
    eintrag(7, 3, 3);           // joker
    eintrag(7, 6, 1, 1, true);  // hidden absence
    eintrag(7, 7, 18, 1, true); // hidden disturbance
    eintrag(7, 8, 2);
    const auto alle = zaehle(register_, 7);
    EXPECT_EQ(text(6), QStringLiteral("Folgen aus Fehlverhalten:  3"));
    ASSERT_EQ(alle[5].liste.size(), 3u);
    EXPECT_EQ(*alle[5].liste[0]->art, 6); // on one day the consequence comes before the measure
    EXPECT_EQ(*alle[5].liste[1]->art, 7);
    std::size_t gelistet = 0;
    for (const auto& z : alle)
        gelistet += z.liste.size();
    // Three consequences and the one late arrival. The joker and both hidden entries are in no
    // list.
    EXPECT_EQ(gelistet, 4u);
    EXPECT_EQ(text(1), QStringLiteral("Fehltage:  0"));
    EXPECT_EQ(text(18), QStringLiteral("Störung:  0"));
    EXPECT_EQ(text(2), QStringLiteral("spät:  1"));
}

TEST(SchuelerInfoLines, SecondLineOfAConsequence)
{
    struct Case {
        const char* grund;
        const char* details;
        const char* zeile;
    };
    // A reason of "-" is left out together with the separator, while an empty reason suppresses
    // the details as well. With a real reason the separator stays even if the details are empty.
    for (const Case& c : {Case{"stört", "", "stört - "}, Case{"-", "Elterngespräch", "Elterngespräch"},
                          Case{"", "ab", ""}, Case{"stört", "Brief", "stört - Brief"}}) {
        KlassenbuchEintrag e;
        e.bemerkung = QString::fromUtf8(c.grund);
        e.details = QString::fromUtf8(c.details);
        EXPECT_EQ(folgeZweiteZeile(e), QString::fromUtf8(c.zeile)) << c.grund << c.details;
    }
    KlassenbuchEintrag ohne;
    ohne.bemerkung = std::nullopt;
    EXPECT_EQ(folgeZweiteZeile(ohne), QString());
}

TEST_F(SchuelerInfoTest, TheTopicOfTheDayIsTheOwnClasses)
{
    const QString eigene = QStringLiteral("7b§Deutsch_171");
    const QString andere = QStringLiteral("5a§Mathematik_170"); // sorts first
    const QDate tag(2025, 5, 12);
    // Both classes have a topic on the same day, so a search by date alone would return the one
    // that sorts first. Homework is set for one class only, which lets the other show the empty
    // result.
    for (const auto& [id, inhalt] : {std::pair{andere, "Bruchrechnung"}, {eigene, "Balladen"}}) {
        auto t = std::make_shared<Stundenthema>();
        t->content = QString::fromUtf8(inhalt);
        t->datum = RecordDateTime::startOfDay(tag);
        t->klassenID = id;
        if (id == eigene)
            t->hausaufgabe = QStringLiteral("S. 12");
        themen.put(stundenthemaKey(id, tag).toStdString(), t);
    }
    EXPECT_EQ(thema(themen, eigene, tag), QStringLiteral("Balladen"));
    EXPECT_EQ(hausaufgabe(themen, eigene, tag), QStringLiteral("S. 12"));
    EXPECT_EQ(hausaufgabe(themen, andere, tag), QString());
    EXPECT_EQ(thema(themen, eigene, tag.addDays(1)), QString());
}

TEST(SchuelerInfoSizes, FontScaleAndPanelSize)
{
    // The smaller size 10 needs both conditions: more than 10 as first argument and a width below
    // 900. Changing either one by a single step gives 13.
    EXPECT_EQ(basisSchrift(11, 899), 10);
    EXPECT_EQ(basisSchrift(10, 899), 13);
    EXPECT_EQ(basisSchrift(11, 900), 13);
    EXPECT_EQ(panelGroesse(true, 10, QSize(1280, 800)), QSize(777, 450));
    EXPECT_EQ(panelGroesse(true, 11, QSize(1280, 800)), QSize(888, 450));
    // The panel may be larger than the size passed in: 600 by 200 still yields 697 by 240.
    EXPECT_EQ(panelGroesse(true, 3, QSize(600, 200)), QSize(697, 240));
    EXPECT_EQ(panelGroesse(false, 0, QSize(1600, 420)), QSize(1280, 410));
    EXPECT_EQ(panelGroesse(false, 0, QSize(800, 420)), QSize(777, 410));
    EXPECT_DOUBLE_EQ(notenblattSkala(9, 600), 1.2);
    EXPECT_DOUBLE_EQ(notenblattSkala(10, 666), 0.75);
    EXPECT_DOUBLE_EQ(notenblattSkala(10, 1400), 1.0);
}

TEST(SchuelerInfoGrades, CountsOralAndWrittenNotDeleted)
{
    StundentafelStore s;
    auto noten = s.store.openBox<NotenEintrag>("notenbox");
    auto schriftlich = s.store.openBox<NotenSchriftlichEintrag>("schriftlichbox");
    // add assigns a new key each time, so both records of pupil 7 are kept although they are
    // equal.
    for (qint64 sid : {7, 7, 8}) {
        auto n = std::make_shared<NotenEintrag>();
        n->sid = sid;
        noten.add(n);
    }
    for (const auto& [sid, weg] : {std::pair{7, false}, {7, true}, {9, false}}) {
        // Written grades without a date are counted too.
        auto w = std::make_shared<NotenSchriftlichEintrag>(QStringLiteral("L"), std::nullopt, sid, 1, 2);
        w->geloescht = weg;
        schriftlich.add(w);
    }
    // Two oral grades and one written, since the deleted one is skipped. Pupil 9 has no oral grade
    // and gets 1 from the written one alone.
    EXPECT_EQ(anzNoten(noten, schriftlich, 7), 3);
    EXPECT_EQ(anzNoten(noten, schriftlich, 9), 1);
}
