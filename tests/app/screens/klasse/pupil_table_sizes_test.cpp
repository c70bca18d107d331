/*
 * Checks the arithmetic behind the pupil table and the checklist without opening a window. The
 * sizes are multiples of a unit derived from window size and font size, and the row heights come
 * from line factors measured on the pupils' texts. Expected values are written out as numbers or
 * as multiples of the unit, so a changed proportion shows up here before it does in the screen
 * tests.
 */
#include "screens/klasse/pupil_table_sizes.h"

#include <gtest/gtest.h>

using namespace kobrix;

namespace {

TEST(PupilTableSizes, WindowOf900By600AtFontSize36)
{
    PupilTableOptions options;
    options.fontSize = 36;
    // The last argument is the length of the longest remark. 0 gives the basic 200; 10 asks for
    // 250 but is held at 20 units, 240, because the window leaves less room than that.
    const PupilTableSizes s = pupilTableSizes(QSize(900, 600), options, 0);
    EXPECT_DOUBLE_EQ(s.unit, 12);
    EXPECT_DOUBLE_EQ(s.row, 22.8);
    EXPECT_DOUBLE_EQ(s.name, 132);
    EXPECT_DOUBLE_EQ(s.vorname, 132);
    EXPECT_DOUBLE_EQ(s.klasse, 72);
    EXPECT_DOUBLE_EQ(s.geburt, 96);
    EXPECT_DOUBLE_EQ(s.mail, 192);
    EXPECT_DOUBLE_EQ(s.besonderheit, 200);
    EXPECT_DOUBLE_EQ(pupilTableSizes(QSize(900, 600), options, 10).besonderheit, 240);
    options.kompakt = true;
    EXPECT_DOUBLE_EQ(pupilTableSizes(QSize(900, 600), options, 0).row, 18);
}

TEST(PupilTableSizes, DefaultsOnALargeWindowAndHiddenColumns)
{
    // Empty options mean font size 35, all columns and normal rows. The window counts with at most
    // 630, so the unit is 630 * 35 / 1800 = 12.25.
    const PupilTableSizes s = pupilTableSizes(QSize(1920, 1080), {}, 0);
    EXPECT_DOUBLE_EQ(s.unit, 12.25);
    EXPECT_DOUBLE_EQ(s.row, 23.275);
    EXPECT_DOUBLE_EQ(s.name, 134.75);
    EXPECT_DOUBLE_EQ(s.geburt, 98);
    EXPECT_DOUBLE_EQ(s.besonderheit, 200);
    // The terms are both names, class, birth date, mail and remarks; the number column is not part
    // of the scrolled width.
    EXPECT_DOUBLE_EQ(s.scrollWidth(), 2 * 134.75 + 73.5 + 98 + 196 + 200);

    // Room for the remarks: W - columns - 78 - e, at least 20 u; a long remark asks for 200 + 5 L.
    struct Case {
        bool k, g, m;
        double e; // in u
    };
    // All eight combinations of the three optional columns. With all of them shown the columns
    // take 52 units, 637, which leaves 1400 - 637 - 78 = 685 for the remarks.
    const Case cases[] = {{true, true, true, 0},    {true, false, true, 5},   {true, true, false, 15},
                          {false, true, true, 5},   {true, false, false, 20}, {false, false, true, 10},
                          {false, true, false, 18}, {false, false, false, 20}};
    for (const Case& c : cases) {
        PupilTableOptions o;
        o.klasseZeigen = c.k;
        o.geburtZeigen = c.g;
        o.mailZeigen = c.m;
        // A length of 1000 asks for 5200, more than the window has, so the room left over decides
        // the width in each case.
        const PupilTableSizes t = pupilTableSizes(QSize(1400, 630), o, 1000);
        const double u = 12.25;
        EXPECT_DOUBLE_EQ(t.klasse, c.k ? 6 * u : 0);
        EXPECT_DOUBLE_EQ(t.geburt, c.g ? 8 * u : 0);
        EXPECT_DOUBLE_EQ(t.mail, c.m ? 16 * u : 0);
        const double room = 1400 - (t.name + t.vorname + t.klasse + t.geburt + t.mail) - 78 - c.e * u;
        EXPECT_DOUBLE_EQ(t.besonderheit, std::max(20 * u, room)) << c.k << c.g << c.m;
    }
}

TEST(PupilTableSizes, SmallWindowsUse500)
{
    // The window size is held between 500 and 630: 500 * 36 / 1800 = 10 for the small window, 630
    // * 18 / 1800 = 6.3 for the large one.
    EXPECT_DOUBLE_EQ(tableUnit(QSize(300, 200), 36), 10);
    EXPECT_DOUBLE_EQ(tableUnit(QSize(3000, 2000), 18), 6.3);
    EXPECT_DOUBLE_EQ(rowHeight(10, 1), 10);
    // Each further line adds 0.7 of a row and not a whole one: 10, 17, 24.
    EXPECT_DOUBLE_EQ(rowHeight(10, 2), 17);
    EXPECT_DOUBLE_EQ(rowHeight(10, 3), 24);
}

// The marks come in a fixed order, each followed by two spaces, which stay at the end when no
// remark follows. The remark gets its dash only after a mark, and a deactivated pupil shows just
// that word, whatever else is set.
TEST(PupilTableSizes, SpecialNeedsText)
{
    Pupil p(QString(), QStringLiteral("Berg"), QStringLiteral("Ida"));
    EXPECT_EQ(besonderheitText(p), QString());
    p.besonderheit = QStringLiteral("Brille");
    EXPECT_EQ(besonderheitText(p), QStringLiteral("Brille"));
    p.zeitzuschlag = 25.0;
    p.dys = true;
    p.ads = true;
    p.besonderheit = QStringLiteral("Sitzplatz vorne");
    EXPECT_EQ(besonderheitText(p), QStringLiteral("ZZ 25.0%  DYS  ADS  - Sitzplatz vorne"));
    p.lrs = true;
    p.besonderheit = QString();
    EXPECT_EQ(besonderheitText(p), QStringLiteral("ZZ 25.0%  LRS  DYS  ADS  "));
    p.aktiv = false;
    EXPECT_EQ(besonderheitText(p), QStringLiteral("deaktiviert"));
}

TEST(PupilTableSizes, LineFactorsFollowTheLongestText)
{
    const PupilTableSizes s = pupilTableSizes(QSize(900, 600), {}, 0);
    auto pupil = [](const char* nachname, const char* mail) {
        auto p = std::make_shared<Pupil>(QString(), QString::fromUtf8(nachname), QStringLiteral("Ida"));
        p->mail = QString::fromUtf8(mail);
        return p;
    };
    const std::vector<std::shared_ptr<Pupil>> rows{
        pupil("Berg", ""), pupil("Schnarrenberger Hohenzollern", ""),
        pupil("Berg", "sehr.lange.adresse.die.nicht.passt.und.noch.laenger.ist@schule-am-see.de"),
        pupil("Ein Name aus sehr vielen Wörtern der nicht in zwei und auch nicht in drei Zeilen passt", "")};
    // Empty remarks, one per pupil, so that only names and mail can raise a factor.
    const std::vector<QString> texte(rows.size());
    const std::vector<int> factors = pupilLineFactors(rows, texte, s, true);
    ASSERT_EQ(factors.size(), rows.size());
    EXPECT_EQ(factors[0], 1);
    EXPECT_EQ(factors[1], 2);
    EXPECT_GE(factors[2], 2);
    // Three is the highest factor, even for a name that would need more lines.
    EXPECT_EQ(factors[3], 3);
    // Hidden, the mail no longer counts.
    EXPECT_EQ(pupilLineFactors(rows, texte, s, false)[2], 1);
    // No limit of rows.
    const std::vector<std::shared_ptr<Pupil>> many(500, rows[1]);
    EXPECT_EQ(pupilLineFactors(many, std::vector<QString>(500), s, true).back(), 2);
}

TEST(PupilTableSizes, Checklist)
{
    const ChecklistSizes s = checklistSizes(QSize(1920, 1080), 35, false);
    EXPECT_DOUBLE_EQ(s.unit, 12.25);
    EXPECT_DOUBLE_EQ(s.row, 23.275);
    EXPECT_DOUBLE_EQ(s.name, 11 * 12.25);
    EXPECT_DOUBLE_EQ(s.datum, 10 * 12.25);
    EXPECT_DOUBLE_EQ(s.scrollWidth(), 62 * 12.25);
    EXPECT_DOUBLE_EQ(checklistSizes(QSize(900, 600), 36, true).row, 18);
    // The surnames are equal and short, so the second factor can come only from the long given
    // name.
    const std::vector<std::shared_ptr<Pupil>> rows{
        std::make_shared<Pupil>(QString(), QStringLiteral("Berg"), QStringLiteral("Ida")),
        std::make_shared<Pupil>(QString(), QStringLiteral("Berg"), QStringLiteral("Anna-Katharina Mareike"))};
    const std::vector<int> factors = checklistLineFactors(rows, s);
    EXPECT_EQ(factors[0], 1);
    EXPECT_EQ(factors[1], 2);
}

} // namespace
