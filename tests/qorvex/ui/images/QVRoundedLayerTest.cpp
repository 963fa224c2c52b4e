/*
 * Checks when a rounded rectangle is redrawn and how its curves are sampled. Setters leave what is
 * already drawn alone until updateRound() is called.
 */
#include "qorvex/ui/images/QVRoundedLayer.h"
#include "tests/qorvex/ui/TestImages.h"
#include "tests/support/FrameworkTest.h"

namespace qorvex {
namespace {

using RoundedLayerTest = support::FrameworkTest;

TEST_F(RoundedLayerTest, DrawsAtItsFirstEntryAndThenOnlyWhenAsked) {
    QVRoundedLayer* layer = QVRoundedLayer::Create()->init({100, 100, 100, 40});
    layer->setFillColor(red);
    layer->setRadius(16);
    show(layer);
    // A layer without a frame or settings must survive being drawn as well.
    show(QVRoundedLayer::Create());
    layer->setRadius(2);
    runFrames();
    EXPECT_EQ(pixel({150, 120}), red);
    EXPECT_EQ(pixel({150, 100}), blue);
    // With radius 16 this point is cut off and shows the background; the new radius of 2 would
    // already cover it.
    EXPECT_EQ(pixel({101, 101}), pixel({50, 50}));

    layer->setBorderWidth(0);
    layer->updateRound();
    runFrames();
    EXPECT_EQ(pixel({101, 101}), red);
}

TEST_F(RoundedLayerTest, ACurveIsSampledUpToButNotAtItsDestination) {
    std::vector<Vec2> points(4, Vec2(-1, -1));
    appendCubicBezier(1, points, {0, 10}, {0, 4.4777f}, {4.4777f, 0}, {10, 0}, 2);
    EXPECT_EQ(points[0], Vec2(-1, -1));
    EXPECT_EQ(points[1], Vec2(0, 10));
    // Two steps give t = 0 and t = 0.5, and the latter is (3 * 4.4777 + 10) / 8 = 2.93 on both
    // axes. Slots 0 and 3 keep their marker.
    EXPECT_LT(points[2].distanceTo({2.93f, 2.93f}), 0.01f);
    EXPECT_EQ(points[3], Vec2(-1, -1));
}

}  // namespace
}  // namespace qorvex
