#include "platform/engine/graphics/TextLayout.h"
#include "tests/platform/engine/graphics/GraphicsTest.h"
#include "tests/support/ShownWords.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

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

}  // namespace
}  // namespace engine
