/*
 * Checks a text control through the label inside it: where its text lands, which size and colour
 * it takes and whether it glows. Launching is put off so that a test can change the options first,
 * and each test calls launch() before it creates a control.
 */
#include <gmock/gmock.h>

#include "platform/engine/graphics/Label.h"
#include "qorvex/foundation/values/QXColor.h"
#include "qorvex/foundation/values/QXFont.h"
#include "qorvex/ui/text/QVText.h"
#include "tests/support/FrameworkTest.h"

namespace qorvex {
namespace {

class TextTest : public support::FrameworkTest {
protected:
    TextTest() { launchesInSetUp = false; }
};

TEST_F(TextTest, AlignsInsideTheFrameLessTheInsets) {
    launch();
    QVText* text = QVText::Create()->init({50, 100, 200, 100});
    text->setText("x");
    text->setTextEdgeInsets({0, 10, 20, 30});
    show(text);
    // The insets run top, left, bottom, right: 10 + 30 off the width of 200 leaves 160, and 20 off
    // the height of 100 leaves 80.
    EXPECT_EQ(text->getLabel()->getBoundingBox(), Rect(10, 20, 160, 80));

    const struct {
        QXAlign align;
        Vec2 center;
    } cases[] = {
        {QXAlign::TopLeft, {63, 192}},
        {QXAlign::Center, {140, 160}},
        {QXAlign::BottomRight, {217, 128}},
        {static_cast<QXAlign>(0x44), {217, 128}},
    };
    for (const auto& [align, center] : cases) {
        text->setTextAlign(align);
        runFrames();
        EXPECT_LT(visibleTexts().front().center.distanceTo(center), 3) << center;
    }
}

TEST_F(TextTest, ScalesItsFontAndKeepsItsLookWhenGivenNull) {
    options.size = {640, 960};
    launch();
    QVText* text = QVText::Create();
    EXPECT_EQ(text->getLabel()->getFontSize(), 24);
    text->setFont(QXFont::Create()->init(10));
    text->setTextColor(QXColor::Create()->init(255, 0, 0, 10));
    text->setFont(nullptr);
    text->setTextColor(nullptr);
    // On null the control forgets its colour object while the label keeps the red, and the font
    // size stays at 10 doubled for this screen.
    EXPECT_EQ(text->getTextColor(), nullptr);
    EXPECT_EQ(text->getLabel()->getFontSize(), 20);
    EXPECT_EQ(text->getLabel()->getTextColor(), (Color{255, 0, 0}));
}

TEST_F(TextTest, ATrueTypeLabelWithoutAFontFileStillShowsButNeverGlows) {
    launch();
    QVText* text = show(QVText::Create()->init({50, 100, 200, 30}, QVTextType::TrueType));
    text->setFont(QXFont::Create()->init(20));
    text->setText("사다리");
    text->enableGlow(QXColor::Create()->init(Color::WHITE));
    runFrames();
    EXPECT_THAT(texts(), testing::ElementsAre("사다리"));
    // The length counts characters, three here, not the nine bytes of their UTF-8 form.
    EXPECT_EQ(text->length(), 3);
    EXPECT_EQ(text->getChildrenCount(), 1u);
    EXPECT_FALSE(text->getLabel()->getStyle().glow);
}

}  // namespace
}  // namespace qorvex
