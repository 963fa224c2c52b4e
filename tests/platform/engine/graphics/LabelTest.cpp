/*
 * Checks how labels measure, wrap, align and paint text, including text and fonts that are missing
 * or malformed. Sizes are compared with those of other labels rather than with fixed numbers,
 * since they depend on the fonts of the machine. Where layout alone tells too little, the tests
 * read the painted pixels, and the last one asks which texts a viewer could see.
 */
#include "platform/engine/graphics/Label.h"
#include "platform/engine/scene/ColorLayer.h"
#include "tests/platform/engine/graphics/GraphicsTest.h"

namespace engine {
namespace {

using testing::Contains;
using testing::ElementsAre;

class LabelTest : public GraphicsTest {
protected:
    static Label* makeLabel(const std::string& text, const std::string& font = "") {
        return Label::createWithSystemFont(text, font, 20);
    }
};

TEST_F(LabelTest, ContentSizeIsCurrentWhenRead) {
    Label* label = makeLabel("one two");
    const Size line = label->getContentSize();
    label->setString("one two\n사다리 😀");
    EXPECT_EQ(label->getContentSize().height, 2 * line.height);
    // Characters are counted, not bytes: eight up to and including the line break, three Korean
    // ones, a space, and the emoji as one.
    EXPECT_EQ(label->getStringLength(), 13);

    label->setString("one two one two one two");
    // A height of 0 lets the label grow to fit. The width has room for one "one two" and a little
    // more, so the six words take three lines.
    label->setDimensions({line.width + 10, 0});
    EXPECT_EQ(label->getContentSize(), Size(line.width + 10, 3 * line.height));
    label->setDimensions({200, 10});
    // The dimensions win over a content size set by hand.
    label->setContentSize({1, 1});
    EXPECT_EQ(label->getContentSize(), Size(200, 10));
}

TEST_F(LabelTest, WrapsKoreanOnlyAtSpaces) {
    const Size word = makeLabel("가나다")->getContentSize();
    Label* label = makeLabel("가나다 가나다 가나다 가나다");
    // Most of a second word would fit in 1.9 widths, so breaking inside words would take fewer
    // than four lines.
    label->setDimensions({word.width * 1.9f, 0});
    EXPECT_EQ(label->getContentSize().height, 4 * word.height);
    // One word, too long for its box even when smaller, and so cut short on one line.
    label->setString("가나다가나다가나다");
    EXPECT_LT(label->getContentSize().height, word.height);
}

TEST_F(LabelTest, AlignsInsideItsBoxAndDropsLinesThatDoNotFit) {
    using H = HorizontalAlignment;
    using V = VerticalAlignment;
    Label* label = showAt(makeLabel("H"), {100, 100});
    label->setDimensions({100, 100});
    const struct {
        H horizontal;
        V vertical;
        // The box spans 100 to 200 both ways, and these are the expected centres of the ink, not
        // of the line, which is why top and bottom are not mirror images.
        Vec2 center;
    } cases[] = {{H::Left, V::Top, {107, 187}}, {H::Center, V::Center, {150, 150}}, {H::Right, V::Bottom, {193, 112}}};
    for (const auto& [horizontal, vertical, center] : cases) {
        label->setAlignment(horizontal, vertical);
        EXPECT_LT(paintedArea().center().distanceTo(center), 2) << center;
    }

    const float oneLine = paintedArea().size.height;
    label->setString("H\nH\nH");
    // The box is lower than a single line, yet one line is still painted whole and only the others
    // are dropped.
    label->setDimensions({100, 10});
    EXPECT_EQ(paintedArea().size.height, oneLine);
}

TEST_F(LabelTest, SpacesSmallLettersEvenly) {
    // The bars are about three and a half pixels apart: on whole pixels the gaps would be 3 and 4 by turns.
    showAt(Label::createWithSystemFont("||||||||", "", 13), {10, 10});
    const Rect area = paintedArea();
    // One column more than the painted area, so that the last bar is also followed by a black
    // column and gets counted.
    const std::vector<Color> row = pixels({area.minX(), area.midY(), area.size.width + 1, 1});

    std::vector<float> centers;
    float ink = 0;
    float moment = 0;
    // Finds the centre of each bar as the mean column weighted by brightness, which is finer than
    // a pixel: columns 4 and 5 with 50 and 150 give (200 + 750) / 200 = 4.75. A black column
    // closes the bar and resets both sums.
    for (size_t x = 0; x < row.size(); ++x) {
        ink += row[x].r;
        moment += static_cast<float>(row[x].r * x);
        if (row[x].r == 0 && ink > 0) centers.push_back(std::exchange(moment, 0) / std::exchange(ink, 0));
    }
    ASSERT_EQ(centers.size(), 8);
    for (size_t i = 1; i < centers.size(); ++i) {
        // Eight bars have seven gaps, and each must be close to their average.
        EXPECT_NEAR(centers[i] - centers[i - 1], (centers.back() - centers.front()) / 7, 0.3f) << i;
    }
}

TEST_F(LabelTest, TakesAnyTextAndFontAsPlain) {
    const auto width = [](Label* label) { return label->getContentSize().width; };
    // Markup is shown as it stands, so eight characters are measured here and not one.
    EXPECT_GT(width(makeLabel("<b>a</b>")), 3 * width(makeLabel("a")));
    EXPECT_EQ(width(makeLabel("ladder", "No Such Face")), width(makeLabel("ladder")));
    EXPECT_EQ(width(Label::createWithFontFile("ladder", "missing.ttf", 20)), width(makeLabel("ladder")));
    // The face falls back to the default one, but the "Bold" in its name still counts.
    EXPECT_GT(width(makeLabel("ladder", "No Such Face Bold")), width(makeLabel("ladder")));

    // Nothing is asserted for these sizes; the labels only have to survive being measured and
    // drawn in the frame below.
    for (float size : {0.0f, -1.0f, NAN, 1e30f}) show(Label::createWithSystemFont("a", "", size));
    // The length is given so that the zero byte stays in the text. The two bytes before it are not
    // valid UTF-8, and the letters around them must still be painted.
    showAt(makeLabel(std::string("a\xff\xc3\0z", 5)), {10, 10});
    EXPECT_GT(paintedArea().size.width, 20);
}

TEST_F(LabelTest, TintColoursLettersButNotEmojiOrEffects) {
    Label* label = showAt(makeLabel("■"), {20, 20});
    label->setColor(blue);
    const Rect plain = paintedArea();
    EXPECT_EQ(pixel(plain.center()), blue);

    label->enableOutline(green, 3);
    EXPECT_THAT(pixels(paintedArea()), Contains(green));
    label->disableEffect();
    // The label stands at a height of 20, so a shadow 30 lower runs off the bottom of the screen
    // and the painted area is cut at 0.
    label->enableShadow(red, {5, -30}, 0);
    EXPECT_EQ(paintedArea().minY(), 0);
    label->disableEffect();
    label->enableGlow(red);
    EXPECT_GT(paintedArea().size.width, plain.size.width + 4);
    label->disableEffect();
    EXPECT_EQ(paintedArea(), plain);

    label->setString("😀");
    // The label is still tinted blue, which would take the red out of the emoji if it applied.
    EXPECT_TRUE(std::ranges::any_of(pixels(paintedArea()), [](Color color) { return color.r > 200; }));
}

TEST_F(LabelTest, OnlyTextsThatCanBeSeenAreListed) {
    showAt(makeLabel("covered"), {10, 10});
    show(ColorLayer::create(red, {200, 50}));
    showAt(makeLabel("dimmed"), {10, 100});
    // A layer that lets light through dims the text below it but does not hide it, unlike the
    // opaque one above, which covers the first label.
    show(ColorLayer::create(red.withAlpha(100)));
    showAt(makeLabel("off screen"), {400, 100});
    showAt(makeLabel("faded"), {10, 200})->setOpacity(0);
    Label* top = showAt(makeLabel("top"), {10, 300});
    runFrames();
    ASSERT_THAT(texts(), ElementsAre("dimmed", "top"));
    EXPECT_LT(visibleTexts().back().center.distanceTo(top->getBoundingBox().center()), 1);
}

}  // namespace
}  // namespace engine
