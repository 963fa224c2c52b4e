/*
 * Checks that a Value of one kind can be read as any other without an error, and that copies share
 * nothing. Reading a kind that does not fit gives a zero, an empty text or an empty map.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "platform/engine/base/Value.h"

namespace engine {
namespace {

TEST(ValueTest, EveryKindConvertsWithoutFailing) {
    // Numbers out of range stop at the limits of `int`, and NaN becomes 0. A float is written with
    // the digits it needs as a float, so 0.1F gives "0.1".
    const struct {
        Value value;
        int integer;
        bool flag;
        const char* text;
    } cases[] = {
        {Value(), 0, false, ""},
        {Value("12.7 apples"), 12, true, "12.7 apples"},
        {Value("false"), 0, false, "false"},
        {Value("0"), 0, false, "0"},
        {Value("99999999999"), INT_MAX, true, "99999999999"},
        {Value(true), 1, true, "true"},
        {Value(0.1F), 0, true, "0.1"},
        {Value(1.0 / 3), 0, true, "0.3333333333333333"},
        {Value(1700000000.0F), 1700000000, true, "1700000000"},
        {Value(-1e20), INT_MIN, true, "-100000000000000000000"},
        {Value(NAN), 0, true, "nan"},
        {Value(ValueVector{Value(1)}), 0, false, ""},
    };
    for (const auto& [value, integer, flag, text] : cases) {
        EXPECT_EQ(value.asInt(), integer) << value;
        EXPECT_EQ(value.asBool(), flag) << value;
        EXPECT_EQ(value.asString(), text);
        EXPECT_TRUE(value.asMap().empty()) << value;
    }
}

TEST(ValueTest, CopiesAreDeepAndAChildMayReplaceItsParent) {
    Value parent(ValueMap{{"list", Value(ValueVector{Value("a")})}});
    const Value copy = parent;
    parent.editMap()["list"].editVector().emplace_back("b");
    EXPECT_EQ(copy["list"].asVector().size(), 1U);

    // The source lies inside the value being overwritten, so it must be taken out before the old
    // map is freed.
    parent = parent["list"];
    EXPECT_EQ(parent, Value(ValueVector{Value("a"), Value("b")}));
}

}  // namespace
}  // namespace engine
