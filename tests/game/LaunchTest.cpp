/*
 * Checks the state in which a launch leaves the app: the ads, the screens, the application object
 * and the stored game speed. LaunchTest points the service at a local server that records
 * requests, so a test can show that none was sent. The speed test runs its body once per launch
 * and picks its case by the number of restarts so far.
 */
#include <gmock/gmock.h>

#include "game/setup/InGameSettingLayerController.h"
#include "game/shell/AppDelegate.h"
#include "game/shell/Global.h"
#include "game/shell/RootController.h"
#include "platform/engine/jni/StartupHook.h"
#include "platform/engine/network/HttpClient.h"
#include "qorvex/foundation/collections/QXArray.h"
#include "qorvex/runtime/QXUserDefaults.h"
#include "tests/support/AppTest.h"
#include "tools/drive/LoopbackServer.h"

namespace game {
namespace {

class LaunchTest : public support::AppTest {
protected:
    // The server is a member, so it is up before this body asks for its address. The settings have
    // to be in place here, because the launch comes only after construction.
    LaunchTest() { settings = R"({"service":{"base_url":")" + server.url() + R"(","signing_key":"key"}})"; }

    drive::LoopbackServer server;
};

TEST_F(LaunchTest, StartsTheAdsAndSendsNothingToTheServer) {
    advance(5);
    // Waiting until nothing is pending makes the empty list below conclusive: no request can still
    // be on its way.
    ASSERT_TRUE(runUntil([] { return engine::HttpClient::getInstance()->pendingCount() == 0; }));
    EXPECT_TRUE(server.requests().empty());
    EXPECT_THAT(journal(), testing::IsSupersetOf({"prepareAd app-1007-android", "showBanner"}));
}

TEST_F(LaunchTest, OpensOnTheSetUpScreenAloneWithTheMenuClosed) {
    RootController* root = RootController::Instance();
    ASSERT_EQ(root->getLayerControllers()->count(), 1);
    EXPECT_TRUE(kindCast<InGameSettingLayerController>(root->getTopLayerController()));
    EXPECT_EQ(root->getRevealSideLayerController()->getSideDirectionOpened(), QVRevealSideDirectionNone);
}

TEST_F(LaunchTest, ASecondStartUpReplacesTheDelegate) {
    const engine::Application* first = engine::Application::getInstance();
    ASSERT_TRUE(dynamic_cast<const AppDelegate*>(first));
    // From here on the first object is only compared by its address and never used, since it may
    // be gone.
    engine::nativeStartupHook(nullptr);
    const engine::Application* second = engine::Application::getInstance();
    EXPECT_NE(second, first);
    EXPECT_TRUE(dynamic_cast<const AppDelegate*>(second));
    advance(1);  // the running app does not need the first
}

using GameSpeedTest = support::AppTest;

TEST_F(GameSpeedTest, ALaunchRepairsOnlyAMissingSpeedAndOneThatIsTooFast) {
    // Each launch finds what the one before stored; the first finds nothing.
    const struct {
        int stored;
        int afterLaunch;
    } launches[] = {{0, 50}, {100, 90}, {10, 10}, {90, 90}};
    QXUserDefaults* defaults = QXUserDefaults::Instance();
    // The first run expects 50, stores 100 and restarts; the second expects 90, stores 10, and so
    // on. The run with index 3 is the last, as 3 + 1 equals the number of cases, and it returns
    // without a restart.
    const int launch = restartCount();
    EXPECT_EQ(defaults->integerForKey(gameSpeedKey), launches[launch].afterLaunch) << launches[launch].stored;
    if (launch + 1 == std::ssize(launches)) return;
    defaults->setIntegerForKey(gameSpeedKey, launches[launch + 1].stored);
    // The value has to be written out before the restart, or the next launch would not find it.
    defaults->synchronize();
    restart();
}

}  // namespace
}  // namespace game
