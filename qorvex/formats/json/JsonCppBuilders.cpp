/*
 * Converts framework objects to jsoncpp values, one function for each kind. Containers pass their
 * elements to jsonValueFromObject, which picks the function by kind and so returns to the
 * container functions for nested ones. An element of another kind is left out.
 */
#include "qorvex/formats/json/JsonCppBuilders.h"

#include <optional>

#include "qorvex/foundation/collections/QXArray.h"
#include "qorvex/foundation/collections/QXDictionary.h"
#include "qorvex/foundation/text/QXString.h"
#include "qorvex/foundation/values/QXNumber.h"
#include "qorvex/foundation/values/QXValue.h"

namespace qorvex {
namespace {

// No value is not the same as JSON's null: an empty nested array still converts, to null, and so
// keeps its place in the outer container.
std::optional<Json::Value> jsonValueFromObject(const Ref* object) {
    if (const auto* value = kindCast<QXValue>(object)) return jsonValueFromValue(value);
    if (const auto* string = kindCast<QXString>(object)) return jsonValueFromString(string);
    if (const auto* array = kindCast<QXArray>(object)) return jsonValueFromArray(array);
    if (const auto* dictionary = kindCast<QXDictionary>(object)) return jsonValueFromDictionary(dictionary);
    if (const auto* number = kindCast<QXNumber>(object)) return jsonValueFromNumber(number);
    return std::nullopt;
}

}  // namespace

Json::Value jsonValueFromArray(const QXArray* array) {
    // Starts as null and turns into an array at the first append, so it stays null when no element
    // converts.
    Json::Value json;
    if (!array) return json;
    for (const Ref* element : *array) {
        if (auto value = jsonValueFromObject(element)) json.append(std::move(*value));
    }
    return json;
}

Json::Value jsonValueFromDictionary(const QXDictionary* dictionary) {
    Json::Value json;
    if (!dictionary) return json;
    for (const DictElement& entry : *dictionary) {
        if (auto value = jsonValueFromObject(entry.object)) json[dictionary->textOfKey(entry)] = std::move(*value);
    }
    return json;
}

Json::Value jsonValueFromString(const QXString* string) {
    return string ? Json::Value(string->stdValue()) : Json::Value();
}

Json::Value jsonValueFromValue(const QXValue* value) {
    return value ? Json::Value(value->asString()) : Json::Value();
}

Json::Value jsonValueFromNumber(const QXNumber* number) {
    return number ? Json::Value(double{number->floatValue()}) : Json::Value();
}

}  // namespace qorvex
