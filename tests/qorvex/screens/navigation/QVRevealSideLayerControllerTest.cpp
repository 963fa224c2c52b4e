/*
 * Drives a drawer, with a centre screen and up to four side screens, through opening, closing and
 * replacing, and checks positions, taps and the order of callbacks. The fixture shows the drawer
 * on a 320 by 480 stage. Screens, completions and delegate callbacks write to one list, so their
 * relative order can be compared. A test acts, advances the clock and then takes the list, which
 * empties it for the next comparison.
 */
#include "qorvex/screens/navigation/QVRevealSideLayerController.h"
#include "tests/qorvex/screens/ScreenTest.h"

namespace qorvex {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr auto none = QVRevealSideDirectionNone;
constexpr auto left = QVRevealSideDirectionLeft;
constexpr auto right = QVRevealSideDirectionRight;
constexpr auto top = QVRevealSideDirectionTop;
constexpr auto bottom = QVRevealSideDirectionBottom;

// The fixture is itself the delegate, but its callbacks reach the list only in a test that calls
// setDelegate(this).
class DrawerTest : public ScreenTest, public QVRevealSideLayerControllerDelegate {
protected:
    using Drawer = QVRevealSideLayerController;

    void SetUp() override {
        ScreenTest::SetUp();
        center = makeScreen("C");
        menu = makeScreen("M");
        other = makeScreen("O");
        drawer = Drawer::Create()->init(center);
        show(drawer->getLayer());
        takeCalls();
    }

    void TearDown() override {
        drawer->setRootViewController(nullptr);
        for (const auto side : {left, right, top, bottom}) drawer->unloadLayerControllerForSide(side);
    }

    void revealSideLayerControllerWillPushController(Drawer*, QVLayerController*) override { note("will open")(); }
    void revealSideLayerControllerDidPushController(Drawer*, QVLayerController*) override { note("did open")(); }
    void revealSideLayerControllerWillPopToController(Drawer*, QVLayerController*) override { note("will close")(); }
    void revealSideLayerControllerDidPopToController(Drawer*, QVLayerController*) override { note("did close")(); }

    // Returns a closure instead of writing at once: the delegate methods call it on the spot,
    // while a test passes it as a completion and so learns when, or whether, the drawer runs it.
    Drawer::Completion note(const char* text) {
        return [this, text] { calls.emplace_back(text); };
    }
    float centerX() { return drawer->getCenterController()->getLayer()->getPositionX(); }

    RefPtr<Screen> center, menu, other;
    RefPtr<Drawer> drawer;
};

TEST_F(DrawerTest, OpensWithABounceAndClosesAtATapOnTheCentre) {
    drawer->setDelegate(this);
    drawer->pushLayerControllerWithOffset(menu, left, 121.6f, true, note("completion"));
    // The drawer is still opening, so this close is ignored and its completion does not run. The
    // centre swings out to 320 - 121.6 = 198.4 and then settles 5 lower, at 193.4.
    drawer->popLayerController(true, note("dropped"));
    EXPECT_THAT(takeCalls(), ElementsAre("will open", "M WillDisappear", "M DidDisappear", "M DidLoad"));
    advance(0.12);
    EXPECT_NEAR(centerX(), 198.4, 0.2);
    advance(0.1);
    EXPECT_FLOAT_EQ(centerX(), 193.4f);
    EXPECT_THAT(takeCalls(), ElementsAre("completion", "did open"));
    EXPECT_EQ(drawer->getSideDirectionOpened(), left);

    EXPECT_THAT(tapAt({100, 200}), ElementsAre("M Tap"));
    // The centre now starts at x = 193.4, so 250 lies on it and 100 on the menu. A drag that
    // begins on the centre but ends off it closes nothing.
    touch.drag({250, 200}, {100, 200});
    EXPECT_THAT(calls, IsEmpty());
    EXPECT_THAT(tapAt({250, 200}), ElementsAre("C WillAppear", "will close"));
    advance(0.33);
    EXPECT_THAT(takeCalls(), ElementsAre("did close", "M WillDisappear", "M DidDisappear"));
    EXPECT_EQ(centerX(), 0);
    EXPECT_EQ(menu->getLayer()->getParent(), nullptr);
    EXPECT_THAT(tapAt({250, 200}), ElementsAre("C Tap"));

    drawer->pushOldLayerController(left, true);
    EXPECT_EQ(centerX(), 250);
    EXPECT_THAT(tapAt({100, 200}), ElementsAre("M Tap"));
}

TEST_F(DrawerTest, EachSideCanBeSizedToItsStrip) {
    // With 70 left covered, the centre moves by 320 - 70 = 250 sideways or 480 - 70 = 410 up or
    // down, and the strip is what it uncovers.
    const struct {
        QVRevealSideDirection side;
        Vec2 center;
        Rect strip;
        QVEdgeInsets covered;
    } cases[] = {{left, {250, 0}, {0, 0, 250, 480}, {.right = 70}},
                 {right, {-250, 0}, {70, 0, 250, 480}, {.left = 70}},
                 {top, {0, 410}, {0, 0, 320, 410}, {.bottom = 70}},
                 {bottom, {0, -410}, {0, 70, 320, 410}, {.top = 70}}};
    for (const auto& [side, centerPosition, strip, covered] : cases) {
        drawer->setOption(QVRevealSideOptionResizeSideLayer);
        drawer->pushLayerController(menu, side, true);
        advance(0.6);
        EXPECT_EQ(drawer->getSideDirectionOpened(), side);
        EXPECT_EQ(center->getLayer()->getPosition(), centerPosition);
        EXPECT_EQ(menu->getLayer()->getFrame(), strip);
        EXPECT_TRUE(menu->getLayer()->isOnScreen());

        drawer->resetOption(QVRevealSideOptionResizeSideLayer);
        EXPECT_EQ(drawer->getEdgetInset(side), covered);
    }
}

TEST_F(DrawerTest, OpeningTheOpenSideOnlyClosesUnlessForced) {
    drawer->pushLayerController(menu, left, false);
    // Without force, a push to the side that is already open just closes it: the new screen is not
    // stored and the completion must not run.
    drawer->pushLayerController(other, left, false, [] { FAIL(); });
    EXPECT_EQ(drawer->getSideDirectionOpened(), none);
    EXPECT_EQ(drawer->controllerForSide(left), menu.get());

    drawer->pushLayerController(menu, left, false);
    // The fixture gives up its own reference, so expired() can show that the forced push made the
    // drawer let go of the old screen.
    const WeakRef replaced(std::exchange(menu, nullptr));
    drawer->pushLayerController(std::exchange(other, nullptr), left, true, true, note("completion"));
    advance(0.6);
    EXPECT_EQ(calls.back(), "completion");
    EXPECT_THAT(tapAt({100, 200}), ElementsAre("O Tap"));
    EXPECT_TRUE(replaced.expired());
}

TEST_F(DrawerTest, ClosingDetachesEverySideThatWasUncovered) {
    // With this option off, the left side stays attached while the right one opens over it.
    // Closing must then remove both, leaving the centre as the only child.
    drawer->resetOption(QVRevealSideOptionCloseBeforeOpening);
    drawer->pushLayerController(menu, left, false);
    drawer->pushLayerController(other, right, false);
    drawer->popLayerController(false);
    EXPECT_EQ(drawer->getLayer()->getChildrenCount(), 1u);
}

TEST_F(DrawerTest, NewCentreSlidesInAfterTheOldOneHasLeft) {
    drawer->pushLayerController(menu, left, false);
    takeCalls();
    const WeakRef old(std::exchange(center, nullptr));
    // The new centre is told at once that it will appear, but it loads only when the old one has
    // gone, near x = 320, and slides in from there.
    drawer->popLayerControllerWithNewCenterController(std::exchange(other, nullptr), true);
    EXPECT_THAT(takeCalls(), ElementsAre("O WillAppear"));
    advance(0.12);
    EXPECT_THAT(takeCalls(), ElementsAre("C WillDisappear", "C DidDisappear", "O DidLoad"));
    EXPECT_GT(centerX(), 310);
    advance(0.35);
    EXPECT_TRUE(old.expired());
    EXPECT_THAT(tapAt({100, 200}), ElementsAre("O Tap"));
}

TEST_F(DrawerTest, CentreUnderAPresentedScreenIsNotTakenForAnOpenSide) {
    center->presentLayerController(other, false);
    EXPECT_EQ(drawer->getSideDirectionOpened(), none);

    drawer->pushLayerController(menu, left, true);
    advance(0.3);
    EXPECT_EQ(drawer->getSideDirectionOpened(), left);
    other->dismissLayerControllerAnimated(false);
    EXPECT_EQ(centerX(), 245);
}

TEST_F(DrawerTest, WithoutACentreNothingIsOpenOrClaimed) {
    EXPECT_FALSE(drawer->dispatchKeyEvent(nullptr));
    drawer->pushLayerController(menu, left, true);
    // The centre goes before a frame of the opening has run. The drawer must drop that animation,
    // and the menu is then touchable even at x = 300, which an open drawer's centre would cover.
    drawer->setRootViewController(nullptr);
    advance(0.1);
    drawer->popLayerController(true);
    EXPECT_FALSE(drawer->isAnimationInProgress());
    EXPECT_EQ(drawer->getSideDirectionOpened(), none);
    EXPECT_TRUE(drawer->dispatchKeyEvent(nullptr));
    EXPECT_THAT(tapAt({300, 200}), ElementsAre("M Tap"));
}

TEST_F(DrawerTest, CentreThatLostItsParentIsAddedAgainAtTheFirstEntry) {
    const RefPtr second = Drawer::Create()->init(other);
    other->getLayer()->removeFromParent();
    show(second->getLayer());
    EXPECT_THAT(takeCalls(), ElementsAre("O WillDisappear", "O DidDisappear", "O DidLoad"));
    // TearDown empties only the fixture's drawer, so this one is emptied by hand.
    second->setRootViewController(nullptr);
}

TEST_F(DrawerTest, EmptySideGivesANudgeOnlyWhenAskedTo) {
    // Nothing is stored for this side and no bounce is asked for, so the call does nothing, not
    // even run its completion.
    drawer->pushOldLayerController(left, true, note("dropped"));
    drawer->setDirectionsToShowBounce(left | top);
    drawer->pushOldLayerController(left, true, note("nudged"));
    advance(0.04);
    EXPECT_NEAR(centerX(), 13, 1);
    advance(0.1);
    EXPECT_EQ(centerX(), 0);
    EXPECT_THAT(calls, ElementsAre("nudged"));
}

TEST_F(DrawerTest, PreloadingStoresAHiddenSideAndLeavesTheOpenOneAlone) {
    drawer->preloadLayerControllerForSideWithOffset(menu, left, 100);
    EXPECT_THAT(takeCalls(), ElementsAre("M DidLoad"));
    EXPECT_THAT(tapAt({100, 200}), ElementsAre("C Tap"));
    EXPECT_EQ(drawer->getOffset(left), 100);
    // The uncovered width is the same in both orientations: 320 - 100 = 220 and 480 - 260 = 220.
    EXPECT_EQ(drawer->getOffset(left, QVOrientation::LandscapeLeft), 260);

    drawer->pushOldLayerController(left, false);
    drawer->preloadLayerControllerForSide(other, left);
    EXPECT_EQ(drawer->controllerForSide(left), menu.get());

    drawer->setOffset(640, left);
    // An offset of 640 is wider than the stage. While offsets are kept, the centre stands at 320 -
    // 70 = 250; without that option it goes to 0, not to 320 - 640 = -320.
    drawer->resizeCurrentView();
    EXPECT_EQ(centerX(), 250);
    drawer->resetOption(QVRevealSideOptionKeepOffsets);
    drawer->resizeCurrentView();
    EXPECT_EQ(centerX(), 0);
}

}  // namespace
}  // namespace qorvex
