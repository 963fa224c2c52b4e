/*
 * Checks page dots and progress bars by the pixels they draw and the children they keep. The dots
 * are shown over a white strip where gaps matter, since a gap can only be told from a dot by what
 * shines through.
 */
#include <algorithm>

#include "platform/engine/scene/ColorLayer.h"
#include "qorvex/foundation/values/QXColor.h"
#include "qorvex/ui/controls/QVPageControl.h"
#include "qorvex/ui/controls/QVProgressBar.h"
#include "tests/support/FrameworkTest.h"

namespace qorvex {
namespace {

constexpr Color red{255, 0, 0};
constexpr Color blue{0, 0, 255};

class PageControlTest : public support::FrameworkTest {
protected:
    static QVPageControl* makeDots(int pages) {
        auto* dots = QVPageControl::Create()->init({0, 0, 320, 20});
        dots->setNormalColor(QXColor::Create()->init(blue));
        dots->setSelectedColor(QXColor::Create()->init(red));
        dots->setNumberOfPages(pages);
        return dots;
    }
};

TEST_F(PageControlTest, CentresTheDotsAndMarksTheCurrentOne) {
    show(ColorLayer::create(Color::WHITE, {320, 20}));
    QVPageControl* dots = show(makeDots(5));
    EXPECT_EQ(pixel({126, 8}), red);
    dots->setCurrentPage(2);
    // Pages count from 0, so this is the third dot. Dots are 16 apart: 126 is the first, 126 + 2 *
    // 16 = 158 the current and 126 + 4 * 16 = 190 the last. A sixth would be at 110 or 206, and
    // 134 is a gap.
    const struct {
        float x;
        Color color;
    } cases[] = {{110, Color::WHITE}, {126, blue}, {134, Color::WHITE}, {158, red}, {190, blue}, {206, Color::WHITE}};
    for (const auto& [x, color] : cases) EXPECT_EQ(pixel({x, 8}), color) << x;

    dots->setNumberOfPages(0);
    EXPECT_EQ(dots->getChildrenCount(), 0);
    dots->setSelectedColor(nullptr);
    dots->setNumberOfPages(3);
    EXPECT_EQ(dots->getChildrenCount(), 5);
}

TEST_F(PageControlTest, ACrowdedRowShrinksAndGivesUpWhenNothingFits) {
    show(ColorLayer::create(Color::WHITE, {320, 20}));
    // At 16 apart, 30 dots would need about 480 units, so they must shrink to fit into 320.
    show(makeDots(30));
    EXPECT_EQ(pixel({80, 9}), Color::WHITE);
    EXPECT_EQ(pixel({83, 9}), red);

    QVPageControl* odd = makeDots(200);
    odd->setDiameter(17);
    EXPECT_EQ(show(odd)->getChildrenCount(), 200);
}

TEST_F(PageControlTest, MayHideForASinglePage) {
    QVPageControl* dots = makeDots(1);
    dots->setHidesForSinglePage(true);
    show(dots)->setNumberOfPages(2);
    EXPECT_EQ(dots->getChildrenCount(), 0);
}

using ProgressBarTest = support::FrameworkTest;

TEST_F(ProgressBarTest, TheFillFollowsTheValueBetweenTheLimits) {
    // A border of 2 leaves 196 by 16 for the fill: 25 of 100 gives 49, and 0 between -10 and 10
    // gives 98. A value outside the limits, or limits that are equal, gives an empty fill, not a
    // full one.
    const struct {
        float min, max, value, width;
    } cases[] = {{0, 100, 25, 49}, {0, 100, 100, 196}, {0, 100, 150, 0},
                 {-10, 10, 0, 98}, {5, 5, 5, 0},       {10, 20, 0, 0}};
    for (const auto& [min, max, value, width] : cases) {
        auto* bar = QVProgressBar::Create()->init({0, 0, 200, 20});
        bar->setMinValue(min);
        bar->setMaxValue(max);
        show(bar)->setValue(value);
        EXPECT_EQ(kindCast<QVLayer>(bar->getChildren().back().get())->getFrame(), Rect(2, 2, width, 16)) << value;
    }
}

TEST_F(ProgressBarTest, DrawsAValueThatWasSetBeforeItEntered) {
    auto* bar = QVProgressBar::Create()->init({0, 0, 200, 20});
    bar->setValue(25);
    show(bar);
    const auto isFill = [](Color color) { return color.r > 2 * color.g; };
    // The row counts the fill's width and the column at x = 25, inside the 49, its height.
    EXPECT_EQ(std::ranges::count_if(pixels({0, 10, 200, 1}), isFill), 49);
    EXPECT_EQ(std::ranges::count_if(pixels({25, 0, 1, 20}), isFill), 16);
}

}  // namespace
}  // namespace qorvex
