/*
 * Pushes, pops and replaces controllers through QXSceneManager, checking how long each transition
 * lasts and who keeps a controller alive. The tests hold controllers weakly, so that only the
 * scene stack can own them.
 */
#include "platform/engine/app/Director.h"
#include "platform/engine/scene/Transition.h"
#include "qorvex/runtime/QXSceneManager.h"
#include "qorvex/screens/QVLayerController.h"
#include "tests/support/FrameworkTest.h"

namespace qorvex {
namespace {

using QXSceneManagerTest = support::FrameworkTest;
using Style = QXNavigationAnimationStyle;

// Seconds of the transition now running, or 0 when the running scene is an ordinary one.
float transitionSeconds() {
    const auto* transition = dynamic_cast<Transition*>(Director::getInstance()->getRunningScene());
    return transition ? transition->getDuration() : 0;
}

TEST_F(QXSceneManagerTest, PushedControllerLivesExactlyAsLongAsItsScene) {
    // Push and pop times differ for some styles: style 1 switches at once on push but takes 0.4
    // seconds on pop.
    const struct {
        int style;
        float pushSeconds;
        float popSeconds;
    } cases[] = {{0, 0.3f, 0.4f}, {1, 0, 0.4f}, {3, 0, 0}, {5, 0.65f, 0.65f}, {8, 0.5f, 0.6f}, {9, 0, 0}};
    auto* manager = QXSceneManager::Instance();
    Node* root = &scene();

    for (const auto& [style, pushSeconds, popSeconds] : cases) {
        SCOPED_TRACE(style);
        const WeakRef controller(QVLayerController::Create());
        manager->push(controller.lock(), Style{style});
        runFrames();
        EXPECT_EQ(transitionSeconds(), pushSeconds);
        // One second outlasts the longest transition, 0.65 seconds, so the checks below see the
        // finished state.
        advance(1);
        ASSERT_FALSE(controller.expired());
        EXPECT_TRUE(controller.lock()->isLayerLoaded());
        EXPECT_EQ(manager->layerControllerStackCount(), 2);

        manager->pop(Style{style});
        runFrames();
        EXPECT_EQ(transitionSeconds(), popSeconds);
        advance(1);
        EXPECT_TRUE(controller.expired());
        EXPECT_EQ(&scene(), root);
    }
}

TEST_F(QXSceneManagerTest, ReplacementIsKeptAliveAndTheLastSceneIsNeverPopped) {
    auto* manager = QXSceneManager::Instance();
    const WeakRef controller(QVLayerController::Create());
    manager->replace(controller.lock());
    advance(1);
    // The replaced scene is the only one left, so this pop must change nothing.
    manager->pop();
    advance(1);
    ASSERT_FALSE(controller.expired());
    EXPECT_TRUE(controller.lock()->isLayerLoaded());
    EXPECT_EQ(manager->layerControllerStackCount(), 1);
}

}  // namespace
}  // namespace qorvex
