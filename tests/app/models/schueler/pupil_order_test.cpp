/*
 * Checks the order in which pupilOrder returns the pupils of one class. Pupils go into the
 * fixture's box in mixed order, and the result is compared as surnames where the spelling matters,
 * or as sids where names fold to the same text. The first test covers folding, the class and the
 * inactive pupil; the second covers ties.
 */
#include "app/support/class_boxes_fixture.h"
#include "models/schueler/pupil_order.h"

using namespace kobrix;
using namespace kobrix::test;

namespace {

class PupilOrder : public ClassBoxesFixture {
protected:
    // Dereferences nachname unchecked, so each pupil passed in must have a surname.
    static QStringList surnames(const std::vector<std::shared_ptr<Pupil>>& order)
    {
        QStringList names;
        for (const auto& p : order)
            names << *p->nachname;
        return names;
    }
};

TEST_F(PupilOrder, FoldedSurnamesCodeUnitByCodeUnitOnlyTheClass)
{
    addPupil(0, QStringLiteral("Öztürk"), QStringLiteral("Lena"));
    addPupil(1, QStringLiteral("von Berg"), QStringLiteral("Anna"));
    addPupil(2, QStringLiteral("Zander"), QStringLiteral("Paul"));
    addPupil(3, QStringLiteral("Adler"), QStringLiteral("Mia"), kAndere);
    addPupil(4, QStringLiteral("Ostermann"), QStringLiteral("Lea"));
    addPupil(5, QStringLiteral("Élise"), QStringLiteral("Marie"), kKlasse, false);
    addPupil(6, QStringLiteral("Oz"), QStringLiteral("Tim"));

    // "Öztürk" folds to "Ozturk": after "Ostermann" and "Oz"; capitals come
    // before "von Berg"; the other class never shows.
    EXPECT_EQ(surnames(pupilOrder(pupils(), kKlasse, false)),
              (QStringList{QStringLiteral("Ostermann"), QStringLiteral("Oz"), QStringLiteral("Öztürk"),
                           QStringLiteral("Zander"), QStringLiteral("von Berg")}));
    // With the last argument true, Élise, added with a trailing false, joins the list. Folded to
    // "Elise" she stands first, where the raw É would sort after "von Berg".
    EXPECT_EQ(surnames(pupilOrder(pupils(), kKlasse, true)),
              (QStringList{QStringLiteral("Élise"), QStringLiteral("Ostermann"), QStringLiteral("Oz"),
                           QStringLiteral("Öztürk"), QStringLiteral("Zander"), QStringLiteral("von Berg")}));
    EXPECT_EQ(sidsOf(pupilOrder(pupils(), kAndere, false)), std::vector<qint64>{3});
}

TEST_F(PupilOrder, EqualFoldedSurnamesGoByFoldedFirstNameThenSid)
{
    // Both spellings fold to "Muller", so the surname decides nothing here; compared unfolded,
    // sids 2 and 3 would come before the four written with ü.
    addPupil(9, QStringLiteral("Müller"), QStringLiteral("Jonas"));
    addPupil(2, QStringLiteral("Muller"), QStringLiteral("Ida"));
    addPupil(5, QStringLiteral("Müller"), QStringLiteral("Ben"));
    addPupil(7, QStringLiteral("Müller"), QStringLiteral("Éva"));
    addPupil(3, QStringLiteral("Muller"), QStringLiteral("Eva"));
    addPupil(4, QStringLiteral("Müller"), QStringLiteral("anna"));
    // Ben, Eva (3), Éva (7: folds to the same, the smaller sid first), Ida,
    // Jonas; a small first letter after every capital.
    EXPECT_EQ(sidsOf(pupilOrder(pupils(), kKlasse, false)), (std::vector<qint64>{5, 3, 7, 2, 9, 4}));
}

} // namespace
