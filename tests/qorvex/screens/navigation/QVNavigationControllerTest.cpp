/*
 * Runs a navigation stack of three screens through pushes, pops, replaced lists and presentations,
 * and checks the bar that goes with it. The fixture is also the stack's delegate where a test sets
 * it, and writes into the same log as the screens, so a test sees the order of calls across both.
 * Most checks follow one path: change the stack, compare the log, let time advance, then use
 * expectShown() to confirm the final state. Calls must be taken from the log before the next step
 * whose calls are to be compared.
 */
#include "platform/engine/scene/ColorLayer.h"
#include "qorvex/foundation/collections/QXArray.h"
#include "qorvex/foundation/values/QXContext.h"
#include "qorvex/runtime/QVApplication.h"
#include "qorvex/runtime/QXDebug.h"
#include "qorvex/screens/navigation/QVNavigationBar.h"
#include "qorvex/screens/navigation/QVNavigationController.h"
#include "qorvex/ui/text/QVText.h"
#include "tests/qorvex/screens/ScreenTest.h"

namespace qorvex {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Below the bar, which starts at 436, so a tap here reaches the screen.
constexpr Vec2 middle{160, 200};

class QVNavigationControllerTest : public ScreenTest, public QVNavigationControllerDelegate {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        a = makeScreen("A");
        b = makeScreen("B");
        c = makeScreen("C");
        stack = QVNavigationController::Create()->init(a);
        show(stack->getLayer());
        // Drops the calls made while the first screen came up, so that a test's log starts with
        // its own.
        takeCalls();
    }

    void navigationControllerWillShowLayerController(QVNavigationController*, QVLayerController*,
                                                     QXAnimated animated) override {
        calls.emplace_back(animated ? "will slide" : "will show");
    }
    void navigationControllerDidShowLayerController(QVNavigationController*, QVLayerController*,
                                                    QXAnimated animated) override {
        calls.emplace_back(animated ? "did slide" : "did show");
    }
    void navigationControllerAnimationController(QVNavigationController*, QVNavigationControllerOperation operation,
                                                 QVLayerController* newTop, QVLayerController* oldTop) override {
        calls.push_back(std::to_string(static_cast<int>(operation)) + " " + nameOf(newTop) + " " + nameOf(oldTop));
    }

    std::string nameOf(QVLayerController* screen) {
        // Any screen other than a and b reads as "C". Both are compared as they are now, so a test
        // that replaces b changes what "B" stands for.
        return !screen ? "-" : screen == a ? "A" : screen == b ? "B" : "C";
    }
    QVNavigationBar& bar() { return *stack->getNavigationBar(); }

    /// Lets the slides end, and expects nothing but the bar and this screen, in its place and taking taps.
    void expectShown(Screen* screen) {
        // Longer than a slide, which the push test sees finished after 0.27 seconds.
        advance(0.6);
        EXPECT_EQ(screen->getLayer()->getPosition(), Vec2::ZERO);
        EXPECT_EQ(screen->getNavigationController(), stack.get());
        // One child is the bar and the other the screen; a third would be a screen left behind by
        // a slide.
        EXPECT_EQ(stack->getLayer()->getChildrenCount(), 2u);
        EXPECT_THAT(tapAt(middle), ElementsAre(nameOf(screen) + " Tap"));
    }

    RefPtr<Screen> a, b, c;
    RefPtr<QVNavigationController> stack;
};

TEST_F(QVNavigationControllerTest, PushSlidesAndTheBackButtonPops) {
    stack->setDelegate(this);
    b->setContext(QXContext::Create());
    stack->pushLayerController(b, true);
    // The "will" calls and the loading of B come at once, before any frame; the "did" calls wait
    // for the end of the slide.
    EXPECT_THAT(takeCalls(), ElementsAre("1 B A", "A WillDisappear*", "B WillAppear", "will slide", "B DidLoad"));
    advance(0.12);
    EXPECT_NEAR(b->getLayer()->getPositionX(), 240, 25);
    // The two screens move as one strip: B comes in from 320, and A stays a full width to its
    // left.
    EXPECT_NEAR(b->getLayer()->getPositionX() - a->getLayer()->getPositionX(), 320, 0.01);
    EXPECT_FALSE(shows("Back"));
    advance(0.15);
    EXPECT_THAT(takeCalls(), ElementsAre("B DidAppear", "A DidDisappear*", "did slide"));
    EXPECT_EQ(bar().getBackButton()->getFrame(), Rect(0, 0, 52.8f, 44));

    tapText("Back");
    EXPECT_THAT(takeCalls(), ElementsAre("1 B B", "B WillDisappear", "A WillAppear*", "will slide"));
    EXPECT_EQ(b->getNavigationController(), nullptr);
    // The fixture gives up its own reference here, so during the slide B lives only as long as the
    // stack needs it, and it must be gone when the slide is over.
    const WeakRef popped(std::exchange(b, nullptr));
    expectShown(a);
    EXPECT_TRUE(popped.expired());
    EXPECT_FALSE(shows("Back"));
    EXPECT_EQ(stack->popLayerController(true), nullptr);
}

TEST_F(QVNavigationControllerTest, ChangeWithoutAnimationMakesAllCallsAtOnce) {
    stack->setDelegate(this);
    stack->pushLayerController(b, false);
    // The same calls as for a slide, but the "did" calls follow without any time passing.
    EXPECT_THAT(takeCalls(), ElementsAre("1 B A", "A WillDisappear", "B WillAppear", "will show", "B DidLoad",
                                         "A DidDisappear", "B DidAppear", "did show"));
    EXPECT_FALSE(stack->dispatchKeyEvent(nullptr));
    EXPECT_TRUE(QVNavigationController::Create()->dispatchKeyEvent(nullptr));
}

TEST_F(QVNavigationControllerTest, PopBringsTheScreenBackWheneverAndHoweverItComes) {
    // The pop comes right after the push, in the middle of its slide, and after its end.
    for (const double seconds : {0.0, 0.1, 0.5}) {
        for (const bool animated : {false, true}) {
            SCOPED_TRACE(testing::Message() << seconds << " " << animated);
            b->onCall = [&](const std::string& event) {
                if (event == "DidAppear") {
                    EXPECT_EQ(b->getNavigationController(), stack.get());
                }
            };
            stack->pushLayerController(b, true);
            advance(seconds);
            EXPECT_EQ(stack->popLayerController(animated), b.get());
            // A pop first completes a push still under way, so B has appeared exactly once when
            // the call returns, and while it still belonged to the stack.
            EXPECT_EQ(std::ranges::count(calls, "B DidAppear"), 1);
            expectShown(a);
        }
    }
}

TEST_F(QVNavigationControllerTest, PoppingSeveralLevelsOverlapsTheSlides) {
    stack->setLayerControllers(QXArray::create(a, b, c), false);
    // A screen that isn't in the stack pops nothing and gives an empty array, not null.
    EXPECT_EQ(stack->popToLayerController(makeScreen("Stranger"), true)->count(), 0);
    takeCalls();

    const QXArray* popped = stack->popToRootLayerController(true);
    EXPECT_THAT(std::vector(popped->begin(), popped->end()), ElementsAre(c.get(), b.get()));
    // Each level gets a slide of its own and both start together, so B is told that it will appear
    // and at once that it will disappear, although it is only passed through.
    EXPECT_THAT(takeCalls(), ElementsAre("C WillDisappear", "B WillAppear", "B WillDisappear", "A WillAppear"));
    advance(0.3);
    EXPECT_THAT(takeCalls(), ElementsAre("B DidAppear", "C DidDisappear", "A DidAppear", "B DidDisappear"));
    EXPECT_EQ(b->getParentLayerController(), nullptr);
    expectShown(a);
}

TEST_F(QVNavigationControllerTest, NewListReplacesTheStackUnlessItIsAPrefix) {
    stack->pushLayerController(b, false);
    stack->setDelegate(this);
    takeCalls();
    // The stack holds A and B, so a list of A alone is a prefix of it and changes nothing; neither
    // does an empty list.
    stack->setLayerControllers(a, false);
    stack->setLayerControllers(QXArray::Create());
    EXPECT_THAT(calls, IsEmpty());

    for (const bool animated : {false, true}) {
        stack->setLayerControllers(QXArray::create(c, b), animated);
        expectShown(b);
        stack->setLayerControllers(b, animated);
        // B is on top before and after, so nothing slides even when animation is asked for, and B
        // gets no calls about appearing or disappearing.
        EXPECT_THAT(takeCalls(), ElementsAre("0 B B", "1 B -", "will show", "did show"));
        expectShown(b);
    }
    EXPECT_EQ(a->getParentLayerController(), nullptr);
}

TEST_F(QVNavigationControllerTest, ScreenMayChangeTheStackFromAnyCall) {
    for (const std::string trigger : {"WillAppear", "DidLoad", "DidAppear"}) {
        for (const bool animated : {false, true}) {
            SCOPED_TRACE(trigger + (animated ? " animated" : ""));
            // A new B for each pass has not loaded its layer yet, so DidLoad can trigger again.
            b = makeScreen("B");
            b->onCall = [&](const std::string& event) {
                if (event == trigger) stack->pushLayerController(c, animated);
            };
            stack->pushLayerController(b, animated);
            expectShown(c);
            // Popping C would make B appear again, and the hook would push C once more. It also
            // refers to variables of this loop and must not outlive them.
            b->onCall = nullptr;
            stack->popToRootLayerController(false);
        }
    }
}

TEST_F(QVNavigationControllerTest, SlideEndsEvenIfTheStackWasTakenOffSceneMeanwhile) {
    stack->pushLayerController(b, true);
    advance(0.1);
    // Leaves the scene in the middle of the slide; coming back must still bring B to its place and
    // finish the push.
    stack->getLayer()->removeFromParent();
    show(stack->getLayer());
    expectShown(b);
}

TEST_F(QVNavigationControllerTest, StackThatDiesLetsGoOfItsScreensAndItsBar) {
    stack->pushLayerController(b, true);
    // Keeps the bar alive past the stack, to check that its pointer back to the stack's controller
    // is cleared and doesn't dangle.
    const RefPtr orphanedBar = &bar();
    advance(0.1);
    stack.reset();
    // Lets the time of the interrupted slide pass, so that anything still scheduled for it would
    // run against the dead stack.
    advance(0.3);
    for (Screen* screen : {a.get(), b.get()}) {
        EXPECT_EQ(screen->getParentLayerController(), nullptr);
        EXPECT_FALSE(screen->isLayerLoaded());
    }
    EXPECT_EQ(orphanedBar->_getNavigationController(), nullptr);
}

TEST_F(QVNavigationControllerTest, PresentationCoversTheWholeStack) {
    a->presentLayerController(b, true);
    advance(0.3);
    // A is one screen inside the stack, but presenting from it hides the stack's whole layer, bar
    // included.
    EXPECT_TRUE(stack->getLayer()->isHidden());

    b->presentLayerController(c, false);
    EXPECT_THAT(tapAt(middle), ElementsAre("C Tap"));
    c->dismissLayerControllerAnimated(false);
    EXPECT_THAT(tapAt(middle), ElementsAre("B Tap"));
    b->dismissLayerController();
    expectShown(a);
}

TEST_F(QVNavigationControllerTest, TwoScreensMayPresentAtOnceAndDismissInEitherOrder) {
    stack->pushLayerController(b, false);
    // When the front goes first, the one behind must show; when the one behind goes first, the
    // front must stay. The stack comes back only after both have gone.
    for (const bool frontFirst : {true, false}) {
        const auto behind = makeScreen("Behind");
        const auto front = makeScreen("Front");
        a->presentLayerController(behind, true);
        b->presentLayerController(front, true);
        advance(0.3);
        EXPECT_THAT(tapAt(middle), ElementsAre("Front Tap"));

        (frontFirst ? front : behind)->dismissLayerController();
        advance(0.3);
        EXPECT_THAT(tapAt(middle), ElementsAre(frontFirst ? "Behind Tap" : "Front Tap"));
        (frontFirst ? behind : front)->dismissLayerController();
        expectShown(b);
    }
}

TEST_F(QVNavigationControllerTest, ScreenInAPresentedStackDismissesAllOfIt) {
    auto* presented = QVNavigationController::Create()->init(b);
    a->presentLayerController(presented, true);
    presented->pushLayerController(c, true);
    // Asked of C, which was pushed and not presented itself, while the presentation and the push
    // are both still under way. The whole presented stack must go, and the window must end up
    // empty.
    c->dismissLayerController();
    expectShown(a);
    EXPECT_EQ(QVApplication::Instance()->keyWindow()->getChildrenCount(), 0u);
}

TEST_F(QVNavigationControllerTest, PresenterThatWasPoppedStillUncoversTheStack) {
    stack->pushLayerController(b, false);
    b->presentLayerController(c, false);
    // B leaves the stack while its presentation is still up, so uncovering the stack can't rely on
    // finding the presenter in it.
    stack->popLayerController(false);
    c->dismissLayerController();
    expectShown(a);
}

using QVNavigationBarTest = QVNavigationControllerTest;

TEST_F(QVNavigationBarTest, TitleStaysCentredBetweenTheItems) {
    EXPECT_EQ(bar().getFrame(), Rect(0, 436, 320, 44));
    EXPECT_EQ(a->navigationBarHeight(), 44);
    // B isn't in a stack yet, so it has no bar to leave room for.
    EXPECT_EQ(b->navigationBarHeight(), 0);
    a->setTitle("Not written");
    EXPECT_FALSE(shows("Not written"));
    a->setNavigationBarTitle("Ladder");
    EXPECT_TRUE(shows("Ladder"));
    EXPECT_EQ(bar().getTitleLabel()->getFrame(), Rect(0, 0, 320, 44));

    const RefPtr right = QVLayer::Create()->init({0, 0, 70, 44});
    bar().setLeftLayer(QVLayer::Create()->init({0, 0, 40, 44}));
    bar().setRightLayer(right);
    bar().setBackgroundLayer(ColorLayer::create(Color::WHITE));
    EXPECT_EQ(right->getPosition(), Vec2(250, 0));
    // The wider item, 70, is kept free on both sides so that the title stays centred: 320 - 2 * 70
    // = 180. Without the right item the left one decides, and 320 - 2 * 40 = 240.
    EXPECT_EQ(bar().getTitleLabel()->getFrame(), Rect(70, 0, 180, 44));
    EXPECT_EQ(bar().getBackgroundLayer()->getContentSize(), Size(320, 44));

    bar().setRightLayer(nullptr);
    EXPECT_EQ(right->getParent(), nullptr);
    EXPECT_EQ(bar().getTitleLabel()->getFrame(), Rect(40, 0, 240, 44));
}

TEST_F(QVNavigationBarTest, ANarrowBarGivesTheTitleTheRoomBesideItsItemsOrShowsNone) {
    a->setNavigationBarTitle("Ladder");
    bar().setContentSize({120, 44});
    bar().setLeftLayer(QVLayer::Create()->init({0, 0, 44, 44}));
    // Centring would leave only 120 - 2 * 44 = 32 points, so the title takes all 76 beside the
    // item instead. Once a right item fills those 76 as well, no width is left and the title is
    // hidden.
    EXPECT_EQ(bar().getTitleLabel()->getFrame(), Rect(44, 0, 76, 44));
    EXPECT_TRUE(bar().getTitleLabel()->isVisible());

    bar().setRightLayer(QVLayer::Create()->init({0, 0, 76, 44}));
    EXPECT_FALSE(bar().getTitleLabel()->isVisible());

    bar().setRightLayer(nullptr);
    EXPECT_TRUE(bar().getTitleLabel()->isVisible());
}

TEST_F(QVNavigationBarTest, BackButtonAndLeftItemShareTheLeftEnd) {
    bar().setLeftLayer(QVLayer::Create()->init({0, 0, 40, 44}));
    stack->pushLayerController(b, false);
    // With a second screen on the stack the back button takes the left end, and the left item is
    // hidden but kept.
    EXPECT_FALSE(bar().getLeftLayer()->isVisible());

    const RefPtr old = bar().getBackButton();
    bar().setBackButton(QVButton::Create()->init(Rect(9, 9, 40, 40)));
    EXPECT_EQ(old->getParent(), nullptr);
    // The button keeps its size, while its position of 9, 9 gives way to the bar's corner.
    EXPECT_EQ(bar().getBackButton()->getFrame(), Rect(0, 0, 40, 40));

    bar().setHidesBackButton(true);
    bar().setNeedsLayout();
    EXPECT_TRUE(bar().getLeftLayer()->isVisible());
    EXPECT_THAT(tapAt({20, 456}), IsEmpty());

    bar().setHidesBackButton(false);
    // Without animation the whole pop happens inside the tap, so A's calls are already in the log
    // when tapAt() returns.
    bar().setBackAnimated(false);
    bar().setNeedsLayout();
    // Takes the bar away while the tap on its own back button is still being handled.
    a->onCall = [&](const std::string&) { stack->setNavigationBar(nullptr); };
    EXPECT_EQ(tapAt({20, 456}).back(), "A DidAppear");
}

TEST_F(QVNavigationBarTest, LastRequestToHideOrShowWins) {
    for (const bool animated : {false, true}) {
        bar().setHidden(true, true);
        // The hiding is still under way when the bar is shown again, so its remaining movement
        // must not win over the later request.
        advance(0.05);
        bar().setHidden(false, animated);
        advance(0.2);
        EXPECT_EQ(bar().getContentLayer()->getPosition(), Vec2::ZERO);
    }

    stack->setNavigationBarHidden(true, true);
    // The content is already in its hidden place without any time passing, although animation was
    // asked for. It sits 45 points up, one more than the bar's height, while the bar itself stays
    // visible.
    EXPECT_EQ(bar().getContentLayer()->getPosition(), Vec2(0, 45));
    EXPECT_TRUE(bar().isHidden() && bar().isVisible());
    // With the bar hidden, setTitle() reaches the label, which it doesn't in the shown bar of the
    // title test.
    a->setTitle("Written");
    EXPECT_EQ(bar().getTitleLabel()->getText(), "Written");
}

TEST_F(QVNavigationBarTest, NamesTheTopScreenWhileDebugging) {
    QXDebug::Instance()->prepareDebugState(QXDebugState::On);
    // The bar is created after debugging is switched on. A has been given no title, so the name
    // that shows comes from the debug state.
    stack->setNavigationBar(QVNavigationBar::Create()->init({0, 436, 320, 44}));
    EXPECT_TRUE(shows("QVLayerController"));
}

}  // namespace
}  // namespace qorvex
