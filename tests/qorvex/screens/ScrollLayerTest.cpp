/*
 * Drags, throws and zooms a scroll layer with simulated touches and checks where its content comes
 * to rest. The fixture is the layer's delegate and lists the start of a drag, its release and the
 * final rest in order. Offsets turn negative as the content scrolls away from its start. The last
 * test covers the plain rectangle arithmetic on its own.
 */
#include <gmock/gmock.h>

#include "qorvex/screens/scrolling/QVScrollKnob.h"
#include "qorvex/screens/scrolling/QVScrollLayer.h"
#include "qorvex/screens/scrolling/RectFitting.h"
#include "tests/support/FrameworkTest.h"

namespace qorvex {
namespace {

using testing::ElementsAre;

class ScrollLayerTest : public support::FrameworkTest, public QVScrollLayerDelegate {
protected:
    // The visible part is 320 by 400, so content scrolls only along a side that is longer than
    // that.
    QVScrollLayer* addScroller(Size content) {
        auto* scroller = QVScrollLayer::Create()->init({0, 0, 320, 400});
        scroller->setContainerSize(content);
        scroller->delegate = this;
        return show(scroller);
    }

    void scrollLayerWillBeginDragging(QVScrollLayer*) override { events.emplace_back("begin"); }
    void scrollLayerDidEndDraggingWillDecelerate(QVScrollLayer*, bool throws) override {
        // "throw" means that the content moves on after the release, "drop" that it stays.
        events.emplace_back(throws ? "throw" : "drop");
    }
    void scrollLayerDidEndDecelerating(QVScrollLayer*) override { events.emplace_back("rest"); }

    std::vector<std::string> events;
};

TEST_F(ScrollLayerTest, AThrowCoastsAndEndsOnce) {
    auto* scroller = addScroller({320, 5000});
    touch.down({100, 100});
    // A single move of about 16.7 points sets the speed of the throw.
    touch.move({100, 100 + 1000 / 60.0f});
    const float released = scroller->getContainerOffset().y;
    touch.up();

    runFrames(54);
    EXPECT_THAT(events, ElementsAre("begin", "throw"));
    advance(2);
    EXPECT_THAT(events, ElementsAre("begin", "throw", "rest"));
    // The content coasts about 139 further in the direction of the drag, counted from the offset
    // at release.
    EXPECT_NEAR(scroller->getContainerOffset().y - released, -139, 1);
}

TEST_F(ScrollLayerTest, AnAnimatedScrollThatLeftTheSceneComesBackAtItsDestination) {
    // Held by a counted reference, so that leaving the scene does not free it.
    const RefPtr scroller = addScroller({960, 400});
    scroller->setContainerOffset({-320, 0}, true);
    runFrames(3);
    scroller->removeFromParent();
    show(scroller.get());
    // Three frames in, the scroll was still under way; coming back must show its destination, not
    // the point where it was interrupted.
    EXPECT_EQ(scroller->getContainer()->getPosition(), Vec2(-320, 0));
}

TEST_F(ScrollLayerTest, APullPastTheEdgeResistsAndSpringsBack) {
    auto* scroller = addScroller({320, 1000});
    touch.down({100, 350});
    for (int y = 345; y >= 150; y -= 5) touch.move(Vec2(100, y));
    // The finger travels 200 points past the edge, but the content follows by only about 82.
    EXPECT_NEAR(scroller->getContainerOffset().y, 82, 2);
    touch.up();
    advance(3);
    EXPECT_EQ(scroller->getContainer()->getPosition(), Vec2::ZERO);
    EXPECT_THAT(events, ElementsAre("begin", "throw", "rest"));
}

TEST_F(ScrollLayerTest, PagesSnapToTheNearestUnlessFlicked) {
    auto* scroller = addScroller({960, 400});
    scroller->setPagingEnabled(true);
    // Pages are 320 wide. From -320, a slow drag of -80 ends at -400, nearest to -320; one of -200
    // ends at -520, nearest to -640. The same -80 within 0.05 seconds is a flick and turns the
    // page. The last case pulls past the first page and returns to 0.
    const struct {
        float from, fingerTravel, seconds, rest;
    } cases[] = {{-320, -80, 1, -320}, {-320, -200, 1, -640}, {-320, -80, 0.05f, -640}, {0, 90, 1, 0}};
    for (const auto& [from, fingerTravel, seconds, rest] : cases) {
        scroller->setContainerOffset({from, 0});
        touch.drag({210, 200}, {210 + fingerTravel, 200}, seconds);
        advance(3);
        EXPECT_EQ(scroller->getContainerOffset(), Vec2(rest, 0)) << fingerTravel << " in " << seconds;
    }
}

TEST_F(ScrollLayerTest, WithoutBouncingAnOvershootIsForgottenAtTheRelease) {
    auto* scroller = addScroller({320, 1000});
    scroller->setBounces(false);
    // Pulls 300 points past the edge, where the content stays put. If that distance were
    // remembered, the 40 points of the next drag would only work it off and the offset would stay
    // 0.
    touch.drag({100, 350}, {100, 50});
    touch.drag({100, 100}, {100, 140});
    EXPECT_EQ(scroller->getContainerOffset().y, -40);
}

TEST_F(ScrollLayerTest, ZoomKeepsTheMiddleInPlaceWithinItsLimits) {
    for (const bool uiSpace : {true, false}) {
        auto* scroller = addScroller({1000, 1000});
        scroller->setMaxZoomScale(2);
        if (!uiSpace) scroller->setUISpace(false);
        scroller->setContainerOffset({-200, -200});
        // The content point under the middle of the 320 by 400 view, which must still be there
        // after zooming, in either coordinate mode.
        const Vec2 focus = scroller->getContainer()->convertToNodeSpace({160, 200});
        scroller->setZoomScale(5, true);
        advance(1);
        EXPECT_EQ(scroller->getZoomScale(), 2);
        EXPECT_LT(scroller->getContainer()->convertToNodeSpace({160, 200}).distanceTo(focus), 2) << uiSpace;
    }
}

TEST_F(ScrollLayerTest, KnobsShowOnlyWhereThereIsSomethingToScroll) {
    auto* scroller = addScroller({320, 401});
    // One point of excess height is enough to reserve 7 at the right for the vertical knob. The
    // width fits exactly, so nothing is reserved at the bottom.
    EXPECT_EQ(scroller->getScrollIndicatorInsets(), (QVEdgeInsets{.right = 7}));

    scroller->setVerticalScrollIndicatorVisibility(QVScrollLayerIndicatorVisibility::WhileAnimating);
    scroller->setContainerSize({320, 2000});
    scroller->scrollToTop(true);
    runFrames(2);
    EXPECT_TRUE(scroller->getVerticalScrollIndicatorShowing());
    advance(3);
    EXPECT_FALSE(scroller->getVerticalScrollIndicatorShowing());

    // Dividing by one of these zero sizes would give a NaN offset, which the comparison below
    // would catch. The gesture is also ended without an event and without having begun.
    scroller->setContainerSize(Size::ZERO);
    scroller->setPagingEnabled(true);
    scroller->setContentSize(Size::ZERO);
    scroller->endGestureWithEvent(nullptr);
    advance(1);
    EXPECT_EQ(scroller->getContainerOffset(), Vec2::ZERO);
}

TEST(RectFittingTest, ScalesAboutTheCentre) {
    // Filling scales 2 by 1 up to 20 by 10, which overhangs by 5 on each side; fitting gives 10 by
    // 5, with 2.5 free above and below. The integral version rounds its origin of 2.5 up to 3.
    EXPECT_EQ(QVScaleToFill({2, 1}, {10, 10, 10, 10}), Rect(5, 10, 20, 10));
    EXPECT_EQ(QVScaleToFit({2, 1}, {10, 10, 10, 10}), Rect(10, 12.5, 10, 5));
    EXPECT_EQ(QVIntegralRectWithSizeCenteredInRect({5, 5}, {0, 0, 10, 10}), Rect(3, 3, 5, 5));
}

}  // namespace
}  // namespace qorvex
