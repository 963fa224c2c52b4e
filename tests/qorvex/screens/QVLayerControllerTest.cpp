/*
 * Checks how one screen presents another: the order of the appear and disappear calls, the slide,
 * the completion and who keeps whom alive. Each screen notes its calls in a shared list as "Name
 * Event", with a star when a context comes along. Tests empty that list between steps, so each
 * expectation covers just the calls since the last one. Time moves only as a test advances it,
 * which lets them stop in the middle of a slide.
 */
#include "platform/engine/input/Acceleration.h"
#include "qorvex/foundation/values/QXContext.h"
#include "qorvex/runtime/QVApplication.h"
#include "qorvex/screens/QVLayerController.h"
#include "qorvex/ui/QVLayer.h"
#include "tests/qorvex/screens/ScreenTest.h"

namespace qorvex {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class QVLayerControllerTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        presenter = makeScreen("P");
        modal = makeScreen("M");
        show(presenter->getLayer());
        // Drops the calls made by showing the presenter, so each test starts from an empty list.
        takeCalls();
    }

    RefPtr<Screen> presenter;
    RefPtr<Screen> modal;
};

TEST_F(QVLayerControllerTest, LayerIsMadeOnFirstUseAndLoadedAtFirstEntry) {
    QVApplication::Instance()->setWinPadding({.top = 1, .left = 2, .bottom = 3, .right = 4});
    QVLayer* layer = modal->getLayer();
    // The padding is taken off the 320 by 480 screen: 320 - 2 - 4 = 314 wide and 480 - 1 - 3 = 476
    // high, with its origin at left 2 and bottom 3.
    EXPECT_EQ(layer->getFrame(), Rect(2, 3, 314, 476));
    EXPECT_FALSE(modal->isLayerLoaded());
    EXPECT_THAT(calls, IsEmpty());

    show(layer)->removeFromParent();
    show(layer);
    EXPECT_TRUE(modal->isLayerLoaded());
    EXPECT_THAT(calls, ElementsAre("M DidLoad"));
}

TEST_F(QVLayerControllerTest, LayerThatOutlivesItsControllerDoesNotCallIt) {
    const RefPtr<QVLayer> replaced = modal->getLayer();
    // Makes a second layer while the first is still held, so two layers outlive the controller,
    // and both must have let go of it.
    modal->loadLayer();
    const RefPtr<QVLayer> orphaned = modal->getLayer();
    modal.reset();
    for (QVLayer* layer : {replaced.get(), orphaned.get()}) EXPECT_EQ(show(layer)->getLayerController(), nullptr);
    EXPECT_THAT(calls, IsEmpty());
}

TEST_F(QVLayerControllerTest, AnimatedPresentationAndDismissal) {
    presenter->setContext(QXContext::Create());
    presenter->presentLayerController(modal, true, [&] { calls.emplace_back("completion"); });
    // The slide starts one screen height below and takes between 0.2 and 0.3 seconds. The
    // presenter stays visible until it ends.
    EXPECT_EQ(modal->getLayer()->getPosition(), Vec2(0, -480));
    advance(0.2);
    EXPECT_FALSE(presenter->getLayer()->isHidden());
    EXPECT_THAT(takeCalls(), ElementsAre("M DidLoad", "M WillAppear*", "P WillDisappear*"));
    advance(0.1);
    EXPECT_TRUE(presenter->getLayer()->isHidden());
    EXPECT_EQ(modal->getLayer()->getPosition(), Vec2::ZERO);
    EXPECT_THAT(takeCalls(), ElementsAre("P DidDisappear*", "M DidAppear*"));

    modal->setContext(QXContext::Create());
    modal->dismissLayerController();
    // The repeated call must add no further calls to the list.
    modal->dismissLayerController();
    // Gives up the test's own reference. The sliding screen must stay alive until its DidDisappear
    // and be freed after it.
    const WeakRef dismissed(std::exchange(modal, nullptr));
    EXPECT_EQ(presenter->getLayer()->getPosition(), Vec2::ZERO);
    // The completion belongs to the dismissal, not to the end of the presentation. It runs as soon
    // as the presenter is back, before the modal has slid out.
    EXPECT_THAT(takeCalls(), ElementsAre("P WillAppear*", "M WillDisappear", "P DidAppear*", "completion"));
    advance(0.3);
    EXPECT_THAT(takeCalls(), ElementsAre("M DidDisappear"));
    EXPECT_TRUE(dismissed.expired());
}

TEST_F(QVLayerControllerTest, NestedPresentationsCloseFromTheInside) {
    presenter->presentLayerController(modal, false);
    EXPECT_THAT(takeCalls(),
                ElementsAre("M DidLoad", "M WillAppear", "P WillDisappear", "P DidDisappear", "M DidAppear"));
    modal->presentLayerController(makeScreen("N"), false);
    takeCalls();

    // Dismissing from the outermost screen closes N first, so M briefly appears again before it
    // goes itself.
    presenter->dismissLayerControllerAnimated(false);
    EXPECT_THAT(takeCalls(), ElementsAre("M WillAppear", "N WillDisappear", "N DidDisappear", "M DidAppear",
                                         "P WillAppear", "M WillDisappear", "M DidDisappear", "P DidAppear"));
    EXPECT_EQ(QVApplication::Instance()->keyWindow()->getChildrenCount(), 0u);
    EXPECT_EQ(modal->getParentLayerController(), nullptr);
}

TEST_F(QVLayerControllerTest, PresenterComesBackWheneverAndHoweverItDismisses) {
    for (const int style : {0, 1, 2}) {
        // Dismisses before the slide has moved, in the middle of it and after its end.
        for (const double shownSeconds : {0.0, 0.1, 0.5}) {
            for (const bool animated : {false, true}) {
                SCOPED_TRACE(testing::Message() << style << " " << shownSeconds << " " << animated);
                // The style is read from the presenter, not from the screen that it presents.
                presenter->setModalTransitionStyle(QVModalTransitionStyle{style});
                presenter->presentLayerController(modal, true);
                EXPECT_EQ(modal->getLayer()->getPosition(), style == 1 ? Vec2(320, 0) : Vec2(0, -480));
                advance(shownSeconds);
                // Style 2 also shrinks the presenter, so the scale checked further down must
                // return from 0.9 to 1.
                if (style == 2 && shownSeconds > 0.25) {
                    EXPECT_FLOAT_EQ(presenter->getLayer()->getScale(), 0.9f);
                }

                presenter->dismissLayerControllerAnimated(animated);
                advance(0.5);
                EXPECT_FALSE(presenter->getLayer()->isHidden());
                EXPECT_EQ(presenter->getLayer()->getPosition(), Vec2::ZERO);
                EXPECT_EQ(presenter->getLayer()->getScale(), 1);
                EXPECT_FALSE(modal->isBeingPresented());
                // DidAppear must come exactly once even if the dismissal cuts the slide short.
                EXPECT_EQ(std::ranges::count(takeCalls(), "M DidAppear"), 1);
            }
        }
    }
}

TEST_F(QVLayerControllerTest, ScreenThatPresentsAsItLoadsStillArrivesInItsPlace) {
    modal->onCall = [&](const std::string& event) {
        if (event == "DidLoad") modal->presentLayerController(makeScreen("N"), false);
    };
    presenter->presentLayerController(modal, true);
    advance(0.3);
    modal->dismissLayerControllerAnimated(false);
    // The point lies inside M's 320 by 400 button only if M finished its slide; left at its start
    // below the screen, it would miss the tap.
    EXPECT_THAT(tapAt({160, 200}), ElementsAre("M Tap"));
}

TEST_F(QVLayerControllerTest, OnlyTheLatestCompletionRunsAndItMayPresentAgain) {
    std::string completions;
    presenter->presentLayerController(modal, false, [&] { completions += "replaced "; });
    // The presenter already has a modal, so this screen is not presented, yet its completion
    // replaces the earlier one.
    presenter->presentLayerController(makeScreen("Ignored"), false, [&, text = std::string("the second one ")] {
        // Presenting here stores a new completion while this one is still running. The captured
        // text is used afterwards, so the running closure must outlive its replacement.
        presenter->presentLayerController(modal, false, [&] { completions += "again"; });
        completions += text;
    });
    EXPECT_EQ(presenter->getModalLayerController(), modal.get());

    for (int dismissal = 0; dismissal < 3; ++dismissal) presenter->dismissLayerControllerAnimated(false);
    EXPECT_EQ(completions, "the second one again");
}

TEST_F(QVLayerControllerTest, DroppedPresenterFinishesItsSlideAndTakesTheModalWithIt) {
    presenter->presentLayerController(modal, true);
    // The test drops its presenter in mid-slide; the slide itself must keep it alive to the end.
    const WeakRef dropped(std::exchange(presenter, nullptr));
    advance(0.3);
    EXPECT_EQ(calls.back(), "M DidAppear");
    EXPECT_TRUE(dropped.expired());
    EXPECT_FALSE(modal->isBeingPresented());
    EXPECT_EQ(modal->getParentLayerController(), nullptr);
}

TEST_F(QVLayerControllerTest, ShakeNeedsCalmAndHalfASecondBetweenCalls) {
    // A shake needs a calm sample since the last strong one: -3 is refused after a whole second,
    // then accepted after a 0. Direction does not matter. A refused shake restarts the wait: the
    // second refused 3 comes 0.8 seconds after the last reported shake but only 0.4 after the
    // refused one.
    const struct {
        double secondsLater;
        double z;
        bool shakes;
    } samples[] = {{0, 1.8f, false}, {0, 2.5, true},  {1, -3, false},  {0, 0, false}, {0, -3, true}, {0.1, 0, false},
                   {0.3, 3, false},  {0.1, 0, false}, {0.3, 3, false}, {0, 0, false}, {0.6, 3, true}};
    for (const auto& sample : samples) {
        advance(sample.secondsLater);
        presenter->onAcceleration({.z = sample.z});
        // Taking the index from the address works because the loop variable is a reference into
        // the array.
        EXPECT_EQ(!takeCalls().empty(), sample.shakes) << "sample " << &sample - samples;
    }
}

}  // namespace
}  // namespace qorvex
