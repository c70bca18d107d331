/*
 * Checks what the oral grade dialog displays, without opening it: the impressions that belong to a
 * grade, the chips to choose from, and the lines describing an entry. The list tests fill the box
 * through the fixture, describe the dialog's situation in an MdlArgumente and compare what
 * aktualisiereListe returns. The chip and title tests use no stored records and pass their values
 * directly.
 */
#include "app/support/noten_fixture.h"
#include "models/records/stundenthema.h"
#include "platform/app_clock.h"
#include "screens/noten/mdl_einzelnote_liste.h"

#include <gtest/gtest.h>

namespace kobrix {
namespace {

class MdlListeTest : public test::NotenFixture {
protected:
    static std::vector<QString> tage(const MdlListe& l)
    {
        // Keeps the order of the list, so a comparison checks the sorting as well as the
        // selection.
        std::vector<QString> out;
        for (const auto& e : l.einschaetzungen)
            out.push_back(e->datum->date().toString(QStringLiteral("dd.MM.")));
        return out;
    }
    static QStringList zeilen(const std::vector<MdlDetail>& d)
    {
        QStringList out;
        // Label and value are joined by a bar, so one string shows both, blanks included.
        for (const auto& x : d)
            out << x.label + u'|' + x.wert;
        return out;
    }
};

TEST_F(MdlListeTest, ImpressionsSinceTheLastGradeUpToTheDialogsDay)
{
    addPupil(1, QStringLiteral("Adler"), QStringLiteral("Mia"));
    // The fourth argument is the category; a fifth argument of 2 makes the entry an impression,
    // without it the entry is a grade.
    muendlich(1, tag(2024, 9, 10), 2, 2, 2);
    muendlich(1, tag(2024, 10, 1), 2, 2);
    muendlich(1, tag(2024, 10, 1), 3, 2, 2); // the grade's own instant: not after it
    muendlich(1, tag(2024, 10, 2), 3, 2, 2);
    auto geloescht = muendlich(1, tag(2024, 10, 3), 3, 2, 2);
    geloescht->geloescht = true;
    // Put again so that the flag reaches the box.
    notenbox().put(notenKey(QDate(2024, 10, 3), 1, 2).toStdString(), geloescht);
    auto ohne = muendlich(1, tag(2024, 10, 4, 1), 3, 2, 2);
    ohne->geloescht = std::nullopt;
    notenbox().put(ohne->notenID->toStdString(), ohne);
    muendlich(1, tag(2024, 10, 8), 3, 2, 2);
    muendlich(1, tag(2024, 10, 8, 9), 3, 3, 2); // another category
    auto spaet = muendlich(1, tag(2024, 10, 9), 4, 2);
    muendlich(1, tag(2024, 10, 10), 3, 2, 2);

    // One day before the edited grade, so the 9 October expected in l.datum below can come only
    // from the grade and not from today.
    ScopedAppClock clock(QDateTime(QDate(2024, 10, 8), QTime(11, 0)));
    // In the order pupil, category, key of the edited grade, new date.
    MdlArgumente a{1, std::nullopt, std::nullopt, std::nullopt};
    // No category: impressions of no category.
    EXPECT_TRUE(aktualisiereListe(a).einschaetzungen.empty());
    // A new grade of a category: the refresh leaves the lists to the
    // dialog's own start.
    a.kategorie = 2;
    a.newDate = RecordDateTime::startOfDay(QDate(2024, 10, 8));
    MdlListe l = aktualisiereListe(a);
    EXPECT_FALSE(l.vollstaendig);
    // Editing the grade of 9 Oct: from the grade before it (1 Oct) to its day;
    // deleted impressions and those without a flag are not listed.
    a.notenID = spaet->notenID;
    l = aktualisiereListe(a);
    ASSERT_TRUE(l.vollstaendig);
    // Two of eight impressions remain: 10 September and 1 October are not after the last grade, 3
    // October is deleted, 4 October has no flag, one of 8 October is of category 3, and 10 October
    // lies after the edited grade.
    EXPECT_EQ(tage(l), (std::vector<QString>{QStringLiteral("02.10."), QStringLiteral("08.10.")}));
    EXPECT_EQ(l.notenText, QStringLiteral("4"));
    EXPECT_EQ(l.datum.date(), QDate(2024, 10, 9));
    EXPECT_EQ(l.halbjahr, 1);
    ASSERT_EQ(l.pupilSorted.size(), 1u);
}

TEST_F(MdlListeTest, WithoutAGradeTheHalfYearsStartIsTheBound)
{
    addPupil(1, QStringLiteral("Adler"), QStringLiteral("Mia"));
    // No earlier grade of category 4 exists, so the second half year's start is the lower bound:
    // 20 January falls before it, 10 February after it.
    muendlich(1, tag(2025, 1, 20), 2, 4, 2);
    muendlich(1, tag(2025, 2, 10), 3, 4, 2);
    auto note = muendlich(1, tag(2025, 3, 10), 3, 4);
    MdlArgumente a{1, 4, note->notenID, std::nullopt};
    EXPECT_EQ(tage(aktualisiereListe(a)), std::vector<QString>{QStringLiteral("10.02.")});
    // The topic of the grade's day.
    auto thema = std::make_shared<Stundenthema>();
    // The HTML is expected back unchanged.
    thema->content = QStringLiteral("<b>Bruchrechnung</b>");
    wisp::Wisp()
        .box<Stundenthema>("stundenthemabox")
        .put(stundenthemaKey(kKlasse, QDate(2025, 3, 10)).toStdString(), thema);
    EXPECT_EQ(aktualisiereListe(a).stundenthema, QStringLiteral("<b>Bruchrechnung</b>"));
}

TEST_F(MdlListeTest, ChipsOfBothScales)
{
    // Three chips per grade, in the order minus, plain, plus: index 17 is 5 * 3 + 2, so grade 6
    // with a plus.
    const auto noten = mdlChips(false);
    EXPECT_EQ(noten[0].label, QStringLiteral("1-"));
    EXPECT_EQ(noten[1].label, QStringLiteral("1"));
    EXPECT_EQ(noten[17].label, QStringLiteral("6+"));
    EXPECT_EQ(noten[17].note, 6);
    EXPECT_EQ(noten[17].tendenz, QStringLiteral("+"));
    // Points rise within a group of three while the groups fall: index 14 is the last of the fifth
    // group, 1 2 3. The sixth group has just one point value, 0, on its middle chip.
    const auto punkte = mdlChips(true);
    const QStringList labels{QStringLiteral("13"), QStringLiteral("14"), QStringLiteral("15"),
                             QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12")};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(punkte[std::size_t(i)].label, labels[i]);
    EXPECT_EQ(punkte[14].label, QStringLiteral("3"));
    for (int i : {15, 16, 17}) {
        EXPECT_EQ(punkte[std::size_t(i)].note, 0);
        EXPECT_TRUE(punkte[std::size_t(i)].tendenz.isEmpty());
    }
    EXPECT_EQ(punkte[16].label, QStringLiteral("0"));
    EXPECT_TRUE(punkte[15].label.isEmpty());
}

TEST_F(MdlListeTest, TitlesAndDetails)
{
    NotenEintrag plain;
    plain.direkt = true;
    struct Fall {
        double gewicht;
        const char* titel;
    };
    // The three fractions have texts of their own; 2 and 1.5 both fall back to the plain one.
    for (const Fall& f : {Fall{0.25, "Gewichtung: 1/4"}, Fall{0.5, "Gewichtung: 1/2"}, Fall{0.75, "Gewichtung: 3/4"},
                          Fall{2, "einfache Note"}, Fall{1.5, "einfache Note"}}) {
        plain.gewichtung = f.gewicht;
        EXPECT_EQ(getTitle(plain, 2).kursiv, QString::fromUtf8(f.titel)) << f.gewicht;
    }
    EXPECT_TRUE(getTitle(plain, 1).kursiv.isEmpty());

    NotenEintrag abfrage;
    abfrage.direkt = false;
    abfrage.variante = 0;
    abfrage.wert1 = 0.5;
    abfrage.max1 = 1.0;
    abfrage.wert2 = 4;
    abfrage.max2 = 5;
    // A value whose maximum is 0 shows a dash, just like a maximum without a value.
    abfrage.wert3 = 3;
    abfrage.max3 = 0; // switched off
    abfrage.max4 = 5; // no rating
    abfrage.wert5 = 2.5;
    // The maximum is shown as a whole number with halves rounded up: 4.5 must give 5, where
    // rounding half to even would give 4. The value keeps one decimal.
    abfrage.max5 = 4.5;
    EXPECT_EQ(
        zeilen(getTitle(abfrage, 3).zeilen),
        (QStringList{QStringLiteral("Rep : Transfer| 75 : 25 "), QStringLiteral("Reproduktion|4.0 / 5 "),
                     QStringLiteral("Transfer|-"), QStringLiteral("Sprache|-"), QStringLiteral("Eindruck|2.5 / 5 ")}));
    // Same numbers as in the title, but the blanks around the slash differ between the two
    // functions.
    EXPECT_EQ(zeilen(getNotenDetails(abfrage, 3))[1], QStringLiteral("Reproduktion|4.0  /5 "));
    // A zero and an unset maximum both turn the ratio into a dash.
    abfrage.max1 = 0;
    EXPECT_EQ(zeilen(getTitle(abfrage, 3).zeilen)[0], QStringLiteral("Rep : Transfer|-"));
    abfrage.max1 = std::nullopt;
    EXPECT_EQ(zeilen(getTitle(abfrage, 3).zeilen)[0], QStringLiteral("Rep : Transfer|-"));
    EXPECT_EQ(zeilen(getTitle(abfrage, 4).zeilen)[0], QStringLiteral("Inhalt|-"));

    NotenEintrag beobachtung;
    beobachtung.variante = 1;
    for (auto* m : {&beobachtung.max1, &beobachtung.max2, &beobachtung.max3, &beobachtung.max4, &beobachtung.max5,
                    &beobachtung.max6})
        *m = 3;
    // The sixth value is listed second, straight after the first: the rows do not follow the
    // numbering of the fields.
    beobachtung.wert1 = 1;
    beobachtung.wert6 = 2;
    beobachtung.max4 = 0;
    EXPECT_EQ(zeilen(getNotenDetails(beobachtung, 2)),
              (QStringList{QStringLiteral("Sprache|1.0  /3 "), QStringLiteral("Inhalt|2.0  /3 "),
                           QStringLiteral("Arbeitsweise|-"), QStringLiteral("Mitarbeit|-"),
                           QStringLiteral("Vorbereitung|-")}));
    // The same values under variante 0 get another set of labels, with four rows.
    beobachtung.variante = 0;
    EXPECT_EQ(getNotenDetails(beobachtung, 2).size(), 4u);
    EXPECT_EQ(getNotenDetails(beobachtung, 2)[0].label, QStringLiteral("Qualität"));
}

} // namespace
} // namespace kobrix
