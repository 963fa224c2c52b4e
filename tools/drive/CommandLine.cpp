/*
 * Cuts one command into words, texts and numbers. `rest_` is what is still unread: each read moves
 * it past an argument and the blanks that follow, so `atEnd` and `atText` need to look at its
 * first character only. It is a view, so the line's characters must outlive the reader.
 */
#include "tools/drive/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace drive {
namespace {

constexpr std::string_view blanks = " \t\r";
// Paired by position with the list below: index 2 joins the letter n and the line break. `quote`
// goes from character to letter, and `text` the other way.
constexpr std::string_view escapeLetters = "\"\\ntb";
constexpr std::string_view escapedCharacters = "\"\\\n\t\b";
constexpr double largestNumber = 1e9;

}  // namespace

CommandLine::CommandLine(std::string_view line) : rest_(line) {
    skip(0);
}

std::string CommandLine::quote(std::string_view text) {
    std::string quoted = "\"";
    for (const char character : text) {
        const size_t escape = escapedCharacters.find(character);
        if (escape != std::string_view::npos) quoted += '\\';
        quoted += escape != std::string_view::npos ? escapeLetters[escape] : character;
    }
    return quoted + '"';
}

void CommandLine::skip(size_t length) {
    // When only blanks are left, the search gives `npos`, which the minimum turns into the whole
    // rest.
    rest_.remove_prefix(std::min(rest_.find_first_not_of(blanks, length), rest_.size()));
}

std::string CommandLine::word() {
    if (atEnd()) throw std::runtime_error("an argument is missing");
    if (atText()) return text();
    std::string word(rest_.substr(0, rest_.find_first_of(blanks)));
    skip(word.size());
    return word;
}

std::string CommandLine::text() {
    std::string text;
    for (size_t index = 1; index < rest_.size(); ++index) {
        char character = rest_[index];
        if (character == '"') {
            skip(index + 1);
            return text;
        }
        if (character == '\\' && ++index < rest_.size()) {
            const size_t escape = escapeLetters.find(rest_[index]);
            if (escape == std::string_view::npos) throw std::runtime_error("a text has an unknown escape");
            character = escapedCharacters[escape];
        }
        text += character;
    }
    throw std::runtime_error("a text lacks its closing quote");
}

double CommandLine::number() {
    const std::string digits = word();
    const char* last = digits.data() + digits.size();
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), last, value);
    // The whole word must be used up, so 12x is refused. NaN and infinity fail the comparison with
    // the limit.
    if (error == std::errc() && end == last && std::abs(value) <= largestNumber) return value;
    throw std::runtime_error("expected a number, not " + quote(digits));
}

double CommandLine::amount() {
    const double value = number();
    if (value < 0) throw std::runtime_error("a time or a count cannot be negative");
    return value;
}

void CommandLine::expectEnd() const {
    if (!atEnd()) throw std::runtime_error("unexpected " + quote(rest_));
}

}  // namespace drive
