/*
 * Checks the renderer directly, and then the sprites and shapes drawn through it. The direct tests
 * begin a frame themselves, draw, and read the result back or count batches; the node tests show
 * nodes and let the fixture run the frame. Expected colours are those after blending over the
 * black screen, with 128 as about half.
 */
#include <cfloat>

#include "platform/engine/graphics/DrawNode.h"
#include "platform/engine/graphics/Image.h"
#include "platform/engine/graphics/Renderer.h"
#include "platform/engine/graphics/Sprite.h"
#include "platform/engine/graphics/SpriteBatchNode.h"
#include "tests/platform/engine/graphics/GraphicsTest.h"

namespace engine {
namespace {

using testing::Each;
using RendererTest = GraphicsTest;
using SpriteTest = GraphicsTest;
using DrawNodeTest = GraphicsTest;

TEST_F(RendererTest, BlendsAndClipsInTheOrderOfDrawing) {
    renderer.beginFrame(screen.size);
    renderer.fillRect({}, screen, red);
    // The command takes its turn between the two fills, so the clipping applies to the blue one
    // only.
    renderer.addCommand([&] {
        renderer.setScissorEnabled(true);
        renderer.setScissorRect({10, 20, 30, 40});
    });
    renderer.fillRect({}, screen, blue.withAlpha(128));
    renderer.setScissorEnabled(false);
    renderer.drawLine({}, {0, 100}, {50, 100}, 1, green);

    const auto image = renderer.readPixels();
    // The clipped area covers columns 10 to 39 and rows 20 to 59, so the cases stand on both sides
    // of its edges. The line must fill row 100 alone and not be spread over two rows. Rows count
    // from the bottom, hence 479 - y for the image.
    const struct {
        int x, y;
        Color color;
    } cases[] = {{10, 20, {127, 0, 128}}, {39, 59, {127, 0, 128}}, {9, 20, red}, {10, 19, red}, {40, 59, red},
                 {39, 60, red},           {5, 100, green},         {5, 99, red}, {5, 101, red}};
    for (const auto& [x, y, color] : cases) EXPECT_THAT(image->getPixel(x, 479 - y), IsNear(color)) << x << ", " << y;
}

TEST_F(RendererTest, ScalesAScreenOfAnotherShapeBetweenBlackBars) {
    ASSERT_TRUE(renderer.readPixels());
    // The window is 320 by 480, so the scale is the smaller of 2 and 3. The view takes 320 by 320,
    // which leaves bars of (480 - 320) / 2 = 80. A window height of 120 is thus (120 - 80) / 2 =
    // 20 in the view. The fill is larger than the view and must not reach the bars.
    renderer.beginFrame({160, 160});
    renderer.fillRect({}, {-50, -50, 400, 400}, red);

    const auto image = renderer.readPixels();
    EXPECT_EQ(renderer.pixelsPerPoint(), 2);
    EXPECT_EQ(image->getPixel(0, 79), Color::BLACK);
    EXPECT_EQ(image->getPixel(0, 80), red);
    EXPECT_EQ(image->getPixel(319, 399), red);
    EXPECT_EQ(image->getPixel(319, 400), Color::BLACK);
    EXPECT_EQ(renderer.windowToView({20, 120}), Vec2(10, 20));
    EXPECT_EQ(renderer.viewToWindow({10, 20}), Vec2(20, 120));
}

TEST_F(RendererTest, BatchesByTextureAndLeavesOutWhatCannotBeSeen) {
    const auto first = makeTexture(red);
    const auto second = makeTexture(blue);
    const Rect whole{0, 0, 4, 4};
    renderer.beginFrame(screen.size);
    // Positions far outside, infinite scales and NaN. If any of these drawings were kept, the
    // second texture would break the batch of the first in each round.
    for (const Transform& unseen : {Transform::translation({2147483648.0f, 0}), Transform::translation({0, FLT_MAX}),
                                    Transform::scaling(INFINITY, INFINITY), Transform::scaling(NAN, 1)}) {
        renderer.drawTexture({}, whole, *first, whole);
        renderer.drawTexture(unseen, whole, *second, whole);
        renderer.drawLine(unseen, {0, 0}, {3, 4}, 1, red);
    }
    EXPECT_EQ(renderer.batchCount(), 1u);
    renderer.drawTexture({}, whole, *second, whole);
    EXPECT_EQ(renderer.batchCount(), 2u);
}

TEST_F(RendererTest, PresentsOnlyFramesThatDiffer) {
    const auto presents = [&](const Texture& texture, float x) {
        renderer.beginFrame(screen.size);
        renderer.drawTexture({}, {x, 0, 4, 4}, texture, {0, 0, 4, 4});
        return renderer.present();
    };
    const auto texture = makeTexture(red);
    EXPECT_TRUE(presents(*texture, 0));
    EXPECT_FALSE(presents(*texture, 0));
    EXPECT_TRUE(presents(*texture, 1));
    // After this even an unchanged frame is presented.
    renderer.invalidate();
    EXPECT_TRUE(presents(*texture, 1));
    // Each texture is a temporary, so the second may get the memory of the first. The frames must
    // still count as different.
    EXPECT_TRUE(presents(*makeTexture(green), 1));
    EXPECT_TRUE(presents(*makeTexture(blue), 1));
}

TEST_F(SpriteTest, ShowsItsTextureRectangleUprightAndTinted) {
    // Seen upright, the top left is red, the top right white and the lower half blue.
    const auto texture = makeTexture(20, 20, [](int x, int y) { return y >= 10 ? blue : x < 10 ? red : Color::WHITE; });
    showAt(Sprite::createWithTexture(texture), {0, 0});
    // The flag turns the rectangle a quarter counterclockwise: red moves to the bottom left, and
    // blue takes the right half.
    showAt(Sprite::createWithTexture(texture, {0, 0, 20, 20}, true), {40, 0});
    Sprite* piece = showAt(Sprite::createWithTexture(texture, {10, 0, 10, 10}), {80, 0});
    piece->setColor(green);
    piece->setOpacity(128);
    // Has no texture and must paint nothing, even at an infinite scale; otherwise the area below
    // would be larger.
    showAt(Sprite::create(), {0, 0})->setScale(INFINITY);

    EXPECT_EQ(paintedArea(), Rect(0, 0, 90, 20));
    EXPECT_EQ(pixel({5, 15}), red);
    EXPECT_EQ(pixel({5, 5}), blue);
    EXPECT_EQ(pixel({45, 5}), red);
    EXPECT_EQ(pixel({55, 15}), blue);
    EXPECT_THAT(pixel({85, 5}), IsNear(Color{0, 128, 0}));
}

TEST_F(SpriteTest, AveragesFineDetailWhenDrawnSmall) {
    const auto stripes = makeTexture(333, 333, [](int x, int y) { return (x + y) % 2 ? Color::WHITE : Color::BLACK; });
    // Each screen pixel covers 3 by 3 texels, of which 4 or 5 are white. Averaging just those
    // would give 113 or 142, both outside the tolerance, so the filter has to reach wider.
    showAt(Sprite::createWithTexture(stripes), {0, 0})->setScale(1.0f / 3);
    runFrames();
    EXPECT_THAT(pixels({0, 0, 111, 111}), Each(IsNear(Color{128, 128, 128})));
}

TEST_F(SpriteTest, StretchedPiecesShowNeitherSeamsNorTheirNeighbours) {
    // Half transparent red shows both faults: pieces that overlap come out brighter than 128, and
    // gaps darker. The blue columns begin right after the piece, so any sampling beyond its edge
    // would add blue.
    const auto texture = makeTexture(30, 10, [](int x, int) { return x < 20 ? red.withAlpha(128) : blue; });
    auto* batch = show(SpriteBatchNode::createWithTexture(texture));
    float x = 0;
    // The widths 33.5, 77.7, 15 and 91 put the seams between whole pixels. They add up to 217.2,
    // so 217 columns are fully covered.
    for (float scale : {3.35f, 7.77f, 1.5f, 9.1f}) {
        Sprite* piece = Sprite::createWithTexture(texture, {10, 0, 10, 10});
        piece->setAnchorPoint(Vec2::ZERO);
        piece->setPosition(x, 0);
        piece->setScaleX(scale);
        batch->addChild(piece);
        x += 10 * scale;
    }
    runFrames();
    EXPECT_EQ(renderer.batchCount(), 1u);
    EXPECT_THAT(pixels({0, 0, 217, 10}), Each(IsNear(Color{128, 0, 0})));
}

TEST_F(DrawNodeTest, FillsOutlinesAndFades) {
    // The repeated point makes an edge without length or direction, which must not disturb the
    // shape.
    const Vec2 clockwise[] = {{10, 10}, {10, 50}, {10, 50}, {50, 50}, {50, 10}};
    auto* node = show(DrawNode::create());
    node->drawPolygon(clockwise, red, 0, blue);
    EXPECT_EQ(paintedArea(), Rect(10, 10, 40, 40));
    EXPECT_EQ(pixel({10, 30}), red);

    node->clear();
    node->drawPolygon(clockwise, red, 4, blue);
    node->setOpacity(128);
    // The outline is centred on the edge, so a width of 4 adds 2 on each side: 10 - 2 = 8, and 40
    // + 4 = 44.
    EXPECT_EQ(paintedArea(), Rect(8, 8, 44, 44));
    EXPECT_THAT(pixel({8, 30}), IsNear(Color{0, 0, 128}));
    EXPECT_THAT(pixel({30, 30}), IsNear(Color{128, 0, 0}));
}

TEST_F(DrawNodeTest, EdgesAreSmoothOverOnePixelAtAnyScale) {
    auto* node = showAt(DrawNode::create(), {50, 50});
    node->drawDot(Vec2::ZERO, 4, Color::WHITE);
    node->setScale(10);
    runFrames();
    const auto soft = std::ranges::count_if(pixels({0, 0, 100, 100}), [](Color c) { return c.r > 0 && c.r < 255; });
    // A radius of 4 at scale 10 is 40 pixels, with a rim of about 251. One soft pixel along it
    // gives about that many; an edge scaled with the node would give several times more.
    EXPECT_NEAR(soft, 2 * 3.14 * 40, 40);
}

}  // namespace
}  // namespace engine
