/*
 * Checks how adapters are registered and then chosen, by type id or by the value to be written.
 * Application ids are moved up by 32, which keeps them apart from the internal ones in the same
 * registry. For a value, the adapter of its exact type wins; failing that, the first registered
 * one that accepts it. Registration order therefore matters.
 */
#include "wisp/adapters/big_int_adapter.h"
#include "wisp/binary/codec_test_util.h"
#include "wisp/util/wisp_error.h"

#include <gtest/gtest.h>

using namespace wisp;

namespace {

struct Animal : Record {
    std::string name;
};
struct Dog : Animal {};
// Gets no adapter of its own, so it has to be handled by one for a base type.
struct Puppy : Dog {};

// Writes the record's name as a text; reads it back into a T.
template <class T> class NamedAdapter : public RecordAdapter<T> {
public:
    explicit NamedAdapter(int id, std::string typeName = "Animal") : m_id(id), m_typeName(std::move(typeName)) {}
    int typeId() const override { return m_id; }
    std::string valueTypeName() const override { return m_typeName; }
    void writeRecord(BinaryWriter& w, const T& r) const override { w.writeString(r.name); }
    // Must mirror writeRecord. The result is a T, so a Puppy written by the Animal adapter would
    // come back as a plain Animal.
    std::shared_ptr<T> readRecord(BinaryReader& r) const override
    {
        auto out = std::make_shared<T>();
        out->name = r.readString();
        return out;
    }

private:
    int m_id;
    std::string m_typeName;
};

// Returns the error message, or "registered" on success. Exceptions other than WispError pass
// through and fail the test.
std::string registrationError(TypeRegistryImpl& registry, int id)
{
    try {
        registry.registerAdapter(std::make_shared<NamedAdapter<Animal>>(id));
    } catch (const WispError& e) {
        return e.message();
    }
    return "registered";
}

} // namespace

TEST(TypeRegistry, ApplicationTypeIdsAreCheckedAndOffsetBy32)
{
    TypeRegistryImpl registry;
    // 223 + 32 = 255 is the largest id that fits in one byte; 224 would give 256.
    EXPECT_EQ(registrationError(registry, 223), "registered");
    ASSERT_TRUE(registry.findAdapterForTypeId(255));
    EXPECT_EQ(registry.findAdapterForTypeId(255)->typeId, 255);
    EXPECT_EQ(registrationError(registry, 224), "TypeId 224 not allowed.");
    EXPECT_EQ(registrationError(registry, -1), "TypeId -1 not allowed.");
    EXPECT_EQ(registrationError(registry, 5), "registered");
    // The message names the application's own number, not the stored 37.
    EXPECT_EQ(registrationError(registry, 5), "An adapter is already registered for typeId 5.");
    // 33 would be application id 1, which was not registered.
    EXPECT_FALSE(registry.findAdapterForTypeId(33));
}

TEST(TypeRegistry, InternalAdaptersAreFoundByIdAndKindAndCanBeReplaced)
{
    TypeRegistryImpl registry;
    // Present from the start, without any registration.
    for (int id : {16, 17, 18})
        ASSERT_TRUE(registry.findAdapterForTypeId(id)) << id;
    EXPECT_EQ(registry.findAdapterForValue(DateTime::fromMillis(0, true))->typeId, 18);
    EXPECT_EQ(registry.findAdapterForValue(DateTime::fromMillis(0, false, DateTime::Kind::WithoutTimeZone))->typeId, 16)
        << "the exact kind wins over the earlier date-time adapter that also accepts it";
    EXPECT_EQ(registry.findAdapterForValue(BigInt{"1"})->typeId, 17);
    EXPECT_FALSE(registry.findAdapterForValue(Value(std::make_shared<Dog>())));

    auto replacement = std::make_shared<BigIntAdapter>();
    // With true, the adapter takes the place of the one under 17 instead of being refused as a
    // duplicate.
    registry.registerAdapter(replacement, true);
    EXPECT_EQ(registry.findAdapterForTypeId(17)->adapter, replacement);
}

TEST(TypeRegistry, ExactRecordTypeFirstThenFirstAcceptingInRegistrationOrder)
{
    TypeRegistryImpl registry;
    auto animals = std::make_shared<NamedAdapter<Animal>>(1);
    auto dogs = std::make_shared<NamedAdapter<Dog>>(2, "Dog");
    // Animal goes first on purpose: it accepts dogs too, so a search by order alone would pick it
    // for a Dog.
    registry.registerAdapter(animals);
    registry.registerAdapter(dogs);
    EXPECT_EQ(registry.findAdapterForValue(Value(std::make_shared<Dog>()))->adapter, dogs);
    EXPECT_EQ(registry.findAdapterForValue(Value(std::make_shared<Animal>()))->adapter, animals);
    EXPECT_EQ(registry.findAdapterForValue(Value(std::make_shared<Puppy>()))->adapter, animals)
        << "no exact match: the first registered adapter that accepts it";

    auto dog = std::make_shared<Dog>();
    dog->name = "Rex";
    auto bytes = codec_test::fromHex(codec_test::encode(Value(dog), registry));
    // The record starts with its stored type id, 2 + 32 = 34, by which decoding finds the Dog
    // adapter again.
    ASSERT_EQ(bytes.front(), 34);
    auto back = codec_test::decode(bytes, registry).recordAs<Dog>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name, "Rex");
}

TEST(TypeRegistry, WritingARecordWithoutAdapterNamesItsType)
{
    TypeRegistryImpl registry;
    BinaryWriterImpl w(registry);
    try {
        w.write(Value(std::make_shared<Dog>()));
        // Fails the test if write returns without throwing.
        ADD_FAILURE() << "written";
    } catch (const WispError& e) {
        // Searching backwards from position 0 can only match at the start, so this checks the
        // prefix.
        EXPECT_EQ(e.message().rfind("Cannot write, unknown type: ", 0), 0u);
        // Only the end of the type name is compared; whatever precedes "Dog", such as a namespace,
        // may vary.
        EXPECT_NE(e.message().find("Dog. No adapter is registered for it."), std::string::npos) << e.message();
    }
}
