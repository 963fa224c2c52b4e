#pragma once

#include <gtest/gtest.h>

#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace support {

inline constexpr std::string_view ellipsis = "\u2026";

inline std::vector<std::string> wordsOf(const std::string& text) {
    std::istringstream stream(text);
    return {std::istream_iterator<std::string>(stream), std::istream_iterator<std::string>()};
}

/// Whether the lines show the words of the text whole and in their order, but for words cut short: each of those ends
/// with an ellipsis, after a start of its word. `cut` counts them.
inline testing::AssertionResult showsWholeWords(const std::string& text, const std::vector<std::string>& lines,
                                                int* cut = nullptr) {
    std::vector<std::string> shown;
    for (const std::string& line : lines) {
        for (std::string& word : wordsOf(line)) shown.push_back(std::move(word));
    }
    const std::vector<std::string> words = wordsOf(text);
    if (shown.size() != words.size()) {
        return testing::AssertionFailure() << shown.size() << " words shown of " << words.size();
    }
    int cuts = 0;
    for (size_t i = 0; i < words.size(); ++i) {
        if (shown[i] == words[i]) continue;
        const bool isCut = shown[i].ends_with(ellipsis) && words[i].starts_with(std::string_view(shown[i]).substr(
                                                               0, shown[i].size() - ellipsis.size()));
        if (!isCut) return testing::AssertionFailure() << "\"" << shown[i] << "\" shows \"" << words[i] << "\"";
        ++cuts;
    }
    if (cut) *cut = cuts;
    return testing::AssertionSuccess();
}

}  // namespace support
