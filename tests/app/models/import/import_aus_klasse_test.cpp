/*
 * Checks taking pupils over from one class into another within the same pupil box: the sorted list
 * of names in the source class, and the copying itself. Copies get new keys and the target class,
 * and kopplungsID holds the key of the source. Copying is all or nothing: when a write fails, the
 * copies already made are removed and the caller gets an exception.
 */
#include "app/support/class_boxes_fixture.h"
#include "models/import/import_aus_klasse.h"
#include "wisp/io/faulty_file_system.h"

#include <gtest/gtest.h>

using namespace kobrix;
using namespace kobrix::test;
using namespace Qt::StringLiterals;

namespace {

using ImportAusKlasse = ClassBoxesFixture;

// The order follows UTF-16 code units: M (0x4D), Z (0x5A), m (0x6D), Ä (0xC4). Inactive pupils are
// listed too, as Zimmer shows; Anders was not added to kAndere and is left out.
TEST_F(ImportAusKlasse, PairsAreSortedByCodeUnitsWithoutFolding)
{
    addPupil(1, QStringLiteral("Ädler"), QStringLiteral("Ali"), kAndere);
    addPupil(2, QStringLiteral("Zimmer"), QStringLiteral("Zoe"), kAndere, false);
    addPupil(3, QStringLiteral("meier"), QStringLiteral("Mia"), kAndere);
    addPupil(4, QStringLiteral("Meier"), QStringLiteral("Max"), kAndere);
    addPupil(5, QStringLiteral("Anders"), QStringLiteral("Anna"));
    const std::vector<std::pair<QString, QString>> erwartet = {
        {u"Meier"_s, u"Max"_s}, {u"Zimmer"_s, u"Zoe"_s}, {u"meier"_s, u"Mia"_s}, {u"Ädler"_s, u"Ali"_s}};
    EXPECT_EQ(erzeugePupilSorted(pupils(), kAndere), erwartet);
    EXPECT_TRUE(erzeugePupilSorted(pupils(), QStringLiteral("keine")).empty());
}

TEST_F(ImportAusKlasse, CopiesGetKeysAboveEveryKeyAndPointToTheirSources)
{
    auto a = addPupil(12, QStringLiteral("Zimmer"), QStringLiteral("Zoe"), kAndere);
    a->geburt = RecordDateTime::startOfDay(QDate(2011, 5, 14));
    a->mail = QStringLiteral("zoe@schule.de");
    a->lrs = true;
    a->besonderheit = QStringLiteral("Brille");
    a->zeitzuschlag = 25.0;
    a->geschlecht = QStringLiteral("w");
    a->sitzplan = true;
    a->gruppeA = true;
    a->nr = 7;
    // Stored again so that the box holds the fields set after addPupil().
    pupils().put(12, a);
    addPupil(30, QStringLiteral("Ädler"), QStringLiteral("Ali"), kAndere, false);
    addPupil(40, QStringLiteral("Berg"), QStringLiteral("Ben"), kAndere);
    addPupil(57, QStringLiteral("Fremd"), QStringLiteral("Fe"), QStringLiteral("9c§Kunst_1"));
    const auto vorher = pupils().toMap();

    EXPECT_EQ(schuelerUebernehmen(pupils(), kAndere, kKlasse), 3);
    ASSERT_EQ(pupils().length(), 7u);
    struct Erwartet {
        qint64 key;
        const char* nachname;
        qint64 quelle;
        bool aktiv;
    };
    // New keys start at 58 because 57, though it belongs to neither class, is the largest key in
    // the box. Sources are taken by ascending key and not by name, so Zimmer comes before Berg.
    // The inactive state is copied as well.
    const Erwartet kopien[] = {{58, "Zimmer", 12, true}, {59, "Ädler", 30, false}, {60, "Berg", 40, true}};
    for (const Erwartet& e : kopien) {
        const auto kopie = pupils().get(std::int64_t(e.key));
        ASSERT_TRUE(kopie) << e.key;
        EXPECT_EQ(kopie->sid, e.key);
        EXPECT_EQ(kopie->klasse, kKlasse);
        EXPECT_EQ(kopie->nachname, QString::fromUtf8(e.nachname));
        EXPECT_EQ(kopie->kopplungsID, e.quelle);
        EXPECT_EQ(kopie->aktiv, e.aktiv);
    }
    const auto zoe = pupils().get(58);
    EXPECT_EQ(zoe->geburt, a->geburt);
    EXPECT_EQ(zoe->mail, a->mail);
    EXPECT_EQ(zoe->lrs, true);
    EXPECT_EQ(zoe->besonderheit, a->besonderheit);
    EXPECT_EQ(zoe->zeitzuschlag, 25.0);
    EXPECT_EQ(zoe->geschlecht, QStringLiteral("w"));
    // Seats, groups and the number belong to the source class.
    EXPECT_EQ(zoe->sitzplan, false);
    EXPECT_EQ(zoe->gruppeA, false);
    EXPECT_EQ(zoe->nr, 0);
    // The link runs from copy to source; the sources keep their class and stay at -1.
    for (const auto& [key, pupil] : vorher) {
        const auto jetzt = pupils().get(key);
        EXPECT_EQ(jetzt->klasse, pupil->klasse);
        EXPECT_EQ(jetzt->kopplungsID, -1);
    }
    EXPECT_EQ(schuelerUebernehmen(pupils(), QStringLiteral("keine"), kKlasse), 0);
}

TEST_F(ImportAusKlasse, AFailedCopyTakesOutTheCopiesMadeBefore)
{
    addPupil(1, QStringLiteral("A"), QStringLiteral("a"), kAndere);
    addPupil(2, QStringLiteral("B"), QStringLiteral("b"), kAndere);
    addPupil(3, QStringLiteral("C"), QStringLiteral("c"), kAndere);
    // The boxes move to the fault-injecting file system before the fault is set, so that the
    // failing write meets the copying.
    reopenOn(faulty);
    faulty.failCall(3, wisp::FaultyFileSystem::Op::Write);
    EXPECT_ANY_THROW(schuelerUebernehmen(pupils(), kAndere, kKlasse));
    faulty.heal();
    EXPECT_EQ(pupils().length(), 3u);
    // The retry starts from a clean state: leftovers of the failed run would push the final count
    // past 6.
    EXPECT_EQ(schuelerUebernehmen(pupils(), kAndere, kKlasse), 3);
    EXPECT_EQ(pupils().length(), 6u);
}

} // namespace
