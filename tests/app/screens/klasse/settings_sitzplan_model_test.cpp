/*
 * Exercises loading and saving the settings of an open class, which live partly in the box
 * "settingsboxKlasse" and partly in the stored class record. The fixture stores three classes and
 * opens the middle one. The tests load the values into a struct, change it, hand it back to the
 * save and check both places. The title of the open class is looked up through the path kept in
 * "pfadbox".
 */
#include "app/support/klassen_fixture.h"
#include "models/folders/change_to_class.h"
#include "screens/klasse/settings_sitzplan_model.h"

using namespace kobrix;
using namespace kobrix::test;

namespace {

class SettingsSitzplanTest : public KlassenFixture {
protected:
    void SetUp() override
    {
        KlassenFixture::SetUp();
        storeKlasse(QStringLiteral("5a"), QStringLiteral("Mathematik"), 0);
        // 9c sits between two neighbours under key 1, so a save that moved or doubled its record
        // would show in the order of names and keys.
        klasse = storeKlasse(QStringLiteral("9c"), QStringLiteral("Physik"), 1);
        storeKlasse(QStringLiteral("7b"), QStringLiteral("Deutsch"), 2);
        changeToClass(nullptr, klasse, timer);
        ASSERT_EQ(classHubs, 1);
    }

    static wisp::Box<wisp::Value> settings() { return wisp::Wisp().box("settingsboxKlasse"); }

    std::shared_ptr<KlasseData> klasse;
};

TEST_F(SettingsSitzplanTest, OpeningWritesTheSevenPresetsAndShowsTheDefaults)
{
    for (const char* key : {"konsequenz1", "massnahme3"})
        ASSERT_TRUE(settings().get(key).isNull()) << key;
    // One preset gets its own text before loading: the load must fill in the missing keys and
    // leave this one alone.
    settings().put("konsequenz2", std::string("Strafarbeit"));

    const SettingsSitzplanWerte w = loadSettingsSitzplan();
    EXPECT_EQ(strings(w.konsequenzen), strings({"halbe Seite", "Strafarbeit", "Referat", "Sozialarbeit"}));
    EXPECT_EQ(strings(w.massnahmen), strings({"Hinweis", "Nacharbeit", "Verweis"}));
    EXPECT_EQ(w.datumRegel, 3);
    EXPECT_EQ(w.grosseLNW, QStringLiteral("1"));
    EXPECT_EQ(w.kleineLNW, QStringLiteral("1"));
    EXPECT_TRUE(w.erinnerungHA && w.erinnerungKon && w.erinnerungMass);
    EXPECT_FALSE(w.zeigeDeaktivierte);
    EXPECT_EQ(w.hj1, QDate(2024, 8, 1));
    EXPECT_EQ(w.hj2, QDate(2025, 2, 1));
    // Stored although nothing was saved.
    EXPECT_EQ(settings().get("konsequenz1"), wisp::Value(std::string("halbe Seite")));
    EXPECT_EQ(settings().get("konsequenz2"), wisp::Value(std::string("Strafarbeit")));
    EXPECT_EQ(settings().get("massnahme3"), wisp::Value(std::string("Verweis")));
}

TEST_F(SettingsSitzplanTest, SavingStoresEveryValueAndKeepsTheClassOrder)
{
    SettingsSitzplanWerte w = loadSettingsSitzplan();
    w.datumRegel = 3;
    // An empty weight is stored as 1, which the reload further down confirms.
    w.kleineLNW = QString();
    w.grosseLNW = QStringLiteral("2");
    w.oberstufe = true;
    w.zeigeDeaktivierte = true;
    w.konsequenzen[0] = QStringLiteral("Nachsitzen");
    w.massnahmen[2] = QStringLiteral("Elternbrief");
    w.erinnerungKon = false;
    // With 1 in the marker beforehand, the null found after saving proves that datumRegel 3 writes
    // null over it. The key itself stays, and loading turns the null back into 3, while datumRegel
    // 2 is stored as the number 2.
    settings().put("datum_anpassen_merker", 1);
    ASSERT_FALSE(saveSettingsSitzplan(w));

    EXPECT_TRUE(settings().containsKey("datum_anpassen_merker"));
    EXPECT_TRUE(settings().get("datum_anpassen_merker").isNull());
    EXPECT_EQ(names(klassen()), strings({"5a Mathematik", "9c Physik", "7b Deutsch"}));
    EXPECT_EQ(intKeys(klassen()), (std::vector<std::int64_t>{0, 1, 2}));
    const auto stored = klassen().get(1);
    EXPECT_EQ(stored->gewichtungKLN, 1);
    EXPECT_EQ(stored->gewichtungGLN, 2);
    EXPECT_EQ(stored->oberstufe, true);
    EXPECT_EQ(settings().get("oberstufe"), wisp::Value(true));
    EXPECT_EQ(settings().get("zeigeDeaktivierte"), wisp::Value(true));
    EXPECT_EQ(settings().get("konsequenz1"), wisp::Value(std::string("Nachsitzen")));
    EXPECT_EQ(settings().get("massnahme3"), wisp::Value(std::string("Elternbrief")));
    EXPECT_EQ(settings().get("erinnerungKon"), wisp::Value(false));

    const SettingsSitzplanWerte again = loadSettingsSitzplan();
    EXPECT_EQ(again.datumRegel, 3);
    EXPECT_EQ(again.kleineLNW, QStringLiteral("1"));
    EXPECT_TRUE(again.oberstufe);

    w.datumRegel = 2;
    ASSERT_FALSE(saveSettingsSitzplan(w));
    EXPECT_EQ(settings().get("datum_anpassen_merker"), wisp::Value(2));
}

TEST_F(SettingsSitzplanTest, WeightsAddingUpToZeroStoreNothing)
{
    SettingsSitzplanWerte w = loadSettingsSitzplan();
    w.kleineLNW = QStringLiteral("0");
    w.grosseLNW = QStringLiteral("0");
    // This change is valid on its own, so finding oberstufe still false shows that refused weights
    // leave nothing half stored.
    w.oberstufe = true;
    const auto fehler = saveSettingsSitzplan(w);
    ASSERT_TRUE(fehler);
    EXPECT_EQ(*fehler, QStringLiteral("Mindestens eine Gewichtung muss größer als 0 sein."));
    EXPECT_EQ(klassen().get(1)->gewichtungKLN, 1);
    EXPECT_EQ(klassen().get(1)->oberstufe, false);
    EXPECT_TRUE(settings().get("datum_anpassen_merker").isNull());
    EXPECT_FALSE(settings().containsKey("datum_anpassen_merker"));

    // One weight of 0 is allowed as long as the other is larger: 0 + 2 passes where 0 + 0 was
    // refused.
    w.grosseLNW = QStringLiteral("2");
    ASSERT_FALSE(saveSettingsSitzplan(w));
    EXPECT_EQ(klassen().get(1)->gewichtungKLN, 0);
    EXPECT_EQ(klassen().get(1)->gewichtungGLN, 2);
}

TEST_F(SettingsSitzplanTest, TheTitleNamesTheOpenClassOrFallsBack)
{
    EXPECT_EQ(getKlassName(), QStringLiteral("zur Klasse 9c Physik"));
    // A path that leads to no stored class, like the closed path box below, gives the title
    // without a class name.
    wisp::Wisp().box("pfadbox").put("aktKlasse", std::string("gone§Latein_1"));
    EXPECT_EQ(getKlassName(), QStringLiteral("zur Klasse"));
    wisp::Wisp().box("pfadbox").close();
    EXPECT_EQ(getKlassName(), QStringLiteral("zur Klasse"));
}

} // namespace
