/*
 * Checks that a switch changes its state and reports it at once, while its handle catches up over
 * the following frames. The fixture is the switch's delegate and notes where the handle goes,
 * turning the fraction into points. Tests let the movement settle and then compare the whole list
 * of positions.
 */
#include <gmock/gmock.h>

#include "qorvex/ui/controls/QVSwitch.h"
#include "tests/support/EventLog.h"
#include "tests/support/FrameworkTest.h"

namespace qorvex {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// How far the handle goes on a switch 80 wide. At a width of 25 nothing is left, as the last test
// relies on.
constexpr float travel = 55;

class SwitchTest : public support::FrameworkTest, public QVSwitchDelegate {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        switch_ = log_.listenTo(show(QVSwitch::Create()->init({100, 100, 80, 30})));
        switch_->setDelegate(this);
    }

    void switchHandleDidMove(QVSwitch*, float fraction) override {
        positions_.push_back(std::round(fraction * travel));
    }

    /// Where the handle has been since the last call, once it has had time to settle.
    std::vector<float> settle() {
        advance(0.5);
        // Hands over the list and leaves an empty one for the next call.
        return std::exchange(positions_, {});
    }

    support::EventLog log_;
    RefPtr<QVSwitch> switch_;
    std::vector<float> positions_;
};

TEST_F(SwitchTest, ATapFlipsAtOnceAndTheHandleFollowsFrameByFrame) {
    runFrames();
    EXPECT_THAT(texts(), ElementsAre("OFF"));
    // A move of 5 points still counts as a tap, and the handle does not follow it.
    touch.down({110, 110});
    touch.move({115, 110});
    touch.up();
    EXPECT_TRUE(switch_->isOn());
    EXPECT_THAT(log_.take(), ElementsAre(4096));
    // Ten points a frame, with the last step cut to 5 so that it lands on the end.
    EXPECT_THAT(settle(), ElementsAre(10, 20, 30, 40, 50, 55));
    EXPECT_THAT(texts(), ElementsAre("ON"));
}

TEST_F(SwitchTest, ADragSettlesOnTheSideWhereItEnds) {
    const struct {
        float x;
        bool on;
        float position;
    } cases[] = {{135, false, 0}, {150, true, travel}, {20, false, 0}};
    for (const auto& [x, on, position] : cases) {
        touch.drag({110, 110}, {x, 110});
        EXPECT_EQ(switch_->isOn(), on) << x;
        EXPECT_EQ(settle().back(), position) << x;
        EXPECT_THAT(log_.take(), ElementsAre(4096));
    }
}

TEST_F(SwitchTest, TheHandleSetsOffAtOnceAfterADragFarPastTheEnd) {
    touch.drag({110, 110}, {310, 110});
    settle();
    switch_->toggle();
    // The handle was held at 55 during the long drag, so no overshoot has to be worked off first.
    EXPECT_THAT(settle(), ElementsAre(45, 35, 25, 15, 5, 0));
}

TEST_F(SwitchTest, AnImmediateChangeEndsTheSettling) {
    // The handle slides, but nothing is reported.
    switch_->setOn(true, true, false);
    runFrames(2);
    EXPECT_THAT(log_.take(), IsEmpty());
    switch_->setOn(false);
    // Two frames of sliding, then straight to 0 with no further steps towards on.
    EXPECT_THAT(settle(), ElementsAre(10, 20, 0));
    EXPECT_THAT(log_.take(), ElementsAre(4096));
}

TEST_F(SwitchTest, RemovalWhileSettlingDoesNotStrandTheHandle) {
    switch_->toggle();
    runFrames(2);
    switch_->removeFromParent();
    show(switch_.get());
    EXPECT_EQ(settle().back(), travel);
}

TEST_F(SwitchTest, WithoutRoomToTravelTheFractionIsZero) {
    switch_->setContentSize({25, 30});
    switch_->toggle();
    EXPECT_THAT(settle(), testing::Each(0));
}

}  // namespace
}  // namespace qorvex
