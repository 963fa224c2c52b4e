/*
 * Checks how image layers place, blank and tint their pictures, then an icon that holds such a
 * layer and a video player. Each test builds its object, usually puts it on the screen with
 * show(), and reads back either sprite geometry or pixels. Geometry is read at once, but a pixel
 * is current after a frame has run.
 */
#include "platform/engine/base/MissingName.h"
#include "platform/engine/graphics/Sprite.h"
#include "qorvex/foundation/values/QXColor.h"
#include "qorvex/ui/controls/QVButton.h"
#include "qorvex/ui/images/QVIcon.h"
#include "qorvex/ui/images/QVImageLayer.h"
#include "qorvex/ui/images/QVVideoPlayer.h"
#include "tests/qorvex/ui/TestImages.h"
#include "tests/support/EventLog.h"
#include "tests/support/FrameworkTest.h"

namespace qorvex {
namespace {

using ImageLayerTest = support::FrameworkTest;

TEST_F(ImageLayerTest, FitsThePictureAsItsModeSays) {
    using Mode = QVImageLayerRatioFixed;
    // The picture is 100 x 50 and the layer 200 x 200. Width scales by 2 to 200 x 100 and centres
    // it at y = (200 - 100) / 2 = 50; Height scales by 4 to 400 x 200, which starts at x = -100.
    // The anchor {1, 0.5} then moves the Width box by (-200, -100).
    const struct {
        Mode mode;
        Vec2 anchor;
        Rect box;
    } cases[] = {
        {Mode::None, {0, 0}, {0, 0, 200, 200}},
        {Mode::Width, {0, 0}, {0, 50, 200, 100}},
        {Mode::Height, {0, 0}, {-100, 0, 400, 200}},
        {Mode::Width, {1, 0.5f}, {-200, -50, 200, 100}},
    };
    for (const auto& [mode, anchor, box] : cases) {
        QVImageLayer* layer = QVImageLayer::Create()->init(solidImage(red, 100, 50));
        layer->setRatioFixed(mode);
        layer->setAnchorPoint(anchor);
        layer->setContentSize({200, 200});
        EXPECT_EQ(layer->getSprite()->getBoundingBox(), box);
    }
}

TEST_F(ImageLayerTest, BlanksHighlightsAndTints) {
    QVImageLayer* layer = show(QVImageLayer::Create()->init({10, 10, 40, 40}));
    const auto shown = [this] {
        runFrames();
        return pixel({30, 30});
    };
    const Color background = shown();
    const RefPtr image = solidImage(red);
    layer->setImage(image);
    // A null picture blanks the layer, yet getImage() goes on returning the last real one.
    layer->setImage(nullptr);
    EXPECT_EQ(shown(), background);
    EXPECT_EQ(layer->getImage(), image);
    layer->setImage(image);
    layer->setHighlighted(true);
    // No highlighted picture is set yet, so the normal one stays visible.
    EXPECT_EQ(shown(), red);

    layer->setHighlightedImage(solidImage(Color::WHITE));
    layer->setHighlighted(true);
    // The tint multiplies white to green, and its alpha of 0 must not make the picture
    // transparent.
    layer->setColor(QXColor::Create()->init(green.withAlpha(0)));
    EXPECT_EQ(shown(), green);
    layer->setAlpha(0.5f);
    // Alpha is kept in whole steps of 255: 0.5 * 255 = 127.5 is cut to 127.
    EXPECT_EQ(layer->getAlpha(), 127.0f / 255);
}

TEST_F(ImageLayerTest, AMissingFileShowsNothing) {
    ExpectedMisses misses;
    QVImageLayer* layer = show(QVImageLayer::Create()->init("no/such.png"));
    layer->setContentSize({40, 40});
    EXPECT_EQ(layer->getSprite()->getBoundingBox(), Rect::ZERO);
}

TEST_F(ImageLayerTest, AnIconCentresASquareAtThreeTenthsOfItsWidth) {
    QVIcon* icon = QVIcon::Create()->init(QVIconType::ImageAndText, {0, 0, 100, 40});
    icon->getImageLayer()->setImage(solidImage(red, 8, 8));
    const Sprite* sprite = show(icon)->getImageLayer()->getSprite();
    // The 8 x 8 picture grows to the icon's height, 40 x 40, around x = 0.3 * 100 = 30, so it
    // spans 10 to 50.
    EXPECT_LT(sprite->convertToWorldSpace({0, 0}).distanceTo({10, 0}), 0.01f);
    EXPECT_LT(sprite->convertToWorldSpace({8, 8}).distanceTo({50, 40}), 0.01f);
    EXPECT_NE(icon->getTextLayer(), nullptr);
}

TEST_F(ImageLayerTest, AVideoPlayerIsAnEmptyLayerThatTouchesPassThrough) {
    support::EventLog events;
    // The button fills the screen beneath the player, so it hears the tap if the player does not
    // claim it.
    events.listenTo(show(QVButton::Create()->init({0, 0, 320, 480})));
    runFrames();
    const Color background = pixel({100, 100});

    QVVideoPlayer* player = show(QVVideoPlayer::Create()->init({50, 50, 200, 120}));
    EXPECT_EQ(player->getFrame(), Rect(50, 50, 200, 120));
    EXPECT_EQ(player->getChildrenCount(), 0);
    runFrames();
    EXPECT_EQ(pixel({100, 100}), background);
    touch.tap({100, 100});
    EXPECT_THAT(events.take(), testing::Contains(QVControlEventTouchUpInside));
}

}  // namespace
}  // namespace qorvex
