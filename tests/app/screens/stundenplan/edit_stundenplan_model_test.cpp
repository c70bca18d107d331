/*
 * Tests the model behind the form for one timetable slot, without any widgets. A form is opened on
 * a stored slot or on null, changed by taps on numbered tiles, and turned back into a record by
 * toStore(), which gives null for a slot to be cleared. Many tests reopen the form on that record
 * to show that the choice and the label survive the round trip. Tile numbers depend on how many
 * classes there are, since the duties come last.
 */
#include "screens/stundenplan/edit_stundenplan_model.h"

#include <gtest/gtest.h>

using namespace kobrix;

namespace {

std::shared_ptr<KlasseData> klasse(const char* name, const char* fach)
{
    auto k = std::make_shared<KlasseData>();
    k->klassenname = QString::fromUtf8(name);
    k->fach = QString::fromUtf8(fach);
    // Joins the two fields set above, so the order matters: "5a" and "Mathe" give
    // 5a§Mathe_1700000000000000. Classes with the same name and subject would share an ID.
    k->klassenID = k->klassenname.value() + u'§' + k->fach.value() + QStringLiteral("_1700000000000000");
    return k;
}

std::shared_ptr<StundenplanData> slot(const OptText& id, const char* dienst, const char* label, const char* room)
{
    auto s = std::make_shared<StundenplanData>();
    s->klassenID = id;
    s->dienst = QString::fromUtf8(dienst);
    s->inhalt = QString::fromUtf8(label);
    s->raum = QString::fromUtf8(room);
    return s;
}

QString str(const char* text)
{
    return QString::fromUtf8(text);
}

// "klassenID|dienst|label|room", "null" for a cleared slot.
QString describe(const std::shared_ptr<StundenplanData>& s)
{
    if (!s)
        return QStringLiteral("null");
    // A dash stands for a field that is not set, nothing at all for one set to an empty text. So
    // "-||Physik|N2" has no class ID but an empty duty.
    return s->klassenID.value_or(QStringLiteral("-")) + u'|' + s->dienst.value_or(QStringLiteral("-")) + u'|' +
           s->inhalt.value_or(QStringLiteral("-")) + u'|' + s->raum.value_or(QStringLiteral("-"));
}

class SlotFormTest : public ::testing::Test {
protected:
    std::shared_ptr<KlasseData> k5a = klasse("5a", "Mathe");
    std::shared_ptr<KlasseData> k9c = klasse("9c", "Physik");
    std::shared_ptr<KlasseData> k7b = klasse("7b", "Deutsch");
    // Has to stay below the three classes, because members are initialised in the order of their
    // declaration.
    QList<std::shared_ptr<KlasseData>> klassen{k5a, k9c, k7b, klasse("Q12", "Info")};
};

} // namespace

TEST(SlotTiles, CountFillsTheClassRowsAndAddsTheDuties)
{
    // Class tiles are filled up to whole rows of three, and three duties follow: 4 classes take 6
    // places, which makes 9 tiles, and 10 take 12, which makes 15.
    const int expected[][2] = {{0, 3}, {1, 6}, {2, 6}, {3, 6}, {4, 9}, {5, 9}, {6, 9}, {7, 12}, {9, 12}, {10, 15}};
    for (const auto& [n, tiles] : expected)
        EXPECT_EQ(slotTileCount(n), tiles) << n;
}

TEST_F(SlotFormTest, TilesAreClassesThenBlanksThenTheThreeDuties)
{
    const SlotForm form(nullptr, klassen);
    ASSERT_EQ(form.tileCount(), 9);
    QStringList texts;
    for (int i = 0; i < form.tileCount(); ++i)
        texts << form.tileText(i);
    // Four classes take tiles 0 to 3, the blanks 4 and 5, the duties 6 to 8. The other tests of
    // this fixture tap by these numbers.
    EXPECT_EQ(texts.join(u','), str("5a Mathe,9c Physik,7b Deutsch,Q12 Info,,,Sprechstunde,Aufsicht,Bereitschaft"));
    EXPECT_EQ(form.tileKind(3), SlotForm::TileKind::Klasse);
    EXPECT_EQ(form.tileKind(4), SlotForm::TileKind::Leer);
    EXPECT_EQ(form.tileKind(6), SlotForm::TileKind::Dienst);

    const SlotForm none(nullptr, {});
    EXPECT_EQ(none.tileCount(), 3);
    EXPECT_EQ(none.tileText(0), str("Sprechstunde"));
    EXPECT_EQ(none.tileKind(0), SlotForm::TileKind::Dienst);
}

TEST(SlotDialogTitle, NumberOrKindAlone)
{
    StundentafelEintrag lesson;
    lesson.nummer = 3;
    lesson.art = str("Stunde");
    EXPECT_EQ(slotDialogTitle(str("Montag"), lesson), str("Montag, 3 Stunde "));
    StundentafelEintrag pause;
    // An entry numbered -1 shows its kind alone; the title ends in a blank either way.
    pause.nummer = -1;
    pause.art = str("Pause");
    EXPECT_EQ(slotDialogTitle(str("Dienstag"), pause), str("Dienstag, Pause "));
}

TEST_F(SlotFormTest, LinkingAClassStoresItsNameBeforeTheLabelAndReopensWithoutIt)
{
    SlotForm form(nullptr, klassen);
    EXPECT_EQ(form.chosenTile(), -1);
    EXPECT_EQ(form.labelPrefix(), str("  "));
    form.tapTile(1);
    EXPECT_EQ(form.chosenTile(), 1);
    EXPECT_EQ(form.label(), str("Physik"));
    EXPECT_EQ(form.labelPrefix(), str("  9c "));
    const auto stored = form.toStore(form.label(), str("N2"));
    // The class name is shown apart from the label while editing but stored in front of it.
    // "Physik" becomes "9c Physik", and reopening finds the class by its ID and takes "9c " off
    // again.
    EXPECT_EQ(describe(stored), k9c->klassenID.value() + str("||9c Physik|N2"));

    const SlotForm reopened(stored, klassen);
    EXPECT_EQ(reopened.chosenTile(), 1);
    EXPECT_EQ(reopened.klasse(), k9c);
    EXPECT_EQ(reopened.label(), str("Physik"));
    EXPECT_EQ(reopened.room(), str("N2"));
    // A label typed with blanks keeps them after the class name.
    EXPECT_EQ(describe(reopened.toStore(str("Physik AG"), str(""))), k9c->klassenID.value() + str("||9c Physik AG|"));
    // Only the class name may be taken off: cutting at the last blank instead would leave just
    // "AG".
    EXPECT_EQ(SlotForm(reopened.toStore(str("Physik AG"), str("")), klassen).label(), str("Physik AG"));
}

TEST_F(SlotFormTest, ALinkToADeletedClassIsDroppedAndSavedAsAFreeEntry)
{
    const auto stored = slot(k9c->klassenID, "", "9c Physik", "N2");
    // The list lacks the linked 9c, so the form drops the ID and yet takes the class name off the
    // label. The slot passed in stays as it was, since only toStore() yields the changed record.
    const SlotForm form(stored, {k5a, k7b});
    EXPECT_EQ(form.chosenTile(), -1);
    EXPECT_EQ(form.klasse(), nullptr);
    EXPECT_FALSE(form.record().klassenID.has_value());
    EXPECT_EQ(form.label(), str("Physik"));
    EXPECT_EQ(form.labelPrefix(), str("  "));
    EXPECT_EQ(describe(form.toStore(form.label(), form.room())), str("-||Physik|N2"));
    // Opening alone changed nothing stored.
    EXPECT_EQ(describe(stored), k9c->klassenID.value() + str("||9c Physik|N2"));
}

TEST_F(SlotFormTest, DutiesKeepTheirKindWhenRelabelled)
{
    SlotForm form(nullptr, klassen);
    form.tapTile(8);
    EXPECT_EQ(form.label(), str("Bereitschaft"));
    const auto stored = form.toStore(str("Bereitschaft Lehrerzimmer"), str("L1"));
    // The duty is stored apart from its label, so a reworded label still leads back to tile 8 on
    // reopening.
    EXPECT_EQ(describe(stored), str("-|Bereitschaft|Bereitschaft Lehrerzimmer|L1"));
    const SlotForm reopened(stored, klassen);
    EXPECT_EQ(reopened.chosenTile(), 8);
    EXPECT_EQ(reopened.label(), str("Bereitschaft Lehrerzimmer"));

    // A duty's tile follows the tile count: no classes, "Aufsicht" is tile 1.
    const SlotForm alone(slot(std::nullopt, "Aufsicht", "Aufsicht Hof", ""), {});
    EXPECT_EQ(alone.chosenTile(), 1);
    EXPECT_EQ(alone.label(), str("Aufsicht Hof"));
}

TEST_F(SlotFormTest, TapsAndClear)
{
    // Tapping the chosen tile again releases it and empties the label, and another tile replaces
    // even a label typed by hand. Class and duty exclude each other, so tapping 7 and then 1
    // leaves no duty behind. Tile 4 is a blank and changes nothing. Taps keep the room B3; only
    // clear() empties it.
    struct Case {
        const char* name;
        std::vector<int> taps;
        bool clear;
        int chosen;
        const char* label;
        const char* room;
        const char* dienst;
    };
    // Opened on "7b Deutsch" in room B3.
    const Case cases[] = {
        {"chosen tile again", {2}, false, -1, "", "B3", ""},
        {"another class", {0}, false, 0, "Mathe", "B3", ""},
        {"a duty", {7}, false, 7, "Aufsicht", "B3", "Aufsicht"},
        {"duty, then class", {7, 1}, false, 1, "Physik", "B3", ""},
        {"duty twice", {6, 6}, false, -1, "", "B3", ""},
        {"an empty place", {4}, false, 2, "Deutsch Förder", "B3", ""},
        {"clear", {}, true, -1, "", "", ""},
    };
    for (const Case& c : cases) {
        SlotForm form(slot(k7b->klassenID, "", "7b Deutsch Förder", "B3"), klassen);
        for (int tap : c.taps)
            form.tapTile(tap);
        if (c.clear)
            form.clear();
        EXPECT_EQ(form.chosenTile(), c.chosen) << c.name;
        EXPECT_EQ(form.label(), str(c.label)) << c.name;
        EXPECT_EQ(form.room(), str(c.room)) << c.name;
        EXPECT_EQ(form.record().dienst.value_or(QString()), str(c.dienst)) << c.name;
        // Tiles 0 to 3 are the classes, so an ID must be present for exactly these and absent for
        // a duty or no choice.
        EXPECT_EQ(form.record().klassenID.has_value(), c.chosen >= 0 && c.chosen < 4) << c.name;
    }
}

TEST_F(SlotFormTest, AnEmptiedLabelClearsTheSlotWhateverIsChosen)
{
    SlotForm linked(nullptr, klassen);
    linked.tapTile(0);
    // The label alone decides: neither the linked class nor the room R1 keeps the slot from being
    // cleared.
    EXPECT_EQ(linked.toStore(QString(), str("R1")), nullptr);
    SlotForm duty(nullptr, klassen);
    duty.tapTile(6);
    EXPECT_EQ(duty.toStore(QString(), QString()), nullptr);
    // A free entry: neither class nor duty.
    const SlotForm frei(nullptr, klassen);
    EXPECT_EQ(describe(frei.toStore(str("Konferenz"), str("Aula"))), str("-||Konferenz|Aula"));
}
