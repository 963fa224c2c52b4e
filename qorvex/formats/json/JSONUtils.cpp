/*
 * Parses JSON text into a rapidjson document and on into engine values, and writes engine values
 * or legacy containers back as compact text. Reading passes through parseJSONFromString, which
 * checks syntax and then depth before JSONLoad converts the tree. Writing uses textOf for
 * containers and itemOf for single values, which call each other for nested content; a value
 * without a JSON form gives no item and is left out together with its key.
 */
#include "qorvex/formats/json/JSONUtils.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <charconv>
#include <iterator>
#include <mutex>
#include <utility>

#include "platform/engine/legacy/LegacyArray.h"
#include "platform/engine/legacy/LegacyDictionary.h"
#include "platform/engine/legacy/LegacyScalar.h"
#include "platform/engine/storage/JsonParsing.h"
#include "qorvex/formats/json/JSONContainerText.h"
#include "qorvex/formats/json/JSONLoad.h"

namespace qorvex {

using namespace engine;

namespace {

using Item = JSONContainerText::Item;

constexpr int maximumDepth = 1000;
constexpr int floatDigits = 7;
constexpr int doubleDigits = 16;

std::mutex instanceMutex;
JSONUtils* instance = nullptr;

// The argument levels counts the containers that may still be opened: with 1, [1] passes, but
// [[1]] reaches its inner array at 0 and fails. This bounds the recursion of the check itself too.
bool nestsWithin(const rapidjson::Value& value, int levels) {
    if (!value.IsArray() && !value.IsObject()) return true;
    if (levels == 0) return false;
    if (value.IsArray()) {
        return std::all_of(value.Begin(), value.End(), [=](const auto& item) { return nestsWithin(item, levels - 1); });
    }
    return std::all_of(value.MemberBegin(), value.MemberEnd(),
                       [=](const auto& member) { return nestsWithin(member.value, levels - 1); });
}

template <class T>
std::vector<T> uniformVector(const rapidjson::Value& value) {
    std::vector<T> elements;
    if (!value.IsArray()) return elements;
    for (const auto& element : value.GetArray()) {
        // One element of another kind empties the whole result: [1,2,"x"] read as int gives
        // nothing, not 1 and 2.
        if (!element.Is<T>()) return {};
        elements.push_back(element.Get<T>());
    }
    return elements;
}

Item realItem(double number, int digits) {
    // With 16 digits the longest text has 23 characters, such as -1.234567890123456e-308, so it
    // fits.
    char text[32];
    char* const end = std::to_chars(text, std::end(text), number, std::chars_format::general, digits).ptr;
    return JSONContainerText::unquoted({text, end});
}

// Declared ahead because the textOf and itemOf overloads call each other.
Item itemOf(const Value& value);
Item itemOf(const Ref* legacyObject);

JSONContainerText textOf(const ValueMap& map) {
    auto text = JSONContainerText::object();
    for (const auto& [key, value] : map) text.addMember(key, itemOf(value));
    return text;
}

JSONContainerText textOf(const ValueVector& vector) {
    auto text = JSONContainerText::array();
    for (const Value& value : vector) text.addElement(itemOf(value));
    return text;
}

JSONContainerText textOf(const LegacyDictionary& dictionary) {
    auto text = JSONContainerText::object();
    for (const std::string& key : dictionary.allKeys()) text.addMember(key, itemOf(dictionary.objectForKey(key)));
    return text;
}

JSONContainerText textOf(const LegacyArray& array) {
    auto text = JSONContainerText::array();
    for (size_t index = 0; index < array.count(); ++index) text.addElement(itemOf(array.getObjectAtIndex(index)));
    return text;
}

Item itemOf(const Value& value) {
    switch (value.kind()) {
    case Value::Kind::Int: return std::to_string(value.asInt());
    case Value::Kind::Float: return realItem(value.asFloat(), floatDigits);
    case Value::Kind::Double: return realItem(value.asDouble(), doubleDigits);
    case Value::Kind::Bool: return value.asBool() ? "true" : "false";
    case Value::Kind::Text: return JSONContainerText::quoted(value.asString());
    case Value::Kind::Vector: return textOf(value.asVector()).nested();
    case Value::Kind::Map: return textOf(value.asMap()).nested();
    default: return std::nullopt;
    }
}

// A null pointer fails each cast and ends as no item, like an object of an unlisted type.
Item itemOf(const Ref* legacyObject) {
    if (const auto* text = dynamic_cast<const LegacyString*>(legacyObject)) {
        return JSONContainerText::quoted(text->getValue());
    }
    if (const auto* number = dynamic_cast<const LegacyFloat*>(legacyObject)) {
        // std::to_string writes six decimals, so 0.5 becomes 0.500000; NaN and infinity are
        // refused by unquoted.
        return JSONContainerText::unquoted(std::to_string(number->getValue()));
    }
    if (const auto* number = dynamic_cast<const LegacyDouble*>(legacyObject)) {
        return JSONContainerText::unquoted(std::to_string(number->getValue()));
    }
    if (const auto* number = dynamic_cast<const LegacyInteger*>(legacyObject)) return itemOf(Value(number->getValue()));
    if (const auto* flag = dynamic_cast<const LegacyBool*>(legacyObject)) return itemOf(Value(flag->getValue()));
    if (const auto* array = dynamic_cast<const LegacyArray*>(legacyObject)) return textOf(*array).nested();
    if (const auto* table = dynamic_cast<const LegacyDictionary*>(legacyObject)) return textOf(*table).nested();
    return std::nullopt;
}

}  // namespace

JSONUtils* JSONUtils::getInstance() {
    // The lock covers both the test and the creation, so two first callers cannot make two
    // instances.
    const std::lock_guard lock(instanceMutex);
    if (!instance) instance = new JSONUtils;
    return instance;
}

void JSONUtils::destroyInstance() {
    const std::lock_guard lock(instanceMutex);
    // The pointer is cleared under the same lock, so the next getInstance sees null. Pointers
    // handed out earlier are invalid from here on.
    delete std::exchange(instance, nullptr);
}

Value JSONUtils::valueFromString(const std::string& text) const {
    rapidjson::Document document;
    if (!parseJSONFromString(document, text)) return {};
    // Only an object or an array is converted; a lone scalar gives the same default Value as
    // malformed text.
    if (document.IsObject()) return Value(JSONLoad::toDictionary(document));
    if (document.IsArray()) return Value(JSONLoad::toArray(document));
    return {};
}

std::string JSONUtils::JSONStringFromDictionary(const ValueMap& map) const {
    // An empty map gives {}, while a map whose values are all left out gets the empty text from
    // topLevel.
    return map.empty() ? "{}" : textOf(map).topLevel();
}

std::string JSONUtils::JSONStringFromArray(const ValueVector& vector) const {
    return vector.empty() ? "[]" : textOf(vector).topLevel();
}

std::string JSONUtils::JSONStringFromValue(const Value& value) const {
    if (value.isMap()) return JSONStringFromDictionary(value.asMap());
    if (value.isVector()) return JSONStringFromArray(value.asVector());
    return "";
}

bool JSONUtils::parseJSONFromString(rapidjson::Document& document, const std::string& text) const {
    // The depth is looked at only after a parse without errors. JSONLoad recurses once for each
    // level, so this limit bounds its stack use in valueFromString.
    const bool parsed = !parseJson(document, text).IsError() && nestsWithin(document, maximumDepth);
    if (!parsed) document.SetNull();
    return parsed;
}

std::string JSONUtils::stringFromJSON(const rapidjson::Value& value) const {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    // Accept gives false when the writer refuses a number such as NaN, and the half-written buffer
    // is dropped.
    if (value.IsNull() || !value.Accept(writer)) return "";
    return {buffer.GetString(), buffer.GetSize()};
}

std::vector<int> JSONUtils::vectorIntFromJSON(const rapidjson::Value& value) const {
    return uniformVector<int>(value);
}

std::vector<double> JSONUtils::vectorDoubleFromJSON(const rapidjson::Value& value) const {
    return uniformVector<double>(value);
}

std::vector<bool> JSONUtils::vectorBoolFromJSON(const rapidjson::Value& value) const {
    return uniformVector<bool>(value);
}

std::string JSONUtils::JSONStringFromParamsDictionary(const LegacyDictionary* dictionary) const {
    // Unlike in the ValueMap writer, an empty dictionary gives the empty text and not {}.
    return dictionary ? textOf(*dictionary).topLevel() : "";
}

std::string JSONUtils::JSONStringFromParamsArray(const LegacyArray* array) const {
    return array ? textOf(*array).topLevel() : "";
}

}  // namespace qorvex
