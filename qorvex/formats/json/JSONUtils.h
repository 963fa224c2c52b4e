#pragma once

#include <rapidjson/fwd.h>

#include <string>
#include <vector>

#include "platform/engine/base/Value.h"

namespace engine {
class LegacyArray;
class LegacyDictionary;
}  // namespace engine

namespace qorvex {

/// Strict JSON to and from the engine's values and containers. It has no state. Most callers go through `QXJson`,
/// which documents the four operations that it forwards.
class JSONUtils {
public:
    /// Any thread may call it.
    static JSONUtils* getInstance();
    /// The next `getInstance()` makes a new one.
    static void destroyInstance();

    engine::Value valueFromString(const std::string& text) const;
    std::string JSONStringFromDictionary(const engine::ValueMap& map) const;
    std::string JSONStringFromArray(const engine::ValueVector& vector) const;
    std::string JSONStringFromValue(const engine::Value& value) const;

    /// False, with a null document, for malformed text and for more than 1000 levels of nesting.
    bool parseJSONFromString(rapidjson::Document& document, const std::string& text) const;
    /// Compact text; the empty text for JSON's null and for a value that holds NaN or infinity.
    std::string stringFromJSON(const rapidjson::Value& value) const;

    /// Each is empty unless `value` is an array of that one kind. A number without fraction or exponent is no double.
    std::vector<int> vectorIntFromJSON(const rapidjson::Value& value) const;
    std::vector<double> vectorDoubleFromJSON(const rapidjson::Value& value) const;
    std::vector<bool> vectorBoolFromJSON(const rapidjson::Value& value) const;

    /// Reals get six decimals. Null, and a container with nothing to write, give the empty text.
    std::string JSONStringFromParamsDictionary(const engine::LegacyDictionary* dictionary) const;
    std::string JSONStringFromParamsArray(const engine::LegacyArray* array) const;
};

}  // namespace qorvex
