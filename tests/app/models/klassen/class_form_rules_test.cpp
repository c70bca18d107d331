/*
 * Checks the rules behind the form for a class, first the plain functions for abbreviations, name
 * checks, weights and colours, then saving, editing and deleting in the stored boxes. The checks
 * return an optional message, and an empty optional means the input is accepted. The store tests
 * fill the boxes through the fixture, run one operation and compare keys and records afterwards,
 * including those that must stay untouched.
 */
#include "app/support/klassen_fixture.h"
#include "models/klassen/class_form_rules.h"

#include <QRegularExpression>

using namespace kobrix;
using namespace kobrix::test;

namespace {

TEST(ProduceAbk, TakesTheLettersTheSubjectTableGives)
{
    struct Case {
        const char* fach;
        const char* klasse;
        const char* abk;
    };
    // The match is exact: "Mathematik" gives "Mathe", but in lower case only its first letter is
    // left. One letter more in "Italientisch" gives "It" instead of "I". An empty subject gives an
    // empty text even with a class, while an empty class leaves the blank after the letters.
    const Case cases[] = {
        {"Physik", "9c", "Ph 9c"},
        {"Informatik", "Q12", "Info Q12"},
        {"Italientisch", "8a", "It 8a"},
        {"Italienisch", "8a", "I 8a"},
        {"Mathematik", "5a", "Mathe 5a"},
        {"Biologie", "7b", "Bio 7b"},
        {"Latein", "10c", "L 10c"},
        {"Sozialkunde", "10", "Sozi 10"},
        {"mathematik", "5a", "m 5a"},
        {"Französisch", "6d", "F 6d"},
        {"", "9c", ""},
        {"Physik", "", "Ph "},
    };
    // The class is passed first and the subject second, the reverse of the table's columns. Both
    // are strings, so a swap would compile.
    for (const Case& c : cases)
        EXPECT_EQ(produceAbk(QString::fromUtf8(c.klasse), QString::fromUtf8(c.fach)), QString::fromUtf8(c.abk))
            << c.fach << " " << c.klasse;
}

TEST(ClassFormChecks, RefuseWhatBreaksFolderNamesAndClassIds)
{
    const QString sonder = QStringLiteral("Bitte keine Leer- und Sonderzeichen");
    struct Case {
        const char* text;
        bool asKlasse;
        std::optional<QString> fehler;
    };
    // The two checks differ in umlauts: a class name may have capital ones but not "ü", while a
    // subject may have both. The sign § is refused in both because a class id uses it to join name
    // and subject, as in 9c§Physik. Empty input gets a message of its own for each field.
    const Case cases[] = {
        {"7 b", true, sonder},
        {"Q12:", true, sonder},
        {"Grün", true, sonder},
        {"Q11.", true, sonder},
        {"Maß", true, sonder},
        {"A§B", true, sonder},
        {"ÄÖÜ1", true, std::nullopt},
        {"10a_b", true, std::nullopt},
        {"5a-1", true, std::nullopt},
        {"", true, QStringLiteral("Bitte einen Klassennamen eingeben (z.B. 5a)")},
        {"Kunst/Werken", false, sonder},
        {"A§B", false, sonder},
        {"Sport (m)", false, sonder},
        {"Französisch", false, std::nullopt},
        {"Erdkunde-Übung", false, std::nullopt},
        {"", false, QStringLiteral("Bitte ein Fach eingeben")},
    };
    for (const Case& c : cases) {
        const QString t = QString::fromUtf8(c.text);
        EXPECT_EQ(c.asKlasse ? klassennameFehler(t) : fachFehler(t), c.fehler) << c.text;
    }
}

TEST(ClassFormChecks, LanguagesAreDetectedByTheirExactName)
{
    EXPECT_TRUE(isSprachFach(QStringLiteral("Englisch")));
    EXPECT_TRUE(isSprachFach(QStringLiteral("Niederländisch")));
    EXPECT_TRUE(isSprachFach(QStringLiteral("Italienisch")));
    // Case counts, and so does each letter: the near spelling below is no language either.
    EXPECT_FALSE(isSprachFach(QStringLiteral("englisch")));
    EXPECT_FALSE(isSprachFach(QStringLiteral("Italientisch")));
    EXPECT_FALSE(isSprachFach(QStringLiteral("Mathematik")));
}

TEST(ClassFormChecks, WeightsCountEmptyAsOneAndRefuseASumOfZero)
{
    // An empty field counts as 1, while a typed 0 stays 0. Leading zeros do not matter.
    EXPECT_EQ(gewichtungAus(QString()), 1);
    EXPECT_EQ(gewichtungAus(QStringLiteral("0")), 0);
    EXPECT_EQ(gewichtungAus(QStringLiteral("0007")), 7);
    EXPECT_EQ(gewichtungAus(QStringLiteral("9999")), 9999);
    // A single weight of 0 is fine on either side; only both together are refused.
    const auto zero = gewichtungFehler(0, 0);
    ASSERT_TRUE(zero);
    EXPECT_EQ(*zero, QStringLiteral("Mindestens eine Gewichtung muss größer als 0 sein."));
    EXPECT_FALSE(gewichtungFehler(0, 2));
    EXPECT_FALSE(gewichtungFehler(1, 0));
}

TEST(ClassColours, TextAndReadBack)
{
    // The text starts with the alpha byte, unlike the usual order with alpha last.
    EXPECT_EQ(farbeText(QColor::fromRgba(0xFF8BC34A)), QStringLiteral("#ff8bc34a"));
    EXPECT_EQ(farbeText(QColor::fromRgba(0x20000000)), QStringLiteral("#20000000"));
    // With an alpha of zero only six digits are written, and the leading zeros of the colour
    // itself are kept.
    EXPECT_EQ(farbeText(QColor::fromRgba(0x00001234)), QStringLiteral("#001234"));
    EXPECT_EQ(farbeAus(QStringLiteral("#ff3f51b5")).rgba(), 0xFF3F51B5u);
    EXPECT_EQ(farbeAus(QStringLiteral("#3F51B5")).rgba(), 0xFF3F51B5u); // six digits are opaque
    EXPECT_EQ(farbeAus(QStringLiteral("#20000000")).rgba(), 0x20000000u);
    // Text that is no colour and a missing value both give a fully transparent colour with all
    // channels 0.
    EXPECT_EQ(farbeAus(QStringLiteral("#zz")).rgba(), 0u);
    EXPECT_EQ(farbeAus(std::nullopt).rgba(), 0u);
}

class ClassFormStoreTest : public KlassenFixture {};

TEST_F(ClassFormStoreTest, NewClassGetsItsIdComesLastAndADuplicateStoresNothing)
{
    // Takes the first place, so that the new class has something to come after.
    storeKlasse(QStringLiteral("5a"), QStringLiteral("Mathematik"));
    auto k = neueKlasse();
    k->klassenname = QStringLiteral("9c");
    k->fach = QStringLiteral("Physik");
    // The number passed here becomes the last part of the id, after the underscore. A fixed value
    // makes the id predictable.
    ASSERT_EQ(saveNewKlasse(klassen(), k, 1735000000123456), KlasseSpeichern::Gespeichert);

    ASSERT_EQ(klassen().length(), 2u);
    const auto last = klassen().getAt(1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^9c§Physik_[0-9]+$")).match(*last->klassenID).hasMatch());
    EXPECT_EQ(*last->klassenID, QStringLiteral("9c§Physik_1735000000123456"));
    EXPECT_EQ(*last->farbe, QStringLiteral("#ff8bc34a"));
    EXPECT_EQ(last->reserviert, -1);

    auto again = neueKlasse();
    again->klassenname = QStringLiteral("9c");
    again->fach = QStringLiteral("Physik");
    // The number differs from the first save, so the duplicate is recognised by class name and
    // subject and not by the id.
    EXPECT_EQ(saveNewKlasse(klassen(), again, 1735000000999999), KlasseSpeichern::Doppelt);
    // A refused class gets no id, and the same object can be changed and saved again, as happens
    // below.
    EXPECT_FALSE(again->klassenID);
    EXPECT_EQ(klassen().length(), 2u);

    // Class names that differ only in case count as different classes.
    again->klassenname = QStringLiteral("9C");
    EXPECT_EQ(saveNewKlasse(klassen(), again, 1735000000999999), KlasseSpeichern::Gespeichert);
    EXPECT_EQ(names(klassen()), strings({"5a Mathematik", "9c Physik", "9C Physik"}));
}

// The keys 0, 3 and 7 have gaps, so key and position differ: the edited record has key 3 but is
// second in the box. A save that mixed up the two would write to the wrong key.
TEST_F(ClassFormStoreTest, AnEditKeepsKeyAndPlaceAndTouchesNoOtherRecord)
{
    storeKlasse(QStringLiteral("5a"), QStringLiteral("Mathematik"), 0);
    auto b = storeKlasse(QStringLiteral("6b"), QStringLiteral("Deutsch"), 3);
    storeKlasse(QStringLiteral("7c"), QStringLiteral("Physik"), 7);
    const auto before0 = klassen().get(0);
    const auto before7 = klassen().get(7);

    std::vector<wisp::Key> written;
    // Records the key of each change, which also reveals a needless rewrite of a neighbour. The
    // watcher refers to the local vector and is removed before the checks.
    const auto sub = klassen().watch([&](const wisp::BoxEvent& e) { written.push_back(e.key); });
    // The edit is made on a copy, so `b` keeps the old values for the comparison of the ids. No
    // key is passed to the save; it has to come from the record.
    auto edited = std::make_shared<KlasseData>(*b);
    edited->klassenname = QStringLiteral("6B");
    edited->farbe = QStringLiteral("#ff3f51b5");
    saveEditedKlasse(klassen(), edited);
    klassen().unwatch(sub);

    EXPECT_EQ(intKeys(klassen()), (std::vector<std::int64_t>{0, 3, 7}));
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].asInt(), 3);
    EXPECT_EQ(*klassen().get(3)->klassenname, QStringLiteral("6B"));
    EXPECT_EQ(*klassen().get(3)->klassenID, *b->klassenID); // the id keeps the old name
    EXPECT_EQ(klassen().get(0), before0);
    EXPECT_EQ(klassen().get(7), before7);
}

// Two classes stay behind as a control, one with a pupil, an entry and a slot of its own, the
// other with nothing attached. Each of the four boxes must lose what belongs to 9c and nothing
// else.
TEST_F(ClassFormStoreTest, DeletingAClassRemovesExactlyItsPupilsEntriesAndSlots)
{
    const auto k9c = storeKlasse(QStringLiteral("9c"), QStringLiteral("Physik"), 0);
    const auto k5a = storeKlasse(QStringLiteral("5a"), QStringLiteral("Mathematik"), 1);
    const auto k7b = storeKlasse(QStringLiteral("7b"), QStringLiteral("Deutsch"), 2);
    const QString id9c = *k9c->klassenID;
    const QString id5a = *k5a->klassenID;
    storePupil(1, id9c);
    storePupil(2, id9c);
    storePupil(3, id5a);
    const QDate day(2024, 10, 7);
    // Pupil 1 has entries on two days, so removing just one entry per pupil would not be enough.
    storeEintrag(1, day, 1);
    storeEintrag(1, day.addDays(-1), 4, -3); // a reset carry
    storeEintrag(2, day, 2);
    const QString kept = storeEintrag(3, day, 1);
    storeSlot(102, id9c);
    storeSlot(305, id9c);
    storeSlot(201, id5a);

    // Takes the whole store instead of one box, because classes, pupils, entries and slots all
    // change.
    deleteKlasse(wisp::Wisp(), id9c);

    // The remaining classes keep their keys and are not renumbered from 0.
    EXPECT_EQ(intKeys(klassen()), (std::vector<std::int64_t>{1, 2}));
    EXPECT_EQ(klassen().get(2), k7b);
    ASSERT_EQ(pupils().length(), 1u);
    EXPECT_TRUE(pupils().containsKey(3));
    ASSERT_EQ(klassenbuch().length(), 1u);
    EXPECT_TRUE(klassenbuch().containsKey(kept.toStdString()));
    ASSERT_EQ(stundenplan().length(), 1u);
    EXPECT_TRUE(stundenplan().containsKey(201));
    // The blanks at the end belong to the expected text, as the comparison is exact.
    EXPECT_EQ(klasseGeloeschtText(*k9c), QStringLiteral("Du hast die Klasse 9c Physik erfolgreich gelöscht!       "));
}

} // namespace
