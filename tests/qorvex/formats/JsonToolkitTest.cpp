/*
 * Checks JSON in three forms: a parsed RapidJSON document read by getters and vector readers, text
 * written from legacy containers, and RapidJSON or JsonCpp values built from a dictionary. The
 * fixture's one document is refilled by each parse and is also handed to the RapidJSON builder.
 * Both builders get the same sample, so their different handling of numbers, boxed values, nulls
 * and empty arrays can be compared.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cmath>

#include "platform/engine/base/AutoreleasePool.h"
#include "platform/engine/legacy/LegacyArray.h"
#include "platform/engine/legacy/LegacyDictionary.h"
#include "platform/engine/legacy/LegacyScalar.h"
#include "qorvex/formats/json/JSONLoad.h"
#include "qorvex/formats/json/JSONUtils.h"
#include "qorvex/formats/json/JsonCppBuilders.h"
#include "qorvex/formats/json/RapidJSONBuilders.h"
#include "qorvex/foundation/collections/QXArray.h"
#include "qorvex/foundation/collections/QXDictionary.h"
#include "qorvex/foundation/text/QXString.h"
#include "qorvex/foundation/values/QXNull.h"
#include "qorvex/foundation/values/QXNumber.h"
#include "qorvex/foundation/values/QXValue.h"

namespace qorvex {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class JsonToolkitTest : public testing::Test {
protected:
    static QXDictionary* sample() {
        auto* root = QXDictionary::Create();
        // Key and text are longer than a RapidJSON value can hold inside itself, so a result that
        // merely pointed at the source strings would be left dangling once the sample is gone.
        root->setObject("a text with a long name", QXString::create("long enough to be stored apart"));
        root->setObject("numbers",
                        QXArray::create(QXNumber::createWithInt(1), QXNull::null(), QXNumber::createWithInt(5)));
        root->setObject("boxed", QXValue::Create()->init(7));
        root->setObject("empty", QXArray::create());
        return root;
    }

    const JSONUtils& utils = *JSONUtils::getInstance();
    rapidjson::Document document;
};

TEST_F(JsonToolkitTest, GettersTakeTheirOwnKindAndSkipTheRest) {
    // One array mixes the kinds, so a getter has to pick out its own. 3000000000 is above
    // 2147483647, the largest 32-bit int: the int getter skips it, and so does the float getter,
    // although that one does take the int 1.
    ASSERT_TRUE(utils.parseJSONFromString(document, R"({"v":[1,2.5,"x",3000000000,true],"s":"12x","r":1.5,"t":true})"));
    EXPECT_THAT(JSONLoad::loadArrayInt(document, "v"), ElementsAre(1));
    EXPECT_THAT(JSONLoad::loadArrayFloat(document, "v"), ElementsAre(1, 2.5));
    EXPECT_THAT(JSONLoad::loadArrayString(document, "v"), ElementsAre("x"));
    EXPECT_THAT(JSONLoad::loadArrayBool(document, "v"), ElementsAre(true));
    EXPECT_THAT(JSONLoad::loadArray_Int(document, "v"), ElementsAre(Value(1)));
    EXPECT_THAT(JSONLoad::loadArray_Float(document, "v"), ElementsAre(Value(1.0), Value(2.5)));
    EXPECT_THAT(JSONLoad::loadArray_String(document, "v"), ElementsAre(Value("x")));
    EXPECT_THAT(JSONLoad::loadArray_Bool(document, "s"), IsEmpty());

    // The int getter reads the leading digits of a text, "12x" giving 12, but answers 0 for the
    // real 1.5 instead of cutting it to 1. The float getter does not read texts.
    EXPECT_EQ(JSONLoad::loadInt(document, "s"), 12);
    EXPECT_EQ(JSONLoad::loadInt(document, "r"), 0);
    EXPECT_EQ(JSONLoad::loadFloat(document, "r"), 1.5);
    EXPECT_EQ(JSONLoad::loadFloat(document, "s"), 0);
    EXPECT_EQ(JSONLoad::loadString(document, "r"), "");
    EXPECT_TRUE(JSONLoad::loadBool(document, "t"));
    // The array "v" has no members to look up. RapidJSON asserts on a member search in a
    // non-object, so the getter has to check the kind first.
    EXPECT_FALSE(JSONLoad::loadBool(document["v"], "t"));
    EXPECT_EQ(JSONLoad::loadArray(document, "v").size(), 5U);
    EXPECT_THAT(JSONLoad::loadDictionary(document, "v"), IsEmpty());
}

TEST_F(JsonToolkitTest, StrictVectorsAreEmptyWhenOneElementDiffers) {
    ASSERT_TRUE(utils.parseJSONFromString(document, "[[1.5,2.5],[1.5,2],[1,2],[true,false]]"));
    EXPECT_THAT(utils.vectorDoubleFromJSON(document[0]), ElementsAre(1.5, 2.5));
    // Without a decimal point 2 is parsed as an int, so [1.5,2] is neither a pure list of doubles
    // nor one of ints, and both readers return nothing instead of the matching half.
    EXPECT_THAT(utils.vectorDoubleFromJSON(document[1]), IsEmpty());
    EXPECT_THAT(utils.vectorIntFromJSON(document[1]), IsEmpty());
    EXPECT_THAT(utils.vectorIntFromJSON(document[2]), ElementsAre(1, 2));
    EXPECT_THAT(utils.vectorBoolFromJSON(document[3]), ElementsAre(true, false));

    EXPECT_FALSE(utils.parseJSONFromString(document, "[1,]"));
    EXPECT_EQ(utils.stringFromJSON(document), "");
}

TEST_F(JsonToolkitTest, LegacyContainersAreWrittenEscapedAndWhole) {
    const auto list = makeRef<LegacyArray>();
    // An empty list gives an empty text at the top level, yet the same kind of list nested inside
    // another is written as [] below.
    EXPECT_EQ(utils.JSONStringFromParamsArray(list), "");
    list->addObject(makeRef<LegacyInteger>(2));
    // JSON has no form for NaN, so this element is left out and the list becomes [2,true,[]].
    list->addObject(makeRef<LegacyDouble>(NAN));
    list->addObject(makeRef<LegacyBool>(true));
    list->addObject(makeRef<LegacyArray>());

    const auto root = makeRef<LegacyDictionary>();
    root->setObject("f", makeRef<LegacyFloat>(1.5F));
    root->setObject("\"", makeRef<LegacyString>("\""));
    // A plain object has no JSON form either; its key goes with it, which keeps the commas right.
    root->setObject("other", QXObject::Create());
    root->setObject("list", list);
    EXPECT_EQ(utils.JSONStringFromParamsDictionary(root), R"({"f":1.500000,"\u0022":"\u0022","list":[2,true,[]]})");
}

TEST_F(JsonToolkitTest, RapidJsonValuesOutliveTheObjectsTheyWereBuiltFrom) {
    EXPECT_EQ(jsonValueFromDictionary(sample(), nullptr), nullptr);
    const auto json = jsonValueFromDictionary(sample(), &document);
    // Draining the pool lets go of the sample's temporary objects before the text is written, so
    // the values must own their strings by now.
    AutoreleasePool::drain();
    EXPECT_EQ(utils.stringFromJSON(*json),
              R"({"a text with a long name":"long enough to be stored apart","numbers":[true,false],"empty":[]})");
}

TEST_F(JsonToolkitTest, JsonCppValuesHoldRealsAndTextsAndNullForEmptyContainers) {
    Json::Value expected;
    expected["a text with a long name"] = "long enough to be stored apart";
    // Appending to a member that does not exist yet turns it into an array. The sample's [1, null,
    // 5] loses its null here and its ints become reals, whereas the RapidJSON builder turns the
    // same list into two booleans.
    expected["numbers"].append(1.0);
    expected["numbers"].append(5.0);
    expected["boxed"] = "7";
    // The empty array arrives as null here, not as [].
    expected["empty"] = Json::nullValue;
    EXPECT_EQ(jsonValueFromDictionary(sample()).toStyledString(), expected.toStyledString());
}

}  // namespace
}  // namespace qorvex
