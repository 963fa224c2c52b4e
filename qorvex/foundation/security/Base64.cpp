#include "qorvex/foundation/security/Base64.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace qorvex::mime {

namespace {

constexpr std::string_view standardAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::string_view urlAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr std::string_view cryptAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789./";

constexpr char padCharacter = '=';
constexpr int mailLineLength = 76;
constexpr int oneLine = -1;

constexpr ReverseTable reverseOf(std::string_view alphabet) {
    ReverseTable table{};
    table.fill(-1);
    int value = 0;
    for (const unsigned char character : alphabet) table[character] = value++;
    return table;
}

constexpr ReverseTable standardTable = reverseOf(standardAlphabet);
constexpr ReverseTable urlTable = reverseOf(urlAlphabet);
constexpr ReverseTable cryptTable = reverseOf(cryptAlphabet);

}  // namespace

std::string encode_base64(std::string_view bytes, std::string_view lineBreak) {
    return encode_base64basic(bytes, standardAlphabet, padCharacter, lineBreak, mailLineLength);
}

std::string encode_base64url(std::string_view bytes) {
    return encode_base64basic(bytes, urlAlphabet, padCharacter, "", oneLine);
}

std::string encode_base64crypt(std::string_view bytes) {
    return encode_base64basic(bytes, cryptAlphabet, '\0', "", oneLine);
}

std::string encode_base64basic(std::string_view bytes, std::string_view alphabet, char pad, std::string_view lineBreak,
                               int lineLength) {
    std::string text;
    int column = 0;
    while (!bytes.empty()) {
        const size_t taken = std::min<size_t>(bytes.size(), 3);
        uint32_t group = 0;
        for (size_t index = 0; index < taken; ++index)
            group |= static_cast<unsigned char>(bytes[index]) << (16 - 8 * index);
        bytes.remove_prefix(taken);

        for (size_t index = 0; index <= taken; ++index) text += alphabet[group >> (18 - 6 * index) & 0x3F];
        if (pad != '\0') text.append(3 - taken, pad);

        if (lineLength <= 0) continue;
        column += 4;
        if (column >= lineLength || bytes.empty()) {
            text += lineBreak;
            column = 0;
        }
    }
    return text;
}

bool decode_base64(std::string_view text, std::string& bytes) {
    return decode_base64basic(text, bytes, standardTable);
}

bool decode_base64url(std::string_view text, std::string& bytes) {
    return decode_base64basic(text, bytes, urlTable);
}

bool decode_base64crypt(std::string_view text, std::string& bytes) {
    return decode_base64basic(text, bytes, cryptTable);
}

bool decode_base64basic(std::string_view text, std::string& bytes, const ReverseTable& table) {
    std::string decoded;
    uint32_t bits = 0;
    int leftOver = 0;
    for (const unsigned char character : text.substr(0, text.find(padCharacter))) {
        if (character >= table.size() || table[character] < 0) continue;
        bits = bits << 6 | table[character];
        // Every character of a group but the first completes a byte.
        if (leftOver > 0) decoded += static_cast<char>(bits >> (6 - 2 * leftOver));
        leftOver = (leftOver + 1) % 4;
    }

    const auto pads = std::ranges::count(text, padCharacter);
    if (leftOver == 1 || pads > 2 || (pads > 0 && leftOver + pads != 4)) return false;
    bytes = std::move(decoded);
    return true;
}

}  // namespace qorvex::mime
