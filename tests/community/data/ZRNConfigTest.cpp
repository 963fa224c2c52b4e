/*
 * Checks what the community part starts for a given service code, and how the ads answer
 * afterwards. A test starts through startAs, then reads the journal of Java calls, the ad state
 * held on the Java side, or values kept in the user defaults. Where a fresh process matters, the
 * test restarts itself and uses restartCount to tell the runs apart.
 */
#include "community/data/ZRNAdManager.h"
#include "community/data/ZRNConfig.h"
#include "platform/firebase/backend/LocalBackend.h"
#include "qorvex/firebase/ads/QXFirebaseAd.h"
#include "qorvex/firebase/database/QXFirebaseDatabase.h"
#include "qorvex/runtime/QXUserDefaults.h"
#include "service/core/ZRCConfiguration.h"
#include "service/core/ZRCGlobal.h"
#include "tests/support/FrameworkTest.h"

namespace community {
namespace {

class ZRNConfigTest : public support::FrameworkTest {
protected:
    // The journal is cleared between the two steps, so that it holds the calls of
    // preparePlusService and none from choosing the code.
    static void startAs(ZRCServiceCode code) {
        ZRCConfiguration::Instance()->prepareService(code);
        desktop::JavaMachine::clearJournal();
        ZRNConfig::Instance()->preparePlusService();
    }

    // Asks the Java object behind this ad instance, found by its instance key, rather than
    // trusting what the C++ side remembers.
    static std::string adState() {
        const auto* ads = QXFirebaseAd::Instance();
        return jni::Method::findStatic(ads->javaClassPath(), "state", "(Ljava/lang/String;)Ljava/lang/String;")
            .call<std::string>(ads->instanceKey());
    }
};

TEST_F(ZRNConfigTest, EachServiceCodeStartsWhatItHas) {
    const struct {
        ZRCServiceCode code;
        std::vector<std::string> calls;
        int trackingCount;
    } cases[] = {
        {1007,
         {"prepareAuth", "prepareAnalytics", "prepareAd app-1007-android", "loadRequestBanner banner-1007-android",
          "loadRequestInterstitial interstitial-1007-android", "showBanner"},
         1},
        {1004,
         {"prepareAuth", "prepareAnalytics", "prepareAd app-1004-android",
          "loadRequestInterstitial interstitial-1004-android"},
         0},
        {1006, {"prepareAuth", "prepareAnalytics"}, 0},
        {noServiceCode, {}, 0},
    };
    // Each run of the process takes one case: the first run has index 0, and the test restarts
    // until the fourth has checked index 3.
    const auto& [code, calls, trackingCount] = cases[restartCount()];

    startAs(code);
    EXPECT_EQ(journal(), calls) << code;
    EXPECT_EQ(QXFirebaseAd::Instance()->getAutoRequestTrackingAuthorizationCount(), trackingCount) << code;
    EXPECT_EQ(QXFirebaseDatabase::Instance()->canUseDatabase(), code != noServiceCode) << code;
    if (restartCount() + 1 < std::ssize(cases)) restart();
}

// The count outlives the restart: the first run expects 1 and the second 2.
TEST_F(ZRNConfigTest, LaunchesAreCountedAndMakeNoBackendFile) {
    startAs(ladderServiceCode);
    EXPECT_EQ(QXUserDefaults::Instance()->integerForKey("qx.firebase.ad.user.key.prepare_ad_count"),
              restartCount() + 1);
    EXPECT_FALSE(firebase::LocalBackend::exists());
    if (restartCount() == 0) restart();
}

// The id keeps the prefix of code 102 although the service code changes afterwards.
TEST_F(ZRNConfigTest, FixesTheDeviceIdOfTheCodeItStartsAs) {
    startAs(102);
    ZRCConfiguration::Instance()->prepareService(ladderServiceCode);
    EXPECT_TRUE(ZRCGlobal::Instance()->udid().starts_with("102$"));
}

TEST_F(ZRNConfigTest, TheAdsFollowTheManager) {
    startAs(ladderServiceCode);
    EXPECT_EQ(adState(), "banner shown at 11, interstitial loaded, 0 shown");
    EXPECT_EQ(QXFirebaseAd::Instance()->getDefaultAdUnitId(QXFBAdType::Banner, TargetPlatform::IPad),
              "banner-1007-ios");

    auto* manager = ZRNAdManager::Instance();
    manager->hideBanner();
    manager->showInterstitial();
    manager->showInterstitial();
    // Both requests count as shown, and an interstitial is loaded again after the second.
    EXPECT_EQ(adState(), "banner hidden, interstitial loaded, 2 shown");
    EXPECT_FLOAT_EQ(manager->bannerHeight(), 80);
}

}  // namespace
}  // namespace community
