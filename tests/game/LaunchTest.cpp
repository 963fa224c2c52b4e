#include <gmock/gmock.h>

#include "game/shell/Global.h"
#include "platform/engine/network/HttpClient.h"
#include "qorvex/runtime/QXUserDefaults.h"
#include "tests/support/AppTest.h"
#include "tools/drive/LoopbackServer.h"

namespace game {
namespace {

class LaunchTest : public support::AppTest {
protected:
    LaunchTest() { settings = R"({"service":{"base_url":")" + server.url() + R"(","signing_key":"key"}})"; }

    drive::LoopbackServer server;
};

TEST_F(LaunchTest, StartsTheAdsAndSendsNothingToTheServer) {
    advance(5);
    ASSERT_TRUE(runUntil([] { return engine::HttpClient::getInstance()->pendingCount() == 0; }));
    EXPECT_TRUE(server.requests().empty());
    EXPECT_THAT(journal(), testing::IsSupersetOf({"prepareAd app-1007-android", "showBanner"}));
}

using GameSpeedTest = support::AppTest;

TEST_F(GameSpeedTest, ALaunchRepairsOnlyAMissingSpeedAndOneThatIsTooFast) {
    // Each launch finds what the one before stored; the first finds nothing.
    const struct {
        int stored;
        int afterLaunch;
    } launches[] = {{0, 50}, {100, 90}, {10, 10}, {90, 90}};
    QXUserDefaults* defaults = QXUserDefaults::Instance();
    const int launch = restartCount();
    EXPECT_EQ(defaults->integerForKey(gameSpeedKey), launches[launch].afterLaunch) << launches[launch].stored;
    if (launch + 1 == std::ssize(launches)) return;
    defaults->setIntegerForKey(gameSpeedKey, launches[launch + 1].stored);
    defaults->synchronize();
    restart();
}

}  // namespace
}  // namespace game
