/*
 * Builds compact JSON text piece by piece: values become optional texts, and those present are
 * joined with commas between the stored brackets. An absent item is dropped before its comma or
 * key is written, so it leaves no trace.
 */
#include "qorvex/formats/json/JSONContainerText.h"

#include <algorithm>

namespace qorvex {
namespace {

constexpr std::string_view hexDigits = "0123456789abcdef";

bool skipOneOf(std::string_view& text, std::string_view characters) {
    if (text.empty() || characters.find(text.front()) == std::string_view::npos) return false;
    text.remove_prefix(1);
    return true;
}

bool skipDigits(std::string_view& text) {
    // When only digits are left the search gives npos, which min turns into the remaining length.
    const size_t count = std::min(text.find_first_not_of("0123456789"), text.size());
    text.remove_prefix(count);
    return count > 0;
}

bool isNumber(std::string_view text) {
    skipOneOf(text, "-");
    // A leading zero ends the integer part, so "012" leaves "12" and fails the final emptiness
    // test.
    if (!skipOneOf(text, "0") && !skipDigits(text)) return false;
    if (skipOneOf(text, ".") && !skipDigits(text)) return false;
    if (skipOneOf(text, "eE")) {
        skipOneOf(text, "+-");
        if (!skipDigits(text)) return false;
    }
    return text.empty();
}

}  // namespace

std::string convert_string(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char character : text) {
        // Unsigned, so that UTF-8 bytes from 0x80 up do not count as negative and get escaped.
        const auto byte = static_cast<unsigned char>(character);
        if (byte < ' ' || byte == '"' || byte == '\\') {
            escaped += {'\\', 'u', '0', '0', hexDigits[byte / 16], hexDigits[byte % 16]};
        } else {
            escaped += character;
        }
    }
    return escaped;
}

JSONContainerText::Item JSONContainerText::quoted(std::string_view text) {
    return '"' + convert_string(text) + '"';
}

JSONContainerText::Item JSONContainerText::unquoted(std::string text) {
    if (text == "true" || text == "false" || isNumber(text)) return text;
    return std::nullopt;
}

void JSONContainerText::addMember(std::string_view key, const Item& value) {
    if (value) addElement('"' + convert_string(key) + "\":" + *value);
}

void JSONContainerText::addElement(const Item& value) {
    if (!value) return;
    if (!items_.empty()) items_ += ',';
    items_ += *value;
}

std::string JSONContainerText::nested() const {
    return opening_ + items_ + closing_;
}

std::string JSONContainerText::topLevel() const {
    return items_.empty() ? "" : nested();
}

}  // namespace qorvex
