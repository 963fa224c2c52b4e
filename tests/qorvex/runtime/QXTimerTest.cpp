/*
 * Schedules callbacks on the scene clock and moves that clock by hand to see when they fire and
 * what stops them.
 */
#include "platform/engine/scene/Node.h"
#include "qorvex/runtime/QXTimer.h"
#include "tests/support/FrameworkTest.h"

namespace qorvex {
namespace {

using QXTimerTest = support::FrameworkTest;

TEST_F(QXTimerTest, OneShotFiresOnceUnlessItsNodeIsRemoved) {
    Node* stays = show(Node::create());
    Node* goes = show(Node::create());
    std::vector<float> firings;
    for (Node* target : {stays, goes})
        QXTimer::scheduleOnce([&](float elapsed) { firings.push_back(elapsed); }, target, 1);

    advance(0.5);
    goes->removeFromParent();
    advance(0.4);
    EXPECT_THAT(firings, testing::IsEmpty());
    // The clock now stands at 3 seconds in all. A repeating timer would have fired three times,
    // but one entry of about 1 second is expected, from the node that stayed.
    advance(2.1);
    EXPECT_THAT(firings, testing::ElementsAre(testing::FloatNear(1, 0.05f)));
}

TEST_F(QXTimerTest, RepeatingTimerStopsOnlyByItsKey) {
    int ticks = 0;
    QXTimer::scheduleRepeatForever([&](float) { ++ticks; }, &ticks, 1, "tick");
    // Without the key this call leaves the timer running, so 3.5 seconds still bring 3 ticks.
    QXTimer::unschedule(&ticks);
    advance(3.5);
    QXTimer::unschedule("tick", &ticks);
    advance(3);
    EXPECT_EQ(ticks, 3);
}

TEST_F(QXTimerTest, TimerObjectCallsItsTargetOnlyWhenInvoked) {
    struct Target : QXObject {
        void ring(Ref* info) { received.push_back(info); }
        std::vector<Ref*> received;
    } target;
    QXObject info;
    const auto timer = adopt(QXTimer::scheduledForegroundTimerWithTimeInterval(
        1, &target, static_cast<QXTimer::Selector>(&Target::ring), &info, true));
    // Neither fire nor two elapsed intervals reach the target. Only invoke does, and not once the
    // target is null.
    timer->fire();
    advance(2);
    timer->invoke();
    timer->setTarget(nullptr);
    timer->invoke();
    EXPECT_THAT(target.received, testing::ElementsAre(&info));
}

}  // namespace
}  // namespace qorvex
