#pragma once

#include <rapidjson/fwd.h>

#include <string>
#include <vector>

#include "platform/engine/base/Value.h"

namespace qorvex {

/// Reads parsed JSON as engine values. Nulls are dropped, a text value ends at its first zero byte but a member's name
/// does not, and of several members with one name the first counts. Nothing fails: what is missing or of another kind
/// reads as 0, false or empty.
class JSONLoad {
public:
    static engine::ValueMap toDictionary(const rapidjson::Value& value);
    static engine::ValueVector toArray(const rapidjson::Value& value);

    /// Also takes the leading number of a string, but no number with a fraction or beyond 32 bits.
    static int loadInt(const rapidjson::Value& value, const char* key);
    static double loadFloat(const rapidjson::Value& value, const char* key);
    static std::string loadString(const rapidjson::Value& value, const char* key);
    static bool loadBool(const rapidjson::Value& value, const char* key);
    static engine::ValueVector loadArray(const rapidjson::Value& value, const char* key);
    static engine::ValueMap loadDictionary(const rapidjson::Value& value, const char* key);

    /// Each takes the elements of one kind from an array member and skips the others. Whole numbers count, also as
    /// floats, only when they fit 32 signed bits.
    static engine::ValueVector loadArray_Int(const rapidjson::Value& value, const char* name);
    static engine::ValueVector loadArray_Float(const rapidjson::Value& value, const char* name);
    static engine::ValueVector loadArray_String(const rapidjson::Value& value, const char* name);
    static engine::ValueVector loadArray_Bool(const rapidjson::Value& value, const char* name);
    static std::vector<int> loadArrayInt(const rapidjson::Value& value, const char* name);
    static std::vector<float> loadArrayFloat(const rapidjson::Value& value, const char* name);
    static std::vector<std::string> loadArrayString(const rapidjson::Value& value, const char* name);
    static std::vector<bool> loadArrayBool(const rapidjson::Value& value, const char* name);
};

}  // namespace qorvex
