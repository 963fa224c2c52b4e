/*
 * Checks when timers fire and what callbacks may do to the scheduler while it is running them.
 * Timers are told apart by target and key, and advance only when a test runs frames, so each
 * firing can be tied to a frame number. Work handed over from another thread waits for a frame
 * too.
 */
#include <thread>

#include "platform/engine/app/Scheduler.h"
#include "platform/engine/base/RenderingThread.h"
#include "tests/platform/engine/BareFrameTest.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class SchedulerTest : public BareFrameTest {
protected:
    Scheduler& scheduler = *director.getScheduler();
};

TEST_F(SchedulerTest, FiresOnTheFramesThatItsTimingNames) {
    const struct {
        Scheduler::Timing timing;
        // Frames are counted from 1 and last 0.1 seconds. `repeat` counts the firings after the
        // first, and a delay stands in for the first interval: 0.5, then 0.2, gives frames 5 and
        // 7. An interval of 0.25 fires at 3, 5, 8 and 10 because the time left over is carried on;
        // starting from zero each time would give 3, 6 and 9.
        std::vector<int> frames;
    } cases[] = {
        {{.interval = 0.3f, .repeat = 0}, {3}},    {{.interval = 0, .repeat = 0}, {1}},
        {{.interval = 0, .repeat = 2}, {1, 2, 3}}, {{.interval = 0.2f, .repeat = 1, .delay = 0.5f}, {5, 7}},
        {{.interval = 0.25f}, {3, 5, 8, 10}},      {{.paused = true}, {}},
    };
    for (const auto& [timing, frames] : cases) {
        std::vector<int> fired;
        int frame = 0;
        scheduler.schedule(
            this, "key", [&](float) { fired.push_back(frame); }, timing);
        while (++frame <= 10) runFrames(1, 0.1);
        EXPECT_EQ(fired, frames) << timing.interval;
        scheduler.unscheduleAll(this);
    }
}

TEST_F(SchedulerTest, SchedulingTwiceKeepsOneTimerAndItsProgress) {
    std::vector<float> elapsed;
    for (int time = 0; time < 2; ++time) {
        scheduler.schedule(this, "key", [&](float seconds) { elapsed.push_back(seconds); },
                           {.interval = 1, .repeat = 0});
        runFrames(1, 0.5);
    }
    // Time enough for a second timer, if there were one, to fire and add an entry.
    runFrames(4, 0.5);
    EXPECT_THAT(elapsed, ElementsAre(1));
}

TEST_F(SchedulerTest, ACallbackMayRescheduleItselfOrFreeItsTarget) {
    Node* node = show(Node::create());
    // Removing the node frees the target while its own callback runs, yet the callback still reads
    // `farewell` afterwards, so the scheduler must keep it alive until it returns. The text is
    // long so that it is likely to lie on the heap, where a freed copy would be noticed.
    const auto leave = [this, node, farewell = std::string(40, 'x')](float) {
        node->removeFromParent();
        log.push_back(farewell.substr(0, 1));
    };
    node->scheduleOnce(
        "key",
        [&](float) {
            node->schedule("key", leave);
            node->schedule("behind", logs("behind"));
        },
        0);
    // Timers made inside a callback wait for the next frame. There "key" runs first and removes
    // the node, so "behind" never fires.
    runFrames();
    EXPECT_THAT(log, IsEmpty());
    runFrames(3);
    EXPECT_THAT(log, ElementsAre("x"));
}

TEST_F(SchedulerTest, UnschedulingTheUpdateLeavesKeyedTimers) {
    scheduler.scheduleUpdate(this, logs("update"));
    scheduler.schedule(this, "key", logs("keyed"), {.repeat = 1});
    runFrames();
    scheduler.unscheduleUpdate(this);
    runFrames();
    EXPECT_THAT(log, ElementsAre("update", "keyed", "keyed"));
}

TEST_F(SchedulerTest, AnotherThreadHandsWorkToTheNextFrame) {
    std::thread([&] {
        scheduler.performOnRenderingThread([&] {
            log.push_back(isRenderingThread() ? "here" : "elsewhere");
            scheduler.performOnRenderingThread(logs("later"));
        });
    }).join();
    // The thread has been joined, so the outer task is already queued. The inner one is queued
    // while tasks are being run and waits one more frame, although it is asked for on the
    // rendering thread.
    runFrames();
    EXPECT_THAT(takeLog(), ElementsAre("here"));
    runFrames();
    EXPECT_THAT(takeLog(), ElementsAre("later"));
}

}  // namespace
}  // namespace engine
