/*
 * Checks the four plan rooms and the pupil picker that fills them. A PlanRoom ties a plan number
 * to its box, its settings keys and the pupil flag that says who is placed there. The name texts
 * read the settings, the picker reads the pupils and leaves out those whose flag for the room is
 * set, and pickerGrid spreads a number of names over columns.
 */
#include "app/support/class_boxes_fixture.h"
#include "models/sitzplan/plan_rooms.h"
#include "models/sitzplan/pupil_picker.h"

#include <gtest/gtest.h>

using namespace kobrix;
using namespace kobrix::sitzplan;

namespace {

using PlanRoomsTest = test::ClassBoxesFixture;

} // namespace

TEST_F(PlanRoomsTest, EachPlanHasItsOwnBoxFlagKeysAndNames)
{
    struct Row {
        qint64 raum;
        const char* box;
        const char* breite;
        const char* kachel;
        const char* board;
    };
    // Plan 1 is the odd one: without a stored name its tile reads "Hauptsitzplan" while the board
    // text stays empty.
    const Row rows[] = {
        {1, "piecebox", "kachelFaktorWidth", "Hauptsitzplan", ""},
        {2, "piecebox2", "kachelFaktorWidth2", "Sitzplan 2", "Sitzplan 2"},
        {3, "pieceboxA", "kachelFaktorWidthA", "Sitzplan 3", "Sitzplan 3"},
        {4, "pieceboxB", "kachelFaktorWidthB", "Sitzplan 4", "Sitzplan 4"},
    };
    for (const Row& row : rows) {
        const PlanRoom& room = planRoom(row.raum);
        EXPECT_STREQ(room.pieceBox, row.box);
        EXPECT_STREQ(room.faktorWidth, row.breite);
        EXPECT_EQ(room.nameKey(), "nameSitzplan" + std::to_string(row.raum));
        EXPECT_EQ(kachelText(settings(), row.raum), QString::fromUtf8(row.kachel));
        EXPECT_EQ(getRaumText(settings(), row.raum), QString::fromUtf8(row.board));

        // The flag of this plan alone.
        Pupil pupil(kKlasse, QStringLiteral("A"), QStringLiteral("B"));
        room.setPlaced(pupil, true);
        // Rooms are compared by address, so kPlanRooms must point to the same objects that
        // planRoom returns.
        for (const PlanRoom* other : kPlanRooms)
            EXPECT_EQ(other->placed(pupil), other == &room) << row.raum << " " << other->nummer;
    }
    // An unknown number falls back to the main plan instead of failing.
    for (qint64 other : {0, 5, -1})
        EXPECT_EQ(&planRoom(other), &kHauptplan);
}

TEST_F(PlanRoomsTest, StoredNamesWinAndAnEmptyOneIsAName)
{
    settings().put("nameSitzplan2", "Physiksaal");
    settings().put("nameSitzplan3", "");
    settings().put("nameSitzplan1", "Raum 201");
    EXPECT_EQ(getRaumText(settings(), 2), QStringLiteral("Physiksaal"));
    EXPECT_EQ(kachelText(settings(), 2), QStringLiteral("Physiksaal"));
    // The empty name is stored, so the default "Sitzplan 3" must not replace it.
    EXPECT_EQ(getRaumText(settings(), 3), QString());
    EXPECT_EQ(kachelText(settings(), 3), QString());
    EXPECT_EQ(getRaumText(settings(), 1), QStringLiteral("Raum 201"));
    // Unlike planRoom, the text does not fall back to plan 1: "Raum 201" is stored, yet these
    // numbers give an empty text.
    for (qint64 n : {0, 5, -3})
        EXPECT_EQ(getRaumText(settings(), n), QString()) << n;
}

TEST(PickerGridTest, ColumnsAreFilledOneAfterTheOther)
{
    struct Row {
        int n;
        std::vector<int> perColumn;
    };
    // One column serves up to 9 names, two serve 10 to 19, and from 20 there are three. 22 names
    // need 8 rows in three columns, so the last column gets 22 - 16 = 6. No names still give one
    // empty column.
    const Row rows[] = {{0, {0}},      {9, {9}},        {10, {5, 5}},    {11, {6, 5}},   {13, {7, 6}},
                        {19, {10, 9}}, {20, {7, 7, 6}}, {22, {8, 8, 6}}, {25, {9, 9, 7}}};
    for (const Row& row : rows) {
        const PickerGrid grid = pickerGrid(row.n);
        ASSERT_EQ(grid.columns, int(row.perColumn.size())) << row.n;
        int next = 0;
        for (int c = 0; c < grid.columns; ++c) {
            int filled = 0;
            for (int r = 0; r < grid.rows; ++r) {
                const int index = grid.indexAt(r, c, row.n);
                // A negative index marks a cell below the end of a short column.
                if (index < 0)
                    continue;
                // Counting on across the columns proves that names run down one column before the
                // next begins, without a gap or a repeat.
                EXPECT_EQ(index, next++) << row.n;
                ++filled;
            }
            EXPECT_EQ(filled, row.perColumn[std::size_t(c)]) << row.n << " column " << c;
        }
        EXPECT_EQ(next, row.n);
    }
}

TEST_F(PlanRoomsTest, CandidatesInCodeUnitOrderWithoutThePlacedAndInactive)
{
    addPupil(1, QStringLiteral("Özdemir"), QStringLiteral("Cem"));
    addPupil(2, QStringLiteral("berg"), QStringLiteral("Anna"));
    addPupil(3, QStringLiteral("Zander"), QStringLiteral("Ülkü"));
    addPupil(4, QStringLiteral("Adler"), QStringLiteral("bert"));
    addPupil(5, QStringLiteral("Bauer"), QStringLiteral("Dora"), kKlasse, false);
    addPupil(6, QStringLiteral("Aaron"), QStringLiteral("Eva"), kAndere);
    auto placed = addPupil(7, QStringLiteral("Abel"), QStringLiteral("Finn"));
    placed->raum2 = true;
    pupils().put(7, placed);

    const auto names = [](const std::vector<std::shared_ptr<Pupil>>& list, bool vorname) {
        QStringList out;
        for (const auto& p : list)
            out << *(vorname ? p->vorname : p->nachname);
        return out;
    };
    // Unlike pupilOrder, the picker does not fold: Ö has a higher code unit than the small
    // letters, so "Özdemir" comes after "berg". Folded, it would stand before "Zander".
    EXPECT_EQ(names(pickerCandidates(pupils(), kKlasse, kRaum2, false, false), false),
              (QStringList{QStringLiteral("Adler"), QStringLiteral("Zander"), QStringLiteral("berg"),
                           QStringLiteral("Özdemir")}));
    EXPECT_EQ(
        names(pickerCandidates(pupils(), kKlasse, kRaum2, false, true), true),
        (QStringList{QStringLiteral("Anna"), QStringLiteral("Cem"), QStringLiteral("bert"), QStringLiteral("Ülkü")}));
    EXPECT_EQ(pickerCandidates(pupils(), kKlasse, kRaum2, true, false).size(), 5u);
    // Placed on plan 2 only: offered on the main plan.
    EXPECT_EQ(pickerCandidates(pupils(), kKlasse, kHauptplan, false, false).size(), 5u);

    EXPECT_FALSE(allePlatziert(klassenPupils(pupils(), kKlasse), kRaum2));
    // With Abel, placed earlier, five of the six pupils of the class are now on plan 2; sid 5 is
    // still missing.
    for (qint64 sid : {1, 2, 3, 4})
        setPlatziert(pupils(), sid, kRaum2, true);
    EXPECT_FALSE(allePlatziert(klassenPupils(pupils(), kKlasse), kRaum2)) << "the deactivated pupil counts";
    setPlatziert(pupils(), 5, kRaum2, true);
    EXPECT_TRUE(allePlatziert(klassenPupils(pupils(), kKlasse), kRaum2));
    EXPECT_FALSE(allePlatziert(klassenPupils(pupils(), kKlasse), kGruppeA));
}
