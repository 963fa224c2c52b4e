/*
 * Drives the director through whole frames and compares the order of events with an expected list.
 * Scenes and callbacks write to one shared log, which each test reads and empties between steps.
 * Scene changes are only asked for by the calls on the director; the entries for them appear in
 * the log of the next frame. Time is given to each frame by the test, so a transition can be
 * stopped halfway or finished in one step.
 */
#include "platform/engine/actions/CallFunction.h"
#include "platform/engine/base/WeakRef.h"
#include "platform/engine/input/EventDispatcher.h"
#include "platform/engine/input/KeyboardListener.h"
#include "platform/engine/scene/SlideTransition.h"
#include "tests/platform/engine/BareFrameTest.h"

namespace engine {
namespace {

using testing::ElementsAre;

// Calls the base class before it logs, except in `draw`, which paints nothing. The log belongs to
// the test and must outlive the scene.
struct Stage : Scene {
    Stage(std::vector<std::string>* log, std::string name) : log(log) { setName(std::move(name)); }

    void onEnter() override { Scene::onEnter(), log->push_back("enter " + getName()); }
    void onExit() override { Scene::onExit(), log->push_back("exit " + getName()); }
    void cleanUp() override { Scene::cleanUp(), log->push_back("clean " + getName()); }
    void draw(Renderer&, const Transform&) override { log->push_back("draw " + getName()); }

    std::vector<std::string>* log;
};

class DirectorTest : public BareFrameTest {
protected:
    Stage* stage(const std::string& name) { return createNode<Stage>(&log, name); }

    std::vector<std::string> frame(double seconds = 1.0 / 60) {
        runFrames(1, seconds);
        return takeLog();
    }
};

TEST_F(DirectorTest, AFrameRunsInOrderAndDrainsThePoolLast) {
    director.setOverlayNode(stage("overlay"));
    // Drops what setting the overlay logged, so that the list below holds the frame alone.
    takeLog();
    director.setNotificationNode(stage("notification"));
    director.pushScene(stage("next"));
    scene->scheduleOnce("key", logs("timer"), 0);
    scene->runAction(CallFunction::create(logs("action")));
    // Nothing but the pool owns this node, so the weak reference tells when the pool is drained:
    // after the hook, but before the frame returns.
    const WeakRef<Node> pooled = Node::create();
    director.setEndOfFrameHook([&] { log.push_back(pooled.expired() ? "late hook" : "hook"); });

    EXPECT_THAT(frame(),
                ElementsAre("action", "timer", "enter next", "draw next", "draw notification", "draw overlay", "hook"));
    EXPECT_TRUE(pooled.expired());
    // The hook captures locals by reference, so it must be gone before they are.
    director.setEndOfFrameHook(nullptr);
}

TEST_F(DirectorTest, OnlyScenesThatLeaveTheStackAreCleanedUp) {
    director.replaceScene(stage("a"));
    EXPECT_EQ(director.getRunningScene(), scene);
    frame();
    director.pushScene(stage("b"));
    EXPECT_THAT(frame(), ElementsAre("exit a", "enter b", "draw b"));
    director.replaceScene(stage("c"));
    EXPECT_THAT(frame(), ElementsAre("exit b", "clean b", "enter c", "draw c"));
    // The stack holds "a" and "c". The first call takes "c" off, and the second leaves "a" in
    // place because it is the last scene.
    director.popScene();
    director.popScene();
    EXPECT_THAT(frame(), ElementsAre("exit c", "clean c", "enter a", "draw a"));
    EXPECT_EQ(director.getSceneCount(), 1u);
}

TEST_F(DirectorTest, ATransitionRunsBothScenesAndHoldsInputBack) {
    auto* keys = KeyboardListener::create();
    keys->onKeyReleased = logs("back");
    director.getEventDispatcher()->addListener(keys, 1);
    director.replaceScene(stage("a"));
    frame();

    director.pushScene(SlideTransition::create(0.3f, stage("b"), SlideTransition::From::Right));
    // The old scene gets no exit while the transition runs, and both are drawn.
    EXPECT_THAT(frame(), ElementsAre("enter b", "draw a", "draw b"));
    director.getView()->handleKey(KeyCode::Back, false);
    // 0.4 seconds outlast the transition of 0.3, so this frame ends it. Had the key released
    // before it been delivered, "back" would stand in this list.
    EXPECT_THAT(frame(0.4), ElementsAre("exit a", "draw b"));
    director.getView()->handleKey(KeyCode::Back, false);
    EXPECT_THAT(takeLog(), ElementsAre("back"));

    director.popScene(SlideTransition::create(0.3f, director.getPreviousScene(), SlideTransition::From::Left));
    EXPECT_THAT(frame(), ElementsAre("enter a", "draw b", "draw a"));
    // Pushing in the middle of a transition finishes it first: "b" leaves for good and is cleaned
    // up, while "a" merely exits and stays below "c".
    director.pushScene(stage("c"));
    EXPECT_THAT(frame(), ElementsAre("exit b", "clean b", "exit a", "enter c", "draw c"));
    director.getEventDispatcher()->removeListener(keys);
}

TEST_F(DirectorTest, PausedTimeIsNeverDelivered) {
    std::vector<float> steps;
    scene->schedule("tick", [&](float seconds) { steps.push_back(seconds); });
    runFrames(1, 0.25);
    director.pause();
    runFrames(1, 10);
    // Neither the ten seconds of the paused frame nor the hundred that pass without a frame may be
    // added to the first step after resuming.
    Clock::advance(100);
    director.resume();
    runFrames(1, 0.5);
    EXPECT_THAT(steps, ElementsAre(0.25f, 0.5f));
}

}  // namespace
}  // namespace engine
