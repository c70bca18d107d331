/*
 * Compares frames through their equality operator, looks at what a deletion frame holds, and pins
 * the exact text that frames and values print as.
 */
#include "wisp/binary/frame.h"

#include <gtest/gtest.h>

using namespace wisp;

TEST(Frame, EqualityIgnoresOffsetButNotLengthValueOrDeletion)
{
    Frame a(Key(1), Value(true));
    Frame b(Key(1), Value(true));
    b.offset = 99;
    EXPECT_EQ(a, b);
    b.length = 15;
    EXPECT_FALSE(a == b);
    a.length = 15;
    EXPECT_EQ(a, b);
    EXPECT_FALSE(a == Frame(Key(1), Value(false)));
    // Both frames hold a null value under the same key, so only the deletion mark tells them
    // apart.
    EXPECT_FALSE(Frame(Key("x"), Value()) == Frame::deletion(Key("x")));

    auto d = makeDeletionFrame(Key("a"));
    EXPECT_TRUE(d->deleted);
    EXPECT_TRUE(d->value.isNull());
    EXPECT_FALSE(d->length.has_value());
    EXPECT_EQ(d->offset, -1);
}

TEST(Frame, TextForms)
{
    Frame f(Key("k"), Value(makeList(ElementType::Any, {1, 0.5, "x", Value()})));
    f.length = 40;
    f.offset = 7;
    EXPECT_EQ(f.toString(), "Frame(key: k, value: [1, 0.5, x, null], length: 40, offset: 7)");
    EXPECT_EQ(Frame::deletion(Key(3)).toString(), "Frame.deleted(key: 3, length: null)");
    // A whole double keeps its decimal point.
    EXPECT_EQ(valueToString(Value(2.0)), "2.0");
    EXPECT_EQ(valueToString(Value(DateTime::fromMillis(1643673600000, true))), "2022-02-01 00:00:00.000Z");
}
