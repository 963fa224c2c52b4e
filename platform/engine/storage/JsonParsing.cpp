#include "platform/engine/storage/JsonParsing.h"

#include <rapidjson/document.h>

#include <cstdlib>

namespace engine {
namespace {

constexpr long lowestExponent = -1'000'000'000;

/// RapidJSON 1.1 overflows, and then reads out of bounds, on a number such as 0.00000000001e-2147483639.
const char* findAbsurdExponent(const char* text) {
    bool inString = false;
    for (char previous = 0; *text; previous = *text++) {
        if (*text == '"') {
            inString = !inString;
        } else if (*text == '\\' && text[1]) {
            ++text;
        } else if (*text == '-' && !inString && (previous == 'e' || previous == 'E')) {
            if (std::strtol(text, nullptr, 10) < lowestExponent) return text;
        }
    }
    return nullptr;
}

}  // namespace

rapidjson::ParseResult parseJson(rapidjson::Document& document, const std::string& json) {
    if (const char* exponent = findAbsurdExponent(json.c_str())) {
        return {rapidjson::kParseErrorNumberTooBig, static_cast<size_t>(exponent - json.c_str())};
    }
    // The recursive parser overflows the stack on deep input, and the full-precision one fails on numbers like 0e100.
    return document.Parse<rapidjson::kParseIterativeFlag>(json.c_str());
}

}  // namespace engine
