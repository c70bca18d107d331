/*
 * Checks the shared school year itself: SetUp must have stored the expected rows, classes, slots
 * and pupils, and openClass must count one more class hub and leave the chosen class's id in the
 * class settings.
 */
#include "app/support/year_fixture.h"
#include "models/text_fold.h"

#include <algorithm>

using namespace kobrix;
using namespace kobrix::test;

namespace {

class YearFixtureTest : public YearFixture {};

TEST_F(YearFixtureTest, HoldsTheYearAndOpensAClassOnRequest)
{
    auto& store = wisp::Wisp();
    EXPECT_EQ(store.box<StundentafelEintrag>("stundentafelbox").length(), 5);
    EXPECT_EQ(store.box<KlasseData>("klassenbox").length(), 3);
    EXPECT_EQ(store.box<StundenplanData>("stundenplanbox").get(101)->klassenID, classes[1]->klassenID);

    QStringList names;
    for (const auto& p : store.box<Pupil>("pupilbox").values())
        if (p->klasse == classes[0]->klassenID)
            names << *p->nachname;
    // The expected order shows the folding: Ö sorts like O, ahead of Z, while the small v of "von
    // Berg" still comes after Z. Plain code point order would put Özdemir last.
    std::sort(names.begin(), names.end(), foldedLess);
    EXPECT_EQ(names, (QStringList{QStringLiteral("Özdemir"), QStringLiteral("Zander"), QStringLiteral("von Berg")}));

    EXPECT_EQ(classHubs, 0);
    openClass(1);
    EXPECT_EQ(classHubs, 1);
    const wisp::Value id = store.box("settingsboxKlasse").get("klassenID");
    ASSERT_TRUE(id.isString());
    EXPECT_EQ(QString::fromStdString(id.asString()), *classes[1]->klassenID);
}

} // namespace
