/*
 * Finds the running service code in a fixed table and sets up the ads from the row it finds: app
 * id and unit ids from the settings, then the load requests, then the banner. The show and hide
 * methods pass straight on to the shared QXFirebaseAd without looking at the table. No state is
 * kept here, so what they act on is whatever prepareAd has configured there.
 */
#include "community/data/ZRNAdManager.h"

#include <algorithm>

#include "platform/engine/storage/Settings.h"
#include "qorvex/firebase/ads/QXFirebaseAd.h"
#include "qorvex/runtime/QXDevice.h"
#include "service/core/ZRCGlobal.h"

namespace community {
namespace {

// Before scaling: with a base scale of 2, bannerHeight gives 160.
constexpr float reservedBannerHeight = 80;

/// The ads of one service code. Each has interstitials.
struct AdPlan {
    ZRCServiceCode code;
    bool hasBanner;
    bool asksForTracking;
};

constexpr AdPlan adPlans[] = {
    {1002, true, true},
    {1003, true, false},
    {1004, false, false},
    {1007, true, true},
};

/// A setting such as "ads.1007.banner.android". The iPhone and the iPad share theirs.
std::string adSetting(const AdPlan& plan, const std::string& name, TargetPlatform platform) {
    // Every platform but Android reads the "ios" setting.
    const char* system = platform == TargetPlatform::Android ? "android" : "ios";
    return Settings::text("ads." + std::to_string(plan.code) + "." + name + "." + system);
}

void setUnitIds(const AdPlan& plan, const std::string& name, QXFBAdType type) {
    // Registers the ids of all three platforms, while the app id is read for the running one only.
    for (const auto platform : {TargetPlatform::Android, TargetPlatform::IPhone, TargetPlatform::IPad}) {
        QXFirebaseAd::Instance()->setDefaultAdUnitId(adSetting(plan, name, platform), type, platform);
    }
}

}  // namespace

void ZRNAdManager::prepareAd() {
    const auto* plan = std::ranges::find(adPlans, ZRCGlobal::serviceCode(), &AdPlan::code);
    // Leaves before the ad library is touched, as for code 1005, which has no row.
    if (plan == std::end(adPlans)) return;

    auto* ads = QXFirebaseAd::Instance();
    ads->prepareAd(adSetting(*plan, "app_id", Application::getTargetPlatform()));
    if (plan->asksForTracking) ads->setAutoRequestTrackingAuthorizationCount(1);

    // The ids go in before the load requests, which name only the ad type.
    setUnitIds(*plan, "interstitial", QXFBAdType::Interstitial);
    if (plan->hasBanner) {
        setUnitIds(*plan, "banner", QXFBAdType::Banner);
        ads->loadRequest(QXFBAdType::Banner);
    }
    ads->loadRequest(QXFBAdType::Interstitial);
    if (plan->hasBanner) showBanner();
}

void ZRNAdManager::showBanner() {
    QXFirebaseAd::Instance()->show(QXFBAdType::Banner);
}

void ZRNAdManager::hideBanner() {
    QXFirebaseAd::Instance()->hide(QXFBAdType::Banner);
}

void ZRNAdManager::showInterstitial() {
    QXFirebaseAd::Instance()->show(QXFBAdType::Interstitial);
}

float ZRNAdManager::bannerHeight() const {
    return reservedBannerHeight * QXDevice::baseScale;
}

}  // namespace community
