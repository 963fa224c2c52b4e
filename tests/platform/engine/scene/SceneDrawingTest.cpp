/*
 * Renders small scenes frame by frame and compares single pixels with the colours expected there.
 * One test stacks layers on each other; the other takes every transition in its table from a red
 * scene to a blue one, stops it partway and then lets it end. Points count y from the bottom, so
 * 478 lies near the top of the screen and 1 near its foot.
 */
#include "platform/engine/app/Director.h"
#include "platform/engine/scene/ColorLayer.h"
#include "platform/engine/scene/FadeTransition.h"
#include "platform/engine/scene/GradientLayer.h"
#include "platform/engine/scene/SlideTransition.h"
#include "platform/engine/scene/ZoomFlipTransition.h"
#include "tests/support/EngineTest.h"

namespace engine {
namespace {

constexpr Color red{255, 0, 0};
constexpr Color blue{0, 0, 255};

// A channel may be off by up to 7, so a gradient read a pixel or two from its end still passes, as
// does 127 where 128 is expected.
MATCHER_P(IsNear, color, "") {
    return std::abs(arg.r - color.r) < 8 && std::abs(arg.g - color.g) < 8 && std::abs(arg.b - color.b) < 8;
}

Scene* sceneOf(Color color) {
    Scene* scene = Scene::create();
    scene->addChild(ColorLayer::create(color));
    return scene;
}

using SceneDrawingTest = support::EngineTest;

TEST_F(SceneDrawingTest, ColourLayersBlendAndGradientsRunDownwards) {
    show(GradientLayer::create(red, blue));
    // Were a zero size taken for the whole screen, this white would cover the gradient, and the
    // checks for red and blue below would fail.
    show(ColorLayer::create(Color::WHITE, Size::ZERO));
    show(ColorLayer::create(Color::WHITE.withAlpha(128), {20, 20}));
    runFrames();
    EXPECT_THAT(pixel({160, 478}), IsNear(red));
    EXPECT_THAT(pixel({160, 1}), IsNear(blue));
    // White at alpha 128 over blue gives 255 * 128 / 255 = 128 in red and green, while blue stays
    // 255. This point lies inside the 20 by 20 square; the one at x = 160 lies outside.
    EXPECT_THAT(pixel({10, 1}), IsNear((Color{128, 128, 255})));
}

TEST_F(SceneDrawingTest, TransitionsShowBothScenesOnTheirWay) {
    using From = SlideTransition::From;
    using Over = ZoomFlipTransition::Over;
    // `point` is where a slide's new scene comes in first, or where a flip leaves the background
    // bare. The flips stop at 0.3 and 0.7 of their second, on either side of the turn, so the
    // centre shows first the old scene and then the new one.
    const struct {
        const char* name;
        std::function<Scene*(Scene*)> wrap;
        double seconds;
        Vec2 point;
        Color there;
        Color atCenter;
    } cases[] = {
        {"right", [](Scene* to) { return SlideTransition::create(1, to, From::Right); }, 0.1, {310, 240}, blue, red},
        {"left", [](Scene* to) { return SlideTransition::create(1, to, From::Left); }, 0.1, {10, 240}, blue, red},
        {"top", [](Scene* to) { return SlideTransition::create(1, to, From::Top); }, 0.1, {160, 470}, blue, red},
        {"front",
         [](Scene* to) { return ZoomFlipTransition::create(1, to, Over::Left); },
         0.3,
         {10, 240},
         Color::BLACK,
         red},
        {"back",
         [](Scene* to) { return ZoomFlipTransition::create(1, to, Over::Right); },
         0.7,
         {10, 240},
         Color::BLACK,
         blue},
        {"fade",
         [](Scene* to) { return FadeTransition::create(1, to, Color::WHITE); },
         0.5,
         {10, 10},
         Color::WHITE,
         Color::WHITE},
    };
    for (const auto& [name, wrap, seconds, point, there, atCenter] : cases) {
        SCOPED_TRACE(name);
        Director::getInstance()->replaceScene(sceneOf(red));
        runFrames();
        // The red scene has run by now, so the transition has an outgoing scene to draw.
        Director::getInstance()->replaceScene(wrap(sceneOf(blue)));
        runFrames();
        advance(seconds);
        EXPECT_THAT(pixel(point), IsNear(there));
        EXPECT_THAT(pixel({160, 240}), IsNear(atCenter));
        // With what has passed already, this takes the one-second transition past its end, where
        // the new scene must show exactly, without the tolerance.
        advance(1);
        EXPECT_EQ(pixel(point), blue);
    }
}

}  // namespace
}  // namespace engine
