/*
 * Exercises two pairs of reader and writer: one builds and writes trees of objects, the other
 * trees of Value. The object reader accepts a comment and keeps nulls; the Value reader refuses
 * comments and drops nulls. Both writers leave out what JSON cannot express and give an empty text
 * when nothing remains at the top level.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "qorvex/formats/json/QXJson.h"
#include "qorvex/foundation/collections/QXArray.h"
#include "qorvex/foundation/collections/QXDictionary.h"
#include "qorvex/foundation/text/QXString.h"
#include "qorvex/foundation/values/QXNull.h"
#include "qorvex/foundation/values/QXNumber.h"
#include "qorvex/foundation/values/QXValue.h"

namespace qorvex {
namespace {

using namespace std::string_literals;

// Depth counts the brackets on one side: 2 gives [[]], which is valid JSON at any depth.
std::string nestedArrays(size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST(QXJsonTest, ScalarsAreBoxedAsMembersButAreStringsAndNumbersAsElements) {
    const auto* root = kindCast<QXDictionary>(QXJson::objectFromString(
        R"(/* note */ {"list":[1.0,[2],"x",true,null,-2147483649],"big":3000000000,"int":1,"real":1e2,"none":null})"));
    ASSERT_TRUE(root);
    // Too large for a 32-bit int, so it is held as a real, while 1 stays an int.
    EXPECT_EQ(root->valueForKey("big")->asValue(), Value(3000000000.0));
    EXPECT_EQ(root->valueForKey("int")->asValue(), Value(1));
    EXPECT_EQ(root->valueForKey("real")->asValue(), Value(100.0));
    // The null member counts as the fifth; it is dropped later, when the tree is written.
    EXPECT_EQ(root->count(), 5);

    const auto* list = kindCast<QXArray>(root->objectForKey("list"));
    ASSERT_TRUE(list);
    EXPECT_TRUE(isKindOf<QXNumber>(list->getObjectAtIndex(0)) && isKindOf<QXString>(list->getObjectAtIndex(2)));
    EXPECT_EQ(list->getIndexOfObject(QXNull::null()), 4);
    // List elements that are reals are written with six decimals, but reals held as members are
    // not: 1.0 becomes 1.000000, 1e2 becomes 100. -2147483649 is one below the smallest 32-bit int
    // and therefore a real, while the inner 2 stays an int.
    EXPECT_EQ(QXJson::stringFromJsonObject(root),
              R"({"big":3000000000,"int":1,"list":[1.000000,[2],"x",true,-2147483649.000000],"real":100})");
}

TEST(QXJsonTest, NeitherReaderTakesBadOrAbysmalText) {
    // A scalar on its own is valid JSON but has no container to return, so both readers refuse it
    // like cut-off or extremely deep text.
    for (const std::string& text : {std::string(), std::string("42"), std::string("\"x\""), std::string("null"),
                                    std::string("{\"a\":"), std::string(100000, '['), nestedArrays(100000)}) {
        EXPECT_EQ(QXJson::objectFromString(text), nullptr) << text.substr(0, 20);
        EXPECT_TRUE(QXJson::valueFromString(text).isNone()) << text.substr(0, 20);
    }
    // The s suffix keeps the characters after a zero byte. Without it "[1,2]\0,3,4]" would end at
    // the zero and be accepted as [1,2]. The long fraction pushes its exponent below -2147483648,
    // the smallest 32-bit int.
    for (const std::string& text : {"[1,]"s, "// note\n[1]"s, "[1] x"s, "[0.00000000000000000001e-2147483639]"s,
                                    "{\"a\":1}\0{\"b\":2}"s, "[1,2]\0,3,4]"s, "[\"a\0b\"]"s}) {
        EXPECT_TRUE(QXJson::valueFromString(text).isNone()) << testing::PrintToString(text);
    }
    // The same exponent digits inside a text are harmless, even after an escaped quote, and an
    // ordinary negative exponent is accepted.
    EXPECT_TRUE(QXJson::valueFromString(R"(["\"file-2147483639",1e-5])").isVector());
    // The limit is exact: 1000 levels survive the round trip, 1001 are refused.
    EXPECT_EQ(QXJson::stringFromJsonValue(QXJson::valueFromString(nestedArrays(1000))), nestedArrays(1000));
    EXPECT_TRUE(QXJson::valueFromString(nestedArrays(1001)).isNone());
}

TEST(QXJsonTest, ObjectsAreWrittenAsValidJsonWhateverTheyHold) {
    auto* root = QXDictionary::Create();
    EXPECT_EQ(QXJson::stringFromJsonObject(root), "");
    root->setObject("nan", QXNumber::createWithDouble(NAN));
    root->setObject("infinity", QXValue::Create()->init(HUGE_VAL));
    root->setObject("blank", QXValue::Create());
    // Copied out as it stands, this number's text would add a second member to the object, so it
    // must be left out.
    root->setObject("injected", QXNumber::createWithChar("1,\"admin\":true"));
    root->setObject("object", QXObject::Create());
    EXPECT_EQ(QXJson::stringFromJsonObject(root), "");

    root->setObject("k\"", QXString::create("\"\\\n/가"));
    root->setObject("list", QXArray::create(QXDictionary::Create(), QXNull::null(), QXArray::create()));
    EXPECT_EQ(QXJson::stringFromJsonObject(root), R"({"k\u0022":"\u0022\u005c\u000a/가","list":[{},[]]})");
    EXPECT_EQ(QXJson::stringFromJsonObject(QXString::create("x")), "");
    EXPECT_EQ(QXJson::stringFromJsonObject(nullptr), "");
}

TEST(QXJsonTest, ValuesKeepTheirKindsDropNullsAndTakeTheFirstDuplicate) {
    const ValueMap expected = {
        {"a", Value("x")},
        {"big", Value(3000000000.0)},
        {"list", Value(ValueVector{Value(1), Value(1.0), Value(true), Value(ValueMap())})},
        {"cut", Value("a")},
        {"a\0x"s, Value(1)},
        {"a\0y"s, Value(2)},
    };
    EXPECT_EQ(QXJson::valueFromString(R"({"a":"x","a":1.5,"big":3000000000,"list":[1,null,1.0,true,{}],"none":null,)"
                                      R"("cut":"a\u0000b","a\u0000x":1,"a\u0000y":2})"),
              Value(expected));
}

TEST(QXJsonTest, ValuesAreWrittenCompactly) {
    // Reals get the fewest digits that restore them: the float 0.1F is written as 0.1, not as the
    // longer digits of its double, and 2.0 as 2. NaN, infinity, unsigned and byte values and maps
    // with int keys are left out, so that the last list keeps just -1. An empty map stays as a
    // member but a map whose single member is empty gives no text.
    const struct {
        Value value;
        const char* text;
    } cases[] = {
        {Value(ValueMap()), "{}"},
        {Value(ValueVector()), "[]"},
        {Value("x"), ""},
        {Value(ValueMap{{"k", Value()}}), ""},
        {Value(ValueMap{{"k", Value(ValueMap{{"none", Value()}})}}), R"({"k":{}})"},
        {Value(ValueMap{{"\"", Value("\"")}}), R"({"\u0022":"\u0022"})"},
        {Value(ValueVector{Value(0.1F), Value(1.0 / 3), Value(2.0), Value(0.00001), Value(-1e16), Value(false)}),
         "[0.1,0.3333333333333333,2,1e-05,-1e+16,false]"},
        {Value(
             ValueVector{Value(NAN), Value(-HUGE_VAL), Value(1U), Value(uint8_t{1}), Value(ValueIntMap()), Value(-1)}),
         "[-1]"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(QXJson::stringFromJsonValue(value), text);
}

}  // namespace
}  // namespace qorvex
