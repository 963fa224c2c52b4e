/*
 * Checks how a picture is cut into nine pieces and stretched: corners keep their size, edges and
 * centre take up the rest. The tests read the box of the centre piece for exact numbers and pixels
 * for placement, after a frame has run so that changed sizes and insets are in effect. Pictures
 * are painted with y running down, while layers and pixels count y upwards.
 */
#include "qorvex/foundation/values/QXColor.h"
#include "qorvex/ui/images/QVImageStretchable.h"
#include "tests/qorvex/ui/TestImages.h"
#include "tests/support/FrameworkTest.h"

namespace qorvex {
namespace {

class ImageStretchableTest : public support::FrameworkTest {
protected:
    /// 30 x 30: red in the top left ninth, green in the bottom right one, and blue between.
    static QXImage* cornered() {
        return paintedImage(30, 30, [](int x, int y) {
            return x < 10 && y < 10 ? red : x >= 20 && y >= 20 ? green : blue;
        });
    }

    QVImageStretchable* add(QXImage* image, Size size) {
        QVImageStretchable* layer = show(QVImageStretchable::Create()->init(image));
        layer->setContentSize(size);
        runFrames();
        return layer;
    }

    // The pieces sit under the layer's first child, and the one with tag 0 is the centre.
    static Rect centerPiece(QVImageStretchable* layer) {
        return layer->getChildren().front()->getChildByTag(0)->getBoundingBox();
    }
};

TEST_F(ImageStretchableTest, KeepsItsCornersAndShowsNoSeams) {
    add(cornered(), {100, 40});
    EXPECT_EQ(pixel({8, 31}), red);
    EXPECT_EQ(pixel({91, 8}), green);
    // Rows 13 to 26 lie between the corner rows, so a gap or a blended seam would show as another
    // colour. ASSERT stops at the first bad pixel.
    for (const Color color : pixels({0, 13, 100, 14})) ASSERT_EQ(color, blue);
}

TEST_F(ImageStretchableTest, SqueezesAlongAnAxisThatIsTooShortAndRecovers) {
    QVImageStretchable* layer = add(cornered(), {15, 40});
    // The side pieces need 10 + 10 but the width is 15, so that axis shrinks by 15 / 30 and each
    // third becomes 5. The height still fits: 40 - 20 = 20.
    EXPECT_EQ(centerPiece(layer), Rect(5, 10, 5, 20));
    layer->setContentSize({100, 15});
    runFrames();
    EXPECT_EQ(centerPiece(layer), Rect(10, 5, 80, 5));
    EXPECT_EQ(pixel({8, 13}), red);
}

TEST_F(ImageStretchableTest, EdgeInsetsCutThePictureAnew) {
    QVImageStretchable* layer = add(solidImage(red, 30, 40), {48, 66});
    layer->setInsetLeft(5);
    layer->setInsetTop(6);
    layer->setInsetRight(7);
    layer->setInsetBottom(8);
    runFrames();
    // Cap insets count from the top: 30 - 5 - 7 = 18 wide and 40 - 6 - 8 = 26 high. The piece's
    // box counts from the bottom, so its y is 8, with 48 - 12 = 36 by 66 - 14 = 52.
    EXPECT_EQ(layer->getCapInsets(), Rect(5, 6, 18, 26));
    EXPECT_EQ(centerPiece(layer), Rect(5, 8, 36, 52));

    layer->setInsetRight(25);
    runFrames();
    // 5 + 25 uses up the picture's whole width of 30, which leaves the centre nothing to stretch.
    EXPECT_EQ(centerPiece(layer), Rect(5, 8, 0, 52));
}

TEST_F(ImageStretchableTest, ASecondImageIsCutWholeAndKeepsTheTint) {
    QVImageStretchable* layer = QVImageStretchable::Create()->init(solidImage(red));
    layer->setColor(QXColor::Create()->init(green));
    layer->setImage(solidImage(Color::WHITE, 30, 12));
    // Null leaves the second picture in place, as its size shows.
    layer->setImage(nullptr);
    EXPECT_EQ(layer->getOriginalSize(), Size(30, 12));
    show(layer)->setPreferredSize({50, 50});
    runFrames();
    EXPECT_EQ(pixel({25, 25}), green);
}

TEST_F(ImageStretchableTest, ARotatedPictureComesOutUpright) {
    // Turned clockwise, the top left corner lies at the top right.
    const RefPtr turned = paintedImage(30, 30, [](int x, int y) { return x >= 20 && y < 10 ? red : blue; });
    add(nullptr, {100, 40})->updateWithBatchNode(turned, Rect::ZERO, true, Rect::ZERO);
    runFrames();
    EXPECT_EQ(pixel({5, 35}), red);
    EXPECT_EQ(pixel({95, 35}), blue);
}

}  // namespace
}  // namespace qorvex
