/*
 * Pins down the text helpers at their edges: size limits, malformed UTF-8, extreme integers and
 * signed bytes. Most are pure functions from text to text; layerHeight() also depends on the
 * static QXDevice::baseScale, and str_cstrlit() writes into a buffer of the caller.
 */
#include <gmock/gmock.h>

#include <climits>

#include "qorvex/foundation/text/Escaping.h"
#include "qorvex/foundation/text/QXStringUtils.h"
#include "qorvex/foundation/text/StringSwitch.h"
#include "qorvex/runtime/QXDevice.h"

namespace qorvex {
namespace {

using Utils = QXStringUtils;

TEST(QXStringUtilsTest, FormatsUpToItsLimit) {
    for (const size_t size : {0, 255, 256, 102399, 200000}) {
        EXPECT_EQ(Utils::format("%s", std::string(size, 'x').c_str()),
                  std::string(std::min<size_t>(size, 102399), 'x'));
    }
}

TEST(QXStringUtilsTest, SplitsAndReplacesWithoutEmptyTokensOrEndlessLoops) {
    EXPECT_THAT(Utils::split(",a,,b,", ','), testing::ElementsAre(Value("a"), Value("b")));
    EXPECT_THAT(Utils::split("", ','), testing::IsEmpty());
    // The replacement contains the search text, so the search has to go on behind what was
    // inserted. An empty search text would match everywhere and changes nothing.
    EXPECT_EQ(Utils::replace("a&b&", "&", "&amp;"), "a&amp;b&amp;");
    EXPECT_EQ(Utils::replace("abc", "", "x"), "abc");
    // The range is held against the text as it changes. Here the next match has moved to 4, beyond
    // the limit of 2; in the line below, "x" pulls the second match to 1, which still counts, and
    // the third to 2, which does not.
    EXPECT_EQ(Utils::replaceRange("abab", "ab", "abab", {0, 2}), "ababab");
    EXPECT_EQ(Utils::replaceRange("ababab", "ab", "x", {0, 2}), "xxab");
    EXPECT_EQ(Utils::replaceRange("ab", "a", "x", {3, 1}), "ab");
}

TEST(QXStringUtilsTest, CutsByCharactersAndSurvivesMalformedText) {
    // A negative start counts from the end, and a negative length leaves out that many characters
    // at the end. INT_MAX must not overflow when added to the start. A sequence cut short yields
    // the bytes it has, a stray 80 counts as one character, and F8 empties the whole result.
    const struct {
        std::string text;
        int start, length;
        std::string expected;
    } cases[] = {
        {"가나다abc", 2, 2, "다a"},
        {"abcdef", -2, INT_MAX, "ef"},
        {"abcdef", 1, -2, "bcd"},
        {"abc", 1, INT_MAX, "bc"},
        {"abc", 3, 1, ""},
        {"abc", INT_MIN, INT_MIN, ""},
        {"a\xF0\x9F", 1, 1, "\xF0\x9F"},
        {"a\xF8", 0, 1, ""},
        {"\x80z", 1, 1, "z"},
    };
    for (const auto& [text, start, length, expected] : cases) {
        EXPECT_EQ(__utf8_substr2(text, start, length), expected) << text << ' ' << start << ' ' << length;
    }
    EXPECT_EQ(Utils::substringWithRange("가나a", {1, 2}), "나a");
    // One character too many gives an empty string, whereas __utf8_substr2() shortens the piece.
    EXPECT_EQ(Utils::substringWithRange("가나a", {2, 2}), "");
}

TEST(QXStringUtilsTest, GroupsThousandsAndMapsOnlyAsciiCase) {
    EXPECT_EQ(Utils::commaDecimal("1234567"), "1,234,567");
    // The sign must not count as a digit, or a comma would follow it.
    EXPECT_EQ(Utils::commaDecimal("-123456"), "-123,456");
    EXPECT_EQ(Utils::lowercase("AZ[가É"), "az[가É");
    EXPECT_EQ(Utils::uppercase("az{가é"), "AZ{가é");
}

TEST(QXStringUtilsTest, EstimatesTheHeightOfWholeLines) {
    QXDevice::baseScale = 2;
    // One line is 26 high at this size and scale, so 78 means three lines. A zero width gives one
    // line.
    EXPECT_EQ(Utils::layerHeight(std::string(35, 'x'), 200, 10), 78);
    EXPECT_EQ(Utils::layerHeight("x", 0, 10), 26);
}

TEST(StringSwitchTest, HashesSignedBytesFromTheEnd) {
    // The hash starts at 5381, and each step multiplies by 33 and xors a byte, the last byte
    // first. For "yes" the first step is 5381 * 33 ^ 115 = 177622.
    EXPECT_EQ(switchStringHash(""), 5381U);
    EXPECT_EQ(switchStringHash("true"), 2087430515U);
    EXPECT_EQ(switchStringHash("eyes", 1), 193433386U);
    EXPECT_EQ(switchStringHash("\x80"), 5381U * 33 ^ 0xFFFFFF80);
}

TEST(EscapingTest, WritesOnlyWhatFits) {
    EXPECT_EQ(toEscaped("a b/c?d#e가"), "a%20b/c?d%23e%EA%B0%80");

    // The size includes the terminator: "\\001" takes 4 + 1 = 5. Writing stops at the first escape
    // that does not fit, so the "b" after it is dropped too.
    const struct {
        const char* text;
        size_t size;
        std::string expected;
    } cases[] = {
        {"\n", 3, "\\n"},           {"\n", 2, ""},    {"\1", 5, "\\001"}, {"\1", 4, ""},
        {"a?\xFF", 8, "a\\?\\377"}, {"a\1b", 5, "a"}, {"", 1, ""},
    };
    for (const auto& [text, size, expected] : cases) {
        std::vector<char> buffer(size, '#');
        str_cstrlit(text, buffer.data(), size);
        EXPECT_EQ(buffer.data(), expected);
    }
}

}  // namespace
}  // namespace qorvex
