/*
 * Exercises QXString on mixed Korean and ASCII text, where characters and bytes differ, and on
 * null, self-referring and oversized arguments. The plain tests run without the engine; those on
 * QXStringPlatformTest need Java or the data directory. The same escaping call gives different
 * output in the two settings.
 */
#include <climits>

#include "qorvex/foundation/collections/QXArray.h"
#include "qorvex/foundation/files/QXFileManager.h"
#include "qorvex/foundation/text/QXString.h"
#include "qorvex/foundation/values/QXFont.h"
#include "tests/support/EngineTest.h"

namespace qorvex {
namespace {

QXString* text(const char* bytes) {
    return QXString::create(bytes);
}

TEST(QXStringTest, CountsCharactersButFindsByteOffsets) {
    const QXString* mixed = text("가나다abc");
    EXPECT_EQ(mixed->length(), 6U);
    EXPECT_STREQ(charValue(mixed->substringWithRange({2, 2})), "다a");
    EXPECT_STREQ(charValue(mixed->substringFromIndex(4)), "bc");
    // The range would end at 7 of 6 characters, which gives null, not a shortened string.
    EXPECT_EQ(mixed->substringWithRange({2, 5}), nullptr);
    EXPECT_EQ(mixed->substringFromIndex(7), nullptr);

    // The location counts bytes, two syllables of three bytes each, but the length counts
    // characters. The pair therefore cannot be passed back to substringWithRange().
    const QXRange found = mixed->rangeOfString(text("다a"));
    EXPECT_EQ(std::pair(found.location, found.length), std::pair(6L, 2L));
    EXPECT_EQ(mixed->rangeOfString(text("z")).location, QXRange::notFound);
    // The first byte of the syllable, EA, is sign-extended to 16 bits.
    EXPECT_EQ(mixed->characterAtIndex(0), 0xFFEA);
    EXPECT_EQ(mixed->characterAtIndex(99), 0);
    EXPECT_EQ(mixed->UTF8CharacterAtIndex(99), "");
}

TEST(QXStringTest, ConvertsAndCompares) {
    // A detour through double would round this number, yet the next line needs a fraction and an
    // exponent to be understood.
    EXPECT_EQ(QXString::create(LONG_MAX - 1)->longValue(), LONG_MAX - 1);
    EXPECT_EQ(text("-2.9e1x")->longValue(), -29);
    for (const char* word : {"1", "YES", "True"}) EXPECT_TRUE(text(word)->boolValue()) << word;
    // The last has the same switch hash as "yes".
    for (const char* word : {"", "on", "0", "^bs"}) EXPECT_FALSE(text(word)->boolValue()) << word;

    EXPECT_EQ(text("ab")->hash(), 1090U);
    EXPECT_EQ(text("a")->compare(text("a")), 0);
    // The bytes must compare as unsigned; as signed ones, those of the syllable would be negative
    // and sort first.
    EXPECT_EQ(text("a")->compare(text("가")), -1);
    EXPECT_EQ(text("10")->numericCompare(text("9")), 1);
    // A byte that cannot be decoded is widened with its sign: E3 is 227 - 256 = -29. The other
    // direction keeps the low byte, so 4E2D becomes 2D, a hyphen.
    EXPECT_EQ(QXString::stringToWString("\xE3"), std::wstring(1, -29));
    EXPECT_EQ(QXString::wStringToString(L"\u4E2D"), "-");
}

TEST(QXStringTest, TakesNullAndItselfAsArguments) {
    QXString* const none = nullptr;
    EXPECT_STREQ(charValue(none), "");
    EXPECT_FALSE(isEqualToString(none, text("")));
    EXPECT_TRUE(text("")->isEqualToString(none));

    QXString* string = text("a,b");
    string->appendString(none)->appendString(string)->appendFormat(",%s", string->charValue());
    EXPECT_EQ(string->stdValue(), "a,ba,b,a,ba,b");
    // Removing "a" leaves ",b,b,,b,b", and split() drops the empty pieces. The original keeps its
    // text, as the next step reads ",b" from it.
    EXPECT_EQ(string->replace(text("a"), none)->split(',')->count(), 4);
    EXPECT_TRUE(string->initWithCharacters_length(string->charValue() + 1, 2));
    EXPECT_EQ(string->stdValue(), ",b");
    EXPECT_EQ(text("")->appendFormat("%20000d", 1)->length(), 16383U);

    std::string syllables;
    for (int count = 0; count < 6000; ++count) syllables += "가";
    // The limit is 16383 bytes. "a" and 5460 syllables take 16381, and the two bytes left cannot
    // hold another syllable, so the cut falls between characters.
    EXPECT_EQ(text("")->appendFormat("a%s", syllables.c_str())->stdValue(), "a" + syllables.substr(0, 5460 * 3));
}

TEST(QXStringTest, EscapesEveryByteWithoutJava) {
    EXPECT_STREQ(text("a가")->stringByAddingPercentEscapesUsingEncoding(4)->charValue(), "%61%EA%B0%80");
}

using QXStringPlatformTest = support::EngineTest;

TEST_F(QXStringPlatformTest, EscapesAQueryValueThroughJava) {
    EXPECT_STREQ(text("a 가&=+#😀")->stringByAddingPercentEscapesUsingEncoding(4)->charValue(),
                 "a%20%EA%B0%80%26%3D%2B%23%F0%9F%98%80");
}

TEST_F(QXStringPlatformTest, ReadsAFileOrSaysThatItCannot) {
    const QXString* path = QXString::create(dataDirectory() / "note");
    EXPECT_EQ(QXString::stringWithContentsOfFile(path, 4, nullptr), nullptr);
    ASSERT_TRUE(QXFileManager::saveFile("사다리", "note"));
    EXPECT_STREQ(charValue(QXString::stringWithContentsOfFile(path, 4, nullptr)), "사다리");
}

TEST(QXStringTest, MeasuresOneLineWhenGivenNoWidth) {
    QXFont* font = QXFont::Create()->init(10);
    font->setAutoresize(false);
    // A syllable is 10 wide here, so two fit in a line of 20 and five need three lines of 10.
    EXPECT_EQ(text("가나다라마")->sizeWithFont(font, {20, 0}), Size(20, 30));
    EXPECT_EQ(text("가나다라마")->sizeWithFont(font, {0, 0}), Size(50, 10));
}

}  // namespace
}  // namespace qorvex
