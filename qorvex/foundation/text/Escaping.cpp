#include "qorvex/foundation/text/Escaping.h"

#include <cstring>
#include <string_view>

#include "qorvex/foundation/text/QXStringUtils.h"

namespace qorvex {

namespace {

constexpr std::string_view allowedInUrl =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!$&'()*+,-./:;=?_~@";

// Each byte of the first is written as a backslash and the letter at the same place in the second.
constexpr std::string_view namedBytes = "\a\b\t\n\v\f\r\"'?\\";
constexpr std::string_view byteNames = "abtnvfr\"'?\\";

std::string literalOf(unsigned char byte) {
    const size_t named = namedBytes.find(static_cast<char>(byte));
    if (named != std::string_view::npos) return {'\\', byteNames[named]};
    return byte >= ' ' && byte <= '~' ? QXStringUtils::format("%c", byte) : QXStringUtils::format("\\%03o", byte);
}

}  // namespace

std::string toEscaped(const std::string& text) {
    std::string escaped;
    for (const char byte : text) {
        if (allowedInUrl.find(byte) != std::string_view::npos) {
            escaped += byte;
        } else {
            escaped += QXStringUtils::format("%%%02X", static_cast<unsigned char>(byte));
        }
    }
    return escaped;
}

void chr_cstrlit(unsigned char byte, char* buffer, size_t size) {
    if (!buffer || size == 0) return;
    const std::string literal = literalOf(byte);
    const size_t length = literal.size() < size ? literal.copy(buffer, literal.size()) : 0;
    buffer[length] = '\0';
}

size_t str_cstrlit(const char* text, char* buffer, size_t size) {
    if (!buffer || size == 0) return 0;
    *buffer = '\0';
    for (const char byte : std::string_view(text ? text : "")) {
        chr_cstrlit(byte, buffer, size);
        const size_t written = std::strlen(buffer);
        if (written == 0) break;
        buffer += written;
        size -= written;
    }
    return 0;
}

}  // namespace qorvex
