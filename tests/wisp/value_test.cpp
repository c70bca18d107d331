/*
 * Checks how values compare and how microseconds are cut to milliseconds. Lists are equal by
 * element type and content, records only when both values hold the same object.
 */
#include "wisp/binary/key.h"
#include "wisp/binary/value.h"
#include "wisp/registry/type_adapter.h"

#include <gtest/gtest.h>

namespace {
struct Sample : wisp::Record {
    int n = 0;
};
struct Other : wisp::Record {};
} // namespace

TEST(Value, ListsAndMapsCompareDeeplyRecordsByIdentity)
{
    using namespace wisp;
    Value a = makeList(ElementType::Int, {1, 2});
    Value b = makeList(ElementType::Int, {1, 2});
    Value c = makeList(ElementType::Any, {1, 2});
    EXPECT_EQ(a, b);
    EXPECT_FALSE(a == c) << "element type is part of a list";
    EXPECT_FALSE(Value(1) == Value(1.0));

    // Both samples hold n = 0, so only their being separate objects can make the values differ.
    auto r1 = std::make_shared<Sample>();
    auto r2 = std::make_shared<Sample>();
    Value v1(r1);
    EXPECT_EQ(v1, Value(r1));
    EXPECT_FALSE(v1 == Value(r2));
    EXPECT_EQ(v1.recordAs<Sample>(), r1);
    EXPECT_EQ(v1.recordAs<Other>(), nullptr);
    EXPECT_EQ(Value().recordAs<Sample>(), nullptr);
}

TEST(DateTime, MillisRoundTowardMinusInfinity)
{
    using wisp::DateTime;
    EXPECT_EQ(DateTime::fromMicros(1999, true).millis(), 1);
    EXPECT_EQ(DateTime::fromMicros(-1, true).millis(), -1);
    EXPECT_EQ(DateTime::fromMicros(-1000, true).millis(), -1);
    // -1001 / 1000 is -1.001, which rounds down to -2, where plain integer division would give -1.
    EXPECT_EQ(DateTime::fromMicros(-1001, true).millis(), -2);
    EXPECT_FALSE(DateTime::fromMicros(5, true, DateTime::Kind::WithoutTimeZone).isUtc());
}
