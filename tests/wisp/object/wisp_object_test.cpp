/*
 * Follows objects as they enter, leave and re-enter boxes, and lists that refer to such objects by
 * key. The tests fill a box, replace, delete or reopen, and then look at both sides: what the
 * object knows of its box and key, and what a list still yields. Reopening forces the values to be
 * read from the file. A list can only be used while the box of its objects is open.
 */
#include "wisp/object/wisp_list_impl.h"
#include "wisp/support/store_fixture.h"
#include "wisp/util/wisp_error.h"

#include <gtest/gtest.h>

using namespace wisp;
using wisp::test::errorOf;
using wisp::test::Pupil;

namespace {

class WispObjectTest : public test::StoreTest {};

// Goes through length and at, so calling it also makes the list resolve its keys and drop objects
// that have left.
std::vector<std::string> namesOf(WispListImpl& list)
{
    std::vector<std::string> names;
    for (std::size_t i = 0; i < list.length(); ++i)
        names.push_back(list.at<Pupil>(i)->name);
    return names;
}

} // namespace

TEST_F(WispObjectTest, SaveWritesTheChangedRecordBackUnderItsKey)
{
    auto anna = std::make_shared<Pupil>("Anna");
    EXPECT_EQ(errorOf([&] { anna->save(); }), "This object is not stored in a box.");
    auto pupils = store.openBox<Pupil>("pupilbox");
    pupils.put(4, anna);
    // Changes only the object in memory; save needs no key because put linked the object to its
    // box.
    anna->name = "Anna B.";
    anna->save();
    pupils = reopen(pupils);
    EXPECT_EQ(pupils.get(4)->name, "Anna B.");
    EXPECT_NE(pupils.get(4), anna); // a new object from the file, linked in its turn
    EXPECT_EQ(pupils.get(4)->key(), Key(4));
}

TEST_F(WispObjectTest, ReplacedDeletedAndClearedObjectsLeaveTheirBox)
{
    auto pupils = store.openBox<Pupil>("pupilbox");
    auto a = std::make_shared<Pupil>("a"), b = std::make_shared<Pupil>("b"), c = std::make_shared<Pupil>("c");
    pupils.putAll({{Key(1), a}, {Key(2), b}, {Key(3), c}});
    pupils.put(1, a); // itself again: stays stored
    EXPECT_TRUE(a->isInBox());
    // Another object under key 1 pushes a out of the box.
    pupils.put(1, std::make_shared<Pupil>("a2"));
    EXPECT_EQ(errorOf([&] { a->save(); }), "This object is not stored in a box.");
    pupils.deleteKey(2);
    EXPECT_FALSE(b->isInBox());
    pupils.clear();
    EXPECT_FALSE(c->isInBox());
    // Released objects may be stored again anywhere.
    auto other = store.openBox<Pupil>("other");
    other.put("x", a);
    EXPECT_EQ(a->key(), Key("x"));
}

TEST_F(WispObjectTest, ObjectListResolvesItsKeysInTheOpenBoxAndSkipsMissingOnes)
{
    auto pupils = store.openBox<Pupil>("pupilbox");
    pupils.putAll({{Key(1), std::make_shared<Pupil>("a")},
                   {Key(2), std::make_shared<Pupil>("b")},
                   {Key(3), std::make_shared<Pupil>("c")}});
    auto lists = store.openBox("lists");
    // The keys run 3, 2, 1 to show that the list keeps its own order. Key 2 is deleted after the
    // list is stored, which leaves "c", "a".
    lists.put("l", Value(std::static_pointer_cast<WispListBase>(
                       std::make_shared<WispListImpl>(store, "pupilbox", std::vector<Key>{3, 2, 1}))));
    pupils.deleteKey(2);
    lists = reopen(lists);

    auto list = std::dynamic_pointer_cast<WispListImpl>(lists.get("l").asWispList());
    ASSERT_TRUE(list);
    EXPECT_EQ(namesOf(*list), (std::vector<std::string>{"c", "a"}));

    // An object that leaves its box drops out at the next use, and the list
    // stores its objects' keys.
    pupils.put(3, std::make_shared<Pupil>("c2"));
    // The list held the object "c", not key 3, so "c2" does not take its place.
    EXPECT_EQ(namesOf(*list), (std::vector<std::string>{"a"}));
    list->add(pupils.get(3));
    list->add(pupils.get(3));
    // Adding an object twice counts twice, and both entries survive storing as keys 1, 3, 3.
    EXPECT_EQ(pupils.get(3)->wispListCount(list.get()), 2);
    lists.put("l", Value(std::static_pointer_cast<WispListBase>(list)));
    lists = reopen(lists);
    auto again = std::dynamic_pointer_cast<WispListImpl>(lists.get("l").asWispList());
    EXPECT_EQ(namesOf(*again), (std::vector<std::string>{"a", "c2", "c2"}));

    auto stranger = std::make_shared<Pupil>("s");
    // Being in some box is not enough: this one is stored in "lists", not "pupilbox".
    lists.put("s", stranger);
    EXPECT_EQ(errorOf([&] { again->add(stranger); }),
              "The objects of this list must be stored in the box \"pupilbox\".");
}

TEST_F(WispObjectTest, ObjectListOfABoxThatIsNotOpenFailsAtFirstUse)
{
    // Creating the list does not throw, although its box was never opened.
    WispListImpl list(store, "pupilbox", {1});
    EXPECT_EQ(errorOf([&] { list.length(); }), "This list needs the open box \"pupilbox\" first.");
}
