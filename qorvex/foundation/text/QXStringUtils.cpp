/*
 * Formats, splits, replaces, measures and cuts UTF-8 held in `std::string`, keeping no state
 * between calls. Some arguments are read only up to their first NUL, through `upToNul`, and others
 * whole, so a NUL inside a text matters to some methods and not to others. Positions are bytes in
 * `replaceRange` but characters in `substringWithRange`, where `checkRange` tests the range
 * against `length` before `__utf8_substr2` turns characters into byte offsets.
 */
#include "qorvex/foundation/text/QXStringUtils.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/engine/base/SaturatingCast.h"
#include "qorvex/foundation/values/QXException.h"
#include "qorvex/runtime/QXDevice.h"

namespace qorvex {

namespace {

constexpr size_t longestFormattedText = 102399;
constexpr int longestUtf8Sequence = 4;

// As shares of the font size.
constexpr double characterWidth = 0.95;
constexpr double lineHeight = 1.3;

// The view points into `text`, so it must not outlive that string.
std::string_view upToNul(const std::string& text) {
    return text.c_str();
}

}  // namespace

std::string QXStringUtils::format(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::string text = formatAndValist(format, arguments);
    va_end(arguments);
    return text;
}

std::string QXStringUtils::formatAndValist(const char* format, va_list arguments) {
    if (!format) return {};

    // Nearly every text is short, and needs no second pass.
    std::array<char, 256> firstTry;
    // Formatting uses up the list it reads, so the first pass gets a copy and `arguments` stays
    // fresh for the second.
    va_list copy;
    va_copy(copy, arguments);
    const int length = std::vsnprintf(firstTry.data(), firstTry.size(), format, copy);
    va_end(copy);
    if (length < 0) return {};
    // `length` is what the whole text needs without its NUL: 255 bytes fit here, 256 go on to the
    // second pass.
    if (static_cast<size_t>(length) < firstTry.size()) return firstTry.data();

    std::string text(std::min<size_t>(length, longestFormattedText), '\0');
    // The extra byte is for the NUL, which lands on the string's own terminator. The cut at the
    // limit counts bytes, so it can split a character.
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    // A `%c` given 0 puts a NUL inside the text. Ending there matches what the short path returns.
    text.resize(upToNul(text).size());
    return text;
}

ValueVector QXStringUtils::split(const std::string& text, unsigned short separator) {
    const auto byte = static_cast<char>(separator);
    ValueVector tokens;
    for (size_t start = text.find_first_not_of(byte); start != std::string::npos;) {
        // For the last token `end` can be `npos`: `substr` then stops at the end of the text, and
        // the next search finds nothing, which ends the loop.
        const size_t end = text.find(byte, start);
        tokens.emplace_back(text.substr(start, end - start));
        start = text.find_first_not_of(byte, end);
    }
    return tokens;
}

std::string QXStringUtils::replace(const std::string& text, const std::string& from, const std::string& to) {
    const std::string_view needle = upToNul(from);
    if (needle.empty()) return text;

    std::string result;
    size_t copied = 0;
    // The search runs over the source and not over `result`: replacing "aa" with "b" turns "aaa"
    // into "ba".
    for (size_t found = text.find(needle); found != std::string::npos; found = text.find(needle, copied)) {
        result.append(text, copied, found - copied).append(upToNul(to));
        copied = found + needle.size();
    }
    result.append(text, copied);
    return result;
}

std::string QXStringUtils::replaceRange(const std::string& text, const std::string& from, const std::string& to,
                                        const QXRange& range) {
    // A negative location wraps to a huge value, which the size test below turns away.
    const auto start = static_cast<size_t>(range.location);
    if (from.empty() || range.length <= 0 || start > text.size()) return text;

    std::string result = text;
    // The first replacement happens at `start` whether or not `from` is there. With `from` "c",
    // `to` "X" and the range {0, 2}, "abcabc" becomes "Xcabc", then "XXbc", whose next "c" at byte
    // 3 is past the range.
    for (size_t found = start; found < start + range.length; found = result.find(from, found + to.size())) {
        result.replace(found, range.length, to);
    }
    return result;
}

unsigned QXStringUtils::length(const std::string& text) {
    // Continuation bytes have the form 10xxxxxx, so counting the others counts each character
    // once.
    return std::ranges::count_if(upToNul(text), [](char byte) { return (byte & 0xC0) != 0x80; });
}

std::string QXStringUtils::substringWithRange(const std::string& text, const QXRange& range) {
    if (!checkRange(text, range)) return {};
    return __utf8_substr2(text, static_cast<int>(range.location), static_cast<int>(range.length));
}

bool QXStringUtils::checkRange(const std::string& text, const QXRange& range) {
    const unsigned count = length(text);
    // A negative location passes, and `__utf8_substr2` then counts it from the end.
    if (range.location >= INT_MIN && range.location <= count && range.length <= count - range.location) return true;
    QXException::raise("QXRangeException", "in ??, range { %u, %u } extends beyond size (%u)",
                       static_cast<unsigned>(range.location), static_cast<unsigned>(range.length), count);
    return false;
}

bool QXStringUtils::isEqual(const std::string& first, const std::string& second) {
    return upToNul(first) == upToNul(second);
}

bool QXStringUtils::hasPrefix(const std::string& text, const std::string& prefix) {
    return text.starts_with(upToNul(prefix));
}

bool QXStringUtils::hasSuffix(const std::string& text, const std::string& suffix) {
    return text.ends_with(suffix);
}

std::string QXStringUtils::lowercase(const std::string& text) {
    std::string result = text;
    // Bytes of multi-byte characters lie outside A to Z, so they stay as they are.
    std::ranges::transform(text, result.begin(), _low_char_);
    return result;
}

std::string QXStringUtils::uppercase(const std::string& text) {
    std::string result = text;
    std::ranges::transform(text, result.begin(), _up_char_);
    return result;
}

std::string QXStringUtils::commaDecimal(const std::string& text) {
    // The sign is taken off first because grouping would count it as a digit and turn "-123456"
    // into "-,123,456". Every other "-" in the text goes with it.
    return text.starts_with('-') ? "-" + groupThousands(replace(text, "-", "")) : groupThousands(text);
}

std::string QXStringUtils::groupThousands(const std::string& text) {
    std::string result;
    size_t remaining = text.size();
    for (const char byte : text) {
        result += byte;
        // `remaining` counts the bytes still to come. In "1234567" it is 6 after the "1" and 3
        // after the "4", which gives "1,234,567"; the test for 0 prevents a trailing comma.
        if (--remaining > 0 && remaining % 3 == 0) result += ',';
    }
    return result;
}

int QXStringUtils::layerHeight(const std::string& text, float width, float fontSize) {
    const long perLine =
        saturatingCast<int>(width / static_cast<float>(fontSize * characterWidth * QXDevice::baseScale));
    // A width too narrow for one character must not become a divisor of zero. The division rounds
    // down, and even an empty text takes one line.
    const long lines = std::max(perLine == 0 ? 0 : length(text) / perLine, 1L);
    return saturatingCast<int>(static_cast<float>(lines) *
                               static_cast<float>(fontSize * lineHeight * QXDevice::baseScale));
}

char _up_char_(char byte) {
    return byte >= 'a' && byte <= 'z' ? static_cast<char>(byte - 'a' + 'A') : byte;
}

char _low_char_(char byte) {
    return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : byte;
}

std::string __utf8_substr2(const std::string& text, int start, int length) {
    std::vector<size_t> offsets;
    for (size_t offset = 0; offset < text.size();) {
        // The leading ones of a first byte give the length of its sequence. ASCII has none, and a
        // stray continuation byte has one; both advance by a single byte.
        const int leadingOnes = std::countl_one(static_cast<unsigned char>(text[offset]));
        if (leadingOnes > longestUtf8Sequence) return {};
        offsets.push_back(offset);
        offset += std::max(leadingOnes, 1);
    }
    const auto count = static_cast<long>(offsets.size());
    // This extra entry lets position `count` stand for the end of the text.
    offsets.push_back(text.size());

    if ((start < 0 || length < 0) && length != INT_MAX && count + length - start <= 0) return {};
    // In "hello", start -3 with length 2 gives "ll", and start 1 with length -1 gives "ell".
    const long first = start < 0 ? count + start : start;
    const long end = length < 0 ? count + length : first + length;
    if (end <= first) return {};

    // Clamping keeps the lookup inside the table when a range sticks out: "hello" from -7 for 3
    // characters spans -2 to 1 and gives "h".
    const auto offsetOf = [&](long character) { return offsets[std::clamp(character, 0L, count)]; };
    return text.substr(offsetOf(first), offsetOf(end) - offsetOf(first));
}

}  // namespace qorvex
