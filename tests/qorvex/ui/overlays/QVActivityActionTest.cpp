/*
 * Drives an action sheet through showing, sliding, touches and dismissal, with the fixture itself
 * as its delegate. The sheet is shown in a host layer that also holds a full-size button, so
 * touches that the sheet lets through end up in below_. Delegate calls are collected in calls_ in
 * the order they arrive, and time moves when a test advances it, which lets positions be read at
 * the start and end of a slide.
 */
#include <gmock/gmock.h>

#include "platform/engine/scene/ColorLayer.h"
#include "qorvex/ui/controls/QVButton.h"
#include "qorvex/ui/overlays/QVActivityAction.h"
#include "tests/support/EventLog.h"
#include "tests/support/FrameworkTest.h"

namespace qorvex {
namespace {

using Animation = QVActivityActionAnimation;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr Rect panel(20, 0, 280, 100);
// The x of 50 lies within the panel's 20 to 300; y decides between the two points, 50 being inside
// its height of 100 and 300 above it.
constexpr Vec2 inPanel(50, 50);
constexpr Vec2 outsidePanel(50, 300);

class ActivityActionTest : public support::FrameworkTest, public QVActivityActionDelegate {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        host_ = show(QVLayer::Create()->init({0, 0, 320, 480}));
        // White gives the sheet's shadow a known colour to darken.
        host_->addChild(ColorLayer::create(Color::WHITE));
        host_->addChild(below_.listenTo(QVButton::Create()->init(host_->getBounds())));
    }

    // The caller gets a strong reference, so a sheet that has left its host can still be examined.
    RefPtr<QVActivityAction> make() {
        auto sheet = makeRef<QVActivityAction>();
        sheet->setDelegate(this);
        return sheet;
    }

    void activityActionWillShow(QVActivityAction*) override { calls_.emplace_back("willShow"); }
    void activityActionDidShow(QVActivityAction*) override { calls_.emplace_back("didShow"); }
    void activityActionWillDismiss(QVActivityAction*) override { calls_.emplace_back("willDismiss"); }
    void activityActionDidDismiss(QVActivityAction*) override { calls_.emplace_back("didDismiss"); }

    QVLayer* host_ = nullptr;
    support::EventLog below_;
    std::vector<std::string> calls_;
};

TEST_F(ActivityActionTest, SlidesInAndOutAsItsAnimationSays) {
    // Bottom starts at -100, the panel's height below the edge, rests at the offset's 10 and
    // leaves to -(100 + 20), past the top margin too. Top starts at the host's height of 480 and
    // rests at 480 - 100 - 10 = 370. The offset's x of 5 does not move the panel from x = 20.
    const struct {
        Animation animation;
        float from;
        float rest;
        float end;
    } cases[] = {
        {Animation::Bottom, -100, 10, -120},
        {Animation::Fall, 100, 10, -120},
        {Animation::Top, 480, 370, 480},
    };
    for (const auto& [animation, from, rest, end] : cases) {
        const auto sheet = make();
        const QVLayer* container = sheet->getContainerLayer();
        sheet->setShowAnimation(animation);
        sheet->setDismissAnimation(animation);
        sheet->setContainerOffset({5, 10});
        sheet->setMargin({.top = 20});
        sheet->showInLayer(host_, panel);
        EXPECT_EQ(container->getPosition(), Vec2(20, from));
        advance(0.35);
        EXPECT_EQ(container->getPosition(), Vec2(20, rest));
        // The point is left of the panel, where a black shade of alpha 140 over white leaves 115.
        EXPECT_NEAR(pixel({5, 240}).r, 255 - 140, 1);

        sheet->dismiss();
        // A second dismissal must not restart the slide or report to the delegate again.
        sheet->dismiss();
        advance(0.35);
        EXPECT_EQ(container->getPosition(), Vec2(20, end));
        EXPECT_EQ(sheet->getParent(), nullptr);
        // The exchange also empties the list for the next case.
        EXPECT_THAT(std::exchange(calls_, {}), ElementsAre("willShow", "didShow", "willDismiss", "didDismiss"));
    }
}

TEST_F(ActivityActionTest, AnInstantDismissalEndsInTheNextFrameAndAnUnknownOneNever) {
    // The lambda drops its own reference on return, so from then on the sheet lives only as long
    // as the framework holds it.
    const WeakRef instant = [this] {
        const auto sheet = make();
        sheet->setDismissAnimation(Animation::Instant);
        sheet->showInLayer(host_, Animation::Instant);
        sheet->dismiss();
        return WeakRef(sheet);
    }();
    // The dismissal overtakes the end of the showing, so didShow is not reported, while didDismiss
    // arrives before any frame has run.
    EXPECT_THAT(calls_, ElementsAre("willShow", "willDismiss", "didDismiss"));
    runFrames();
    EXPECT_TRUE(instant.expired());

    const auto unknown = make();
    // The value 0 matches no animation, so nothing ends the dismissal and the sheet stays in its
    // host.
    unknown->setDismissAnimation(static_cast<Animation>(0));
    unknown->showInLayer(host_);
    unknown->dismiss();
    advance(1);
    EXPECT_EQ(unknown->getParent(), host_);
}

TEST_F(ActivityActionTest, ItsOwnWidgetsComeFirstAndATouchOutsideDismissesIt) {
    support::EventLog own;
    const auto sheet = make();
    QVButton* button = own.listenTo(QVButton::Create()->init({200, 0, 80, 40}));
    // With the sheet's own touch depth the button gets a touch before the sheet claims it.
    button->setTouchDepth(sheet->getTouchDepth());
    sheet->getContainerLayer()->addChild(button);
    sheet->showInLayer(host_, panel);
    advance(0.3);

    // The button starts at 20 + 200 = 220 on the screen, so x = 250 hits it. The second tap is in
    // the panel but beside the button, and neither presses it nor dismisses the sheet.
    touch.tap({250, 20});
    touch.tap(inPanel);
    EXPECT_THAT(own.take(), ElementsAre(1, 64));
    EXPECT_TRUE(sheet->isShowing());
    touch.tap(outsidePanel);
    EXPECT_FALSE(sheet->isShowing());
    // The touch that dismisses the sheet is used up by it and does not reach the button below.
    EXPECT_THAT(below_.take(), IsEmpty());

    advance(0.4);
    touch.tap(inPanel);
    EXPECT_THAT(below_.take(), ElementsAre(1, 64)) << "a dismissed sheet claims nothing, although it is still held";
}

TEST_F(ActivityActionTest, LetsTouchesThroughOnlyWhenNothingAsksItToBlock) {
    // A touch outside is held back when shadow and block are both on; with either one off, the
    // tap's two events reach the button.
    const struct {
        bool shadow;
        bool blocks;
        size_t events;
    } cases[] = {{true, true, 0}, {false, true, 2}, {true, false, 2}};
    for (const auto& [shadow, blocks, events] : cases) {
        const auto sheet = make();
        // Otherwise the tap outside would dismiss the sheet and isShowing() would fail.
        sheet->setAutoDismiss(false);
        sheet->setBackgroundShadow(shadow);
        sheet->setTouchBlock(blocks);
        sheet->showInLayer(host_, panel);
        touch.tap(outsidePanel);
        EXPECT_EQ(below_.take().size(), events) << shadow << blocks;
        EXPECT_TRUE(sheet->isShowing());
        // Takes the sheet out at once, so that it cannot catch the touches of the next case.
        sheet->removeFromParent();
    }
}

TEST_F(ActivityActionTest, ItsSlidesEndEvenIfTheHostLeavesTheSceneMeanwhile) {
    const auto leaveAndComeBack = [this] {
        // Removal gives up the parent's reference; this one keeps the host alive until it is shown
        // again.
        const RefPtr host(host_);
        host->removeFromParent();
        advance(0.1);
        show(host_);
    };
    for (const Animation dismissal : {Animation::Bottom, Animation::Instant}) {
        const auto sheet = make();
        sheet->setDismissAnimation(dismissal);
        sheet->showInLayer(host_, panel);
        leaveAndComeBack();
        // No time passes after the return, so leaving the scene must itself have put the panel at
        // its resting place.
        EXPECT_EQ(sheet->getContainerLayer()->getFrame(), panel);

        sheet->dismiss();
        leaveAndComeBack();
        touch.tap(outsidePanel);
        EXPECT_THAT(below_.take(), ElementsAre(1, 64));
        EXPECT_THAT(std::exchange(calls_, {}), ElementsAre("willShow", "didShow", "willDismiss", "didDismiss"));
    }
}

}  // namespace
}  // namespace qorvex
