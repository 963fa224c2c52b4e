#include "platform/engine/actions/CallFunction.h"
#include "platform/engine/actions/Delay.h"
#include "platform/engine/actions/Ease.h"
#include "platform/engine/actions/FadeTo.h"
#include "platform/engine/actions/MoveTo.h"
#include "platform/engine/actions/RemoveSelf.h"
#include "platform/engine/actions/RepeatForever.h"
#include "platform/engine/actions/RotateBy.h"
#include "platform/engine/actions/RotateTo.h"
#include "platform/engine/actions/ScaleTo.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/actions/Spawn.h"
#include "platform/engine/actions/TintTo.h"
#include "platform/engine/actions/Tween.h"
#include "platform/engine/base/WeakRef.h"
#include "tests/platform/engine/BareFrameTest.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ActionTest : public BareFrameTest {
protected:
    CallFunction* note(const std::string& text) { return CallFunction::create(logs(text)); }

    Node* node = show(Node::create());
};

TEST_F(ActionTest, EndsExactlyOnTargetWhateverTheFrameTime) {
    for (const double frameTime : {1.0 / 60, 0.07, 5.0}) {
        Node* mover = show(Node::create());
        mover->setPosition(1234.5f, -7);
        mover->runAction(Sequence::create({
            Spawn::create({Ease::out(MoveTo::create(0.3f, {0.1f, 0.7f}), 4), FadeTo::create(0.1f, 80), note("once")}),
            Spawn::create({TintTo::create(0.2f, {1, 2, 3}), ScaleTo::create(0.2f, 0.3f), RotateTo::create(0.1f, 270)}),
            note("end"),
        }));
        EXPECT_THAT(log, IsEmpty());
        runFrames(30, frameTime);

        EXPECT_EQ(mover->getPosition(), Vec2(0.1f, 0.7f));
        EXPECT_EQ(mover->getDisplayedColor(), (Color{1, 2, 3, 80}));
        EXPECT_EQ(mover->getScale(), 0.3f);
        EXPECT_EQ(mover->getRotation(), 270);
        EXPECT_THAT(takeLog(), ElementsAre("once", "end"));
        EXPECT_EQ(mover->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionTest, EasesByPowersFromWhereItsTurnFindsTheNode) {
    node->runAction(
        Sequence::create({Ease::in(MoveTo::create(1, {100, 0}), 2), Ease::out(MoveTo::create(1, {200, 0}), 2)}));
    runFrames(1, 0.5);
    EXPECT_FLOAT_EQ(node->getPositionX(), 25);
    runFrames(1, 0.75);
    EXPECT_FLOAT_EQ(node->getPositionX(), 150);
}

TEST_F(ActionTest, TheLaterOfTwoMovesDecidesThoughItEndsFirst) {
    node->runAction(Sequence::create({MoveTo::create(1, {100, 0}), note("first ended")}));
    node->runAction(MoveTo::create(0.2f, {0, 50}));
    runFrames(60);
    EXPECT_EQ(node->getPosition(), Vec2(0, 50));
    EXPECT_THAT(log, ElementsAre("first ended"));
}

TEST_F(ActionTest, TwoMovesEndNoLaterThanADelayOfTheirLength) {
    for (const float duration : {0.0f, 0.005f, 1.0f / 60, 0.05f, 0.13f, 0.25f}) {
        node->setPosition(Vec2::ZERO);
        node->runAction(Sequence::create({MoveTo::create(duration, {0, 9}), MoveTo::create(duration, {9, 9})}));
        Vec2 seen;
        scene->runAction(
            Sequence::create({Delay::create(2 * duration), CallFunction::create([&] { seen = node->getPosition(); })}));
        runFrames(31);
        EXPECT_EQ(seen, Vec2(9, 9)) << duration;
    }
}

TEST_F(ActionTest, ACallbackMayRemoveItsTargetAndStartAndStopActions) {
    const WeakRef<Node> target = node;
    node->runAction(Sequence::create({CallFunction::create([&] {
                                          node->removeFromParent();
                                          scene->stopAllActions();
                                          scene->runAction(note("started"));
                                      }),
                                      note("after removal")}));
    scene->runAction(note("stopped"));
    runFrames();
    EXPECT_TRUE(target.expired());
    EXPECT_THAT(log, IsEmpty());
    runFrames();
    EXPECT_THAT(log, ElementsAre("started"));
}

TEST_F(ActionTest, WaitsOffSceneAndGetsNoTimeFromBeforeItWasRun) {
    const RefPtr<Node> waiting = Node::create();
    waiting->runAction(Sequence::create({FadeTo::fadeOut(1), RemoveSelf::create()}));
    runFrames(1, 5);
    scene->addChild(waiting);
    Clock::advance(0.5);
    node->runAction(MoveTo::create(1, {100, 0}));
    runFrames(1, 0.25);
    EXPECT_EQ(waiting->getOpacity(), 64);
    EXPECT_FLOAT_EQ(node->getPositionX(), 25);
    runFrames(1, 0.25);
    EXPECT_EQ(waiting->getParent(), nullptr);
}

TEST_F(ActionTest, RepeatsWithoutLosingTime) {
    node->runAction(RepeatForever::create(Sequence::create({RotateBy::create(1, 90), note("round")})));
    runFrames(5, 0.7);
    EXPECT_NEAR(node->getRotation(), 315, 0.01);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(ActionTest, ATweenHandsItsValuesToTheTarget) {
    struct Zoomed : Node, TweenReceiver {
        void tweenDidUpdate(const std::string& key, float value) override { values.emplace_back(key, value); }
        std::vector<std::pair<std::string, float>> values;
    };
    Zoomed* zoomed = show(createNode<Zoomed>());
    zoomed->runAction(Tween::create(1, "zoom", 1, 3));
    runFrames(3, 0.5);
    EXPECT_THAT(zoomed->values, ElementsAre(testing::Pair("zoom", 2), testing::Pair("zoom", 3)));
}

}  // namespace
}  // namespace engine
