#include "platform/engine/storage/JsonParsing.h"

#include <rapidjson/document.h>
#include <rapidjson/memorystream.h>

#include <cstdlib>

namespace engine {
namespace {

constexpr long lowestExponent = -1'000'000'000;

/// RapidJSON 1.1 overflows, and then reads out of bounds, on a number such as 0.00000000001e-2147483639.
const char* findAbsurdExponent(const std::string& json) {
    const char* const end = json.data() + json.size();
    bool inString = false;
    for (const char* text = json.data(); text != end; ++text) {
        if (*text == '"') {
            inString = !inString;
        } else if (*text == '\\' && text + 1 != end) {
            ++text;
        } else if (*text == '-' && !inString && text != json.data() && (text[-1] == 'e' || text[-1] == 'E')) {
            if (std::strtol(text, nullptr, 10) < lowestExponent) return text;
        }
    }
    return nullptr;
}

}  // namespace

rapidjson::ParseResult parseJson(rapidjson::Document& document, const std::string& json) {
    if (const char* exponent = findAbsurdExponent(json)) {
        return {rapidjson::kParseErrorNumberTooBig, static_cast<size_t>(exponent - json.data())};
    }
    // The recursive parser overflows the stack on deep input, and the full-precision one fails on numbers like 0e100.
    // By its length, over the bare bytes: the library's own call for a text and its length also skips a byte order
    // mark, and strict JSON has none.
    rapidjson::MemoryStream text(json.data(), json.size());
    document.ParseStream<rapidjson::kParseIterativeFlag, rapidjson::UTF8<>>(text);
    // The parser takes a zero byte for the end of the text, so one after the root value would still cut it short.
    if (!document.HasParseError() && text.Tell() != json.size()) {
        document.SetNull();
        return {rapidjson::kParseErrorDocumentRootNotSingular, text.Tell()};
    }
    return document;
}

}  // namespace engine
