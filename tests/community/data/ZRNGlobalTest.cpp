#include "community/data/ZRNAnalyticsManager.h"
#include "community/data/ZRNConfig.h"
#include "community/data/ZRNGlobal.h"
#include "platform/firebase/backend/LocalBackend.h"
#include "qorvex/firebase/auth/QXFirebaseAuth.h"
#include "qorvex/firebase/database/QXFirebaseDatabase.h"
#include "service/core/ZRCConfiguration.h"
#include "tests/support/CommunityTest.h"

namespace community {
namespace {

using testing::ElementsAre;

class ZRNGlobalTest : public support::CommunityTest {
protected:
    std::vector<int> gamesWithInterstitial(ZRCServiceCode code) {
        ZRCConfiguration::Instance()->prepareService(code);
        ZRNConfig::Instance()->preparePlusService();
        ZRNGlobal global;
        std::vector<int> games;
        for (int game = 1; game <= 12; ++game) {
            const auto before = std::ranges::count(journal(), "showInterstitial");
            global.addInGameEndCount();
            if (std::ranges::count(journal(), "showInterstitial") > before) games.push_back(game);
        }
        return games;
    }
};

TEST_F(ZRNGlobalTest, CodesMatchThoseAlreadyStored) {
    EXPECT_EQ(ZRNGlobal::userCodeHashNumber("abc"), "2083");
    EXPECT_EQ(ZRNGlobal::userCodeHashNumber(""), "0");
    EXPECT_EQ(ZRNGlobal::userCodeHashNumber("\x80"), "2147483552");
    EXPECT_EQ(ZRNGlobal::sharedCodeHashNumber(0, "abc"), "5867555");

    drive::signInAs("u1");
    EXPECT_EQ(ZRNGlobal::userCodeHashNumber(), "1681");
    EXPECT_EQ(ZRNGlobal::sharedCodeHashNumber(1), "84625");
    ASSERT_TRUE(QXFirebaseAuth::Instance()->signOut());
    EXPECT_EQ(ZRNGlobal::userCodeHashNumber(), "");
    EXPECT_EQ(ZRNGlobal::sharedCodeHashNumber(1), "");
}

TEST_F(ZRNGlobalTest, EveryFifthGameBringsAnInterstitial) {
    EXPECT_THAT(gamesWithInterstitial(1007), ElementsAre(1, 5, 10));
    EXPECT_THAT(gamesWithInterstitial(1003), ElementsAre(5, 10));
}

TEST_F(ZRNGlobalTest, AnalyticsPreparesTheRealtimeDatabase) {
    ASSERT_FALSE(QXFirebaseDatabase::Instance()->canUseDatabase());
    ZRNAnalyticsManager::Instance()->prepareFirebase();
    EXPECT_TRUE(QXFirebaseDatabase::Instance()->canUseDatabase());
}

TEST_F(ZRNGlobalTest, EventsNameTheirService) {
    ZRNConfig::Instance()->preparePlusService();
    ZRNAnalyticsManager::Instance()->logEvent("open");
    EXPECT_TRUE(runUntil([] {
        return !firebase::LocalBackend::run("SELECT 1 FROM analytics_events WHERE name = 'open_SC1007'").empty();
    }));
}

}  // namespace
}  // namespace community
