#include "platform/engine/graphics/TextLayout.h"
#include "tests/platform/engine/graphics/GraphicsTest.h"
#include "tests/support/ShownWords.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::SizeIs;

class TextLayoutTest : public GraphicsTest {
protected:
    static TextStyle styleOf(float fontSize, Size box = Size::ZERO) {
        TextStyle style;
        style.fontSize = fontSize;
        style.dimensions = box;
        return style;
    }

    /// On one line.
    static float widthOf(const std::string& text, float fontSize) {
        return TextLayout(text, styleOf(fontSize)).size().width;
    }

    static float widestWordOf(const std::string& text, float fontSize) {
        float widest = 0;
        for (const std::string& word : support::wordsOf(text)) widest = std::max(widest, widthOf(word, fontSize));
        return widest;
    }

    /// Every line fits the box, and holds whole words of the text in their order, but for words that are cut. Gives
    /// how many are.
    static int expectWholeWordsThatFit(const std::string& text, const TextLayout& layout, float boxWidth) {
        for (const std::string& line : layout.lines()) {
            // A line is measured as it is drawn, rounded up to whole points. An ellipsis alone is shown where
            // nothing fits.
            if (line != support::ellipsis) {
                EXPECT_LE(widthOf(line, layout.fontSize()), std::ceil(boxWidth) + 1) << line;
            }
        }
        int cut = 0;
        EXPECT_TRUE(support::showsWholeWords(text, layout.lines(), &cut));
        return cut;
    }
};

TEST_F(TextLayoutTest, ALineBreaksOnlyAtASpace) {
    const struct {
        const char* text;
        float widthInWords;
        std::vector<std::string> lines;
    } cases[] = {
        {"Elementary School", 1.0f, {"Elementary", "School"}},
        {"Elementary School", 1.5f, {"Elementary", "School"}},
        {"Company Staff", 1.0f, {"Company", "Staff"}},
        {"one two three four", 2.5f, {"one two", "three four"}},
        {"초등학교 운동장", 1.0f, {"초등학교", "운동장"}},
        {"가나다 가나다 가나다 가나다", 2.5f, {"가나다 가나다", "가나다 가나다"}},
        {"Elementary\nSchool", 5, {"Elementary", "School"}},
    };
    for (const auto& [text, widthInWords, lines] : cases) {
        const float box = widestWordOf(text, 20) * widthInWords;
        const TextLayout layout(text, styleOf(20, {box, 0}));
        EXPECT_THAT(layout.lines(), ElementsAreArray(lines)) << text << " in " << widthInWords;
        EXPECT_EQ(layout.fontSize(), 20) << text;
    }
}

TEST_F(TextLayoutTest, AWordWiderThanTheBoxShrinksTheTextAndIsCutWhereThatIsNotEnough) {
    const struct {
        const char* text;
        /// Of the widest word.
        float boxShare;
        bool isCut;
    } cases[] = {
        {"Elementary School", 0.9f, false},       {"Elementary School", 0.75f, false},
        {"Elementary School", 0.5f, true},        {"Supercalifragilistic", 0.8f, false},
        {"Supercalifragilistic", 0.2f, true},     {"초등학교 운동장", 0.8f, false},
        {"초등학교 운동장", 0.4f, true},          {"가나다가나다가나다", 0.5f, true},
        {"a Supercalifragilistic b", 0.5f, true},
    };
    for (const auto& [text, boxShare, isCut] : cases) {
        SCOPED_TRACE(testing::Message() << text << " in " << boxShare);
        const float box = widestWordOf(text, 20) * boxShare;
        const TextLayout layout(text, styleOf(20, {box, 0}));
        EXPECT_EQ(expectWholeWordsThatFit(text, layout, box) > 0, isCut);
        EXPECT_LT(layout.fontSize(), 20);
        // As small as can still be read, and no smaller.
        EXPECT_GE(layout.fontSize(), 14 - 0.01f);
        if (isCut) {
            EXPECT_NEAR(layout.fontSize(), 14, 0.01f);
        }
    }
    // A text that was set smaller already is cut at once.
    TextStyle smallAlready = styleOf(20, {widthOf("Elementary", 20) * 0.9f, 0});
    smallAlready.smallestFontSize = 20;
    const TextLayout cut("Elementary School", smallAlready);
    EXPECT_EQ(cut.fontSize(), 20);
    EXPECT_EQ(expectWholeWordsThatFit("Elementary School", cut, smallAlready.dimensions.width), 1);
    // A box too narrow for a letter still shows that something is there.
    EXPECT_THAT(TextLayout("Elementary", styleOf(20, {1, 0})).lines(), ElementsAre(std::string(support::ellipsis)));
}

// Over sizes and widths that nobody chose, in both languages: whole words that fit, at a size that is only as small
// as it has to be.
TEST_F(TextLayoutTest, EveryLineOfAWrappedTextHoldsWholeWordsThatFit) {
    const std::string texts[] = {
        "Elementary School",
        "Company Staff",
        "Who buys coffee after lunch today",
        "Extraordinarily",
        "초등학교",
        "점심 메뉴는 무엇으로 할까요",
        "가나다라마바사아자",
        "Lunch 점심메뉴정하기 A",
        "x",
        "Jean-Pierre Dupont-Lefebvre",
        "Grand\u00A0Prix Winner",
        "\U0001F600\U0001F389\U0001F355\U0001F3B2\U0001F600\U0001F389 Party",
        "\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD",
        "www.example/lunch/today",
    };
    for (const std::string& text : texts) {
        for (const float fontSize : {7.0f, 10.0f, 13.5f, 20.0f, 33.0f}) {
            const float widest = widestWordOf(text, fontSize);
            for (float share = 0.15f; share < 2.5f; share += 0.11f) {
                SCOPED_TRACE(testing::Message() << text << " at " << fontSize << " in " << share);
                const float box = widest * share;
                const TextLayout layout(text, styleOf(fontSize, {box, 0}));
                const int cut = expectWholeWordsThatFit(text, layout, box);
                EXPECT_GE(layout.fontSize(), fontSize * 0.7f - 0.01f);
                if (widest <= box) {
                    EXPECT_EQ(layout.fontSize(), fontSize);
                }
                if (cut > 0) {
                    EXPECT_NEAR(layout.fontSize(), fontSize * 0.7f, 0.01f);
                }
                if (widest * 0.7f < box * 0.95f) {
                    EXPECT_EQ(cut, 0);
                }
            }
        }
    }
}

TEST_F(TextLayoutTest, ASoftHyphenNeitherBreaksALineNorShows) {
    const std::string text = "Kinder\u00ADgarten Teachers";
    const std::string shown = "Kindergarten Teachers";
    for (const float fontSize : {7.0f, 20.0f}) {
        const float widest = widestWordOf(shown, fontSize);
        for (float share = 0.15f; share < 2.5f; share += 0.11f) {
            SCOPED_TRACE(testing::Message() << fontSize << " in " << share);
            const float box = widest * share;
            const TextLayout layout(text, styleOf(fontSize, {box, 0}));
            EXPECT_EQ(expectWholeWordsThatFit(shown, layout, box) > 0, widest * 0.7f > box);
        }
    }
}

TEST_F(TextLayoutTest, LinesBelowTheBoxEndInAnEllipsis) {
    const float word = widestWordOf("three", 20);
    const TextLayout layout("one two three four five", styleOf(20, {word * 1.2f, 50}));
    const std::vector<std::string> lines = layout.lines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], "one");
    EXPECT_TRUE(lines[1].ends_with(support::ellipsis)) << lines[1];
}

// Within a limit of lines, or of height: what is shown is the text's first words, whole, as many as leave room for
// the ellipsis on the last line, which then ends after a word; only a first word that leaves none is cut itself.
TEST_F(TextLayoutTest, ATextWithMoreLinesThanShownEndsAfterTheLastWordThatLeavesRoomForTheEllipsis) {
    const std::string texts[] = {
        "Lunch and dinner for the whole team on the Donaudampfschifffahrt trip",
        "우리 팀 모두가 함께 먹을 점심과 저녁 메뉴를 고르는 아주 긴 제목의 마지막 세트",
        "Who buys coffee after lunch today",
    };
    for (const std::string& text : texts) {
        const std::vector<std::string> words = support::wordsOf(text);
        for (const int limit : {1, 2}) {
            for (float share = 0.2f; share < 0.8f; share += 0.07f) {
                SCOPED_TRACE(testing::Message() << text << " in " << limit << " lines of " << share);
                const float box = widthOf(text, 16) * share;
                TextStyle style = styleOf(16, {box, 0});
                style.lineLimit = limit;
                style.smallestFontSize = 16;
                const TextLayout layout(text, style);
                const std::vector<std::string> lines = layout.lines();
                ASSERT_LE(std::ssize(lines), limit);
                ASSERT_FALSE(lines.empty());
                std::vector<std::string> shown;
                for (const std::string& line : lines)
                    std::ranges::move(support::wordsOf(line), std::back_inserter(shown));
                if (shown == words) continue;

                // The last word shown carries the ellipsis, and is whole but where it is the first of its line.
                ASSERT_TRUE(lines.back().ends_with(support::ellipsis)) << lines.back();
                std::string& last = shown.back();
                last.erase(last.size() - support::ellipsis.size());
                const size_t whole = shown.size() - (last == words[shown.size() - 1] ? 0 : 1);
                EXPECT_TRUE(std::equal(shown.begin(), shown.begin() + whole, words.begin()));
                if (whole < shown.size()) {
                    EXPECT_THAT(support::wordsOf(lines.back()), SizeIs(1)) << "a word cut within, after others";
                    EXPECT_TRUE(words[shown.size() - 1].starts_with(last));
                }
                for (const std::string& line : lines) EXPECT_LE(widthOf(line, 16), std::ceil(box) + 1) << line;
                // The next word would not have fitted with it.
                if (whole == shown.size()) {
                    const std::string longer = lines.back().substr(0, lines.back().size() - support::ellipsis.size()) +
                                               " " + words[shown.size()] + std::string(support::ellipsis);
                    EXPECT_GT(widthOf(longer, 16), box) << longer;
                }
            }
        }
    }
    // A box of two lines' height is a limit of two lines.
    const TextLayout twoHigh(texts[0], styleOf(16, {widthOf(texts[0], 16) * 0.4f, 40}));
    ASSERT_THAT(twoHigh.lines(), SizeIs(2));
    EXPECT_EQ(twoHigh.lines()[1].find(support::ellipsis), twoHigh.lines()[1].size() - support::ellipsis.size());
}

// A text that balances its lines keeps their count, and makes them as even as it can: the widest is no wider than
// where it wraps as much as fits, and a last line that would hold a short word alone takes more.
TEST_F(TextLayoutTest, BalancedLinesAreEvenAndKeepTheirCount) {
    const std::string texts[] = {
        "커뮤니티 서버에 연결하지 못해 변경 내용이 저장되지 않았을 수 있습니다.",
        "The community server did not allow this change. Only the set's owner can change it.",
        "이 커뮤니티 서버는 새 계정을 만들지 않습니다. 관리자에게 받은 이름과 비밀번호를 입력해 주세요.",
    };
    const auto widest = [](const TextLayout& layout) {
        float width = 0;
        for (const std::string& line : layout.lines()) width = std::max(width, widthOf(line, 16));
        return width;
    };
    for (const std::string& text : texts) {
        int aloneBefore = 0;
        for (float share = 0.25f; share < 0.98f; share += 0.01f) {
            SCOPED_TRACE(testing::Message() << text << " in " << share);
            TextStyle style = styleOf(16, {widthOf(text, 16) * share, 0});
            const TextLayout greedy(text, style);
            style.balancesLines = true;
            const TextLayout balanced(text, style);
            ASSERT_GE(greedy.lines().size(), 2);
            EXPECT_EQ(balanced.lines().size(), greedy.lines().size());
            EXPECT_TRUE(support::showsWholeWords(text, balanced.lines()));
            EXPECT_LE(widest(balanced), widest(greedy) + 1);
            if (support::wordsOf(greedy.lines().back()).size() > 1) continue;
            ++aloneBefore;
            EXPECT_GE(support::wordsOf(balanced.lines().back()).size(), 2) << balanced.lines().back();
        }
        EXPECT_GT(aloneBefore, 0) << "some width leaves a word alone where the lines are not balanced";
    }
}

}  // namespace
}  // namespace engine
