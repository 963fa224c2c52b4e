/*
 * Converts parsed JSON into engine values; toDictionary and toArray call toValue for their
 * children, and toValue calls them back for nested containers. The keyed loaders find a member
 * through memberOf, which puts a null in place of anything absent, so a kind test is enough before
 * reading. The typed array loaders share one filter, elementsOf, and differ in the test, the
 * getter and the element type they pass.
 */
#include "qorvex/formats/json/JSONLoad.h"

#include <rapidjson/document.h>

#include <functional>

namespace qorvex {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

/// JSON's null when there is no such member.
const rapidjson::Value& memberOf(const rapidjson::Value& object, const char* key) {
    // Static, so that the returned reference stays valid after the call when nothing is found.
    static const rapidjson::Value missing;
    // FindMember may be called only on an object, so other kinds are answered first.
    if (!object.IsObject() || !key) return missing;
    const auto found = object.FindMember(key);
    return found != object.MemberEnd() ? found->value : missing;
}

// Recurses through the container functions, one round for each level of nesting in the document.
Value toValue(const rapidjson::Value& value) {
    switch (value.GetType()) {
    case rapidjson::kObjectType: return Value(JSONLoad::toDictionary(value));
    case rapidjson::kArrayType: return Value(JSONLoad::toArray(value));
    case rapidjson::kStringType: return Value(value.GetString());
    // A whole number outside int, such as 3000000000, becomes a double, as does one with a
    // fraction.
    case rapidjson::kNumberType: return value.IsInt() ? Value(value.GetInt()) : Value(value.GetDouble());
    case rapidjson::kTrueType: return Value(true);
    case rapidjson::kFalseType: return Value(false);
    case rapidjson::kNullType: break;
    }
    return {};
}

// IsDouble alone would refuse 3, which is held as an integer; 3000000000 held as an integer passes
// neither test.
bool isFloat(const rapidjson::Value& value) {
    return value.IsDouble() || value.IsInt();
}

// The test and the getter may be member functions or plain ones, since std::invoke calls both
// alike. An absent member, or one that is no array, gives an empty result.
template <class Element, class Test, class Getter>
std::vector<Element> elementsOf(const rapidjson::Value& object, const char* name, Test isWanted, Getter get) {
    std::vector<Element> elements;
    const rapidjson::Value& array = memberOf(object, name);
    if (!array.IsArray()) return elements;
    for (const auto& element : array.GetArray()) {
        if (std::invoke(isWanted, element)) elements.emplace_back(std::invoke(get, element));
    }
    return elements;
}

}  // namespace

ValueMap JSONLoad::toDictionary(const rapidjson::Value& value) {
    ValueMap map;
    if (!value.IsObject()) return map;
    for (const auto& member : value.GetObject()) {
        // Cut at an escaped zero byte, a name could equal an earlier member's, and the member would be lost.
        const std::string name(member.name.GetString(), member.name.GetStringLength());
        // try_emplace keeps the first of two equal names, so {"a":1,"a":2} gives 1. A null takes
        // no place, so {"a":null,"a":2} gives 2.
        if (!member.value.IsNull()) map.try_emplace(name, toValue(member.value));
    }
    return map;
}

ValueVector JSONLoad::toArray(const rapidjson::Value& value) {
    ValueVector vector;
    if (!value.IsArray()) return vector;
    vector.reserve(value.Size());
    for (const auto& element : value.GetArray()) {
        // Dropping nulls moves later elements forward: in [1,null,2] the 2 ends at index 1.
        if (!element.IsNull()) vector.push_back(toValue(element));
    }
    return vector;
}

int JSONLoad::loadInt(const rapidjson::Value& value, const char* key) {
    const rapidjson::Value& member = memberOf(value, key);
    // Going through toValue lets asInt read a string; 2.5 is neither an int nor a string and gives
    // 0.
    return member.IsInt() || member.IsString() ? toValue(member).asInt() : 0;
}

double JSONLoad::loadFloat(const rapidjson::Value& value, const char* key) {
    const rapidjson::Value& member = memberOf(value, key);
    // Whole numbers beyond 32 bits count here, unlike in the float array loaders.
    return member.IsNumber() ? member.GetDouble() : 0;
}

std::string JSONLoad::loadString(const rapidjson::Value& value, const char* key) {
    const rapidjson::Value& member = memberOf(value, key);
    return member.IsString() ? member.GetString() : "";
}

bool JSONLoad::loadBool(const rapidjson::Value& value, const char* key) {
    // Only the literal true counts; 1 and the string "true" give false.
    return memberOf(value, key).IsTrue();
}

ValueVector JSONLoad::loadArray(const rapidjson::Value& value, const char* key) {
    return toArray(memberOf(value, key));
}

ValueMap JSONLoad::loadDictionary(const rapidjson::Value& value, const char* key) {
    return toDictionary(memberOf(value, key));
}

ValueVector JSONLoad::loadArray_Int(const rapidjson::Value& value, const char* name) {
    return elementsOf<Value>(value, name, &rapidjson::Value::IsInt, &rapidjson::Value::GetInt);
}

std::vector<int> JSONLoad::loadArrayInt(const rapidjson::Value& value, const char* name) {
    return elementsOf<int>(value, name, &rapidjson::Value::IsInt, &rapidjson::Value::GetInt);
}

ValueVector JSONLoad::loadArray_Float(const rapidjson::Value& value, const char* name) {
    return elementsOf<Value>(value, name, isFloat, &rapidjson::Value::GetDouble);
}

std::vector<float> JSONLoad::loadArrayFloat(const rapidjson::Value& value, const char* name) {
    return elementsOf<float>(value, name, isFloat, &rapidjson::Value::GetDouble);
}

ValueVector JSONLoad::loadArray_String(const rapidjson::Value& value, const char* name) {
    return elementsOf<Value>(value, name, &rapidjson::Value::IsString, &rapidjson::Value::GetString);
}

std::vector<std::string> JSONLoad::loadArrayString(const rapidjson::Value& value, const char* name) {
    return elementsOf<std::string>(value, name, &rapidjson::Value::IsString, &rapidjson::Value::GetString);
}

ValueVector JSONLoad::loadArray_Bool(const rapidjson::Value& value, const char* name) {
    return elementsOf<Value>(value, name, &rapidjson::Value::IsBool, &rapidjson::Value::GetBool);
}

std::vector<bool> JSONLoad::loadArrayBool(const rapidjson::Value& value, const char* name) {
    return elementsOf<bool>(value, name, &rapidjson::Value::IsBool, &rapidjson::Value::GetBool);
}

}  // namespace qorvex
