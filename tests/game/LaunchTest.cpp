#include <gmock/gmock.h>

#include "platform/engine/network/HttpClient.h"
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

}  // namespace
}  // namespace game
