/*
 * Runs the start-up in a fixed order: test devices, service singleton, Firebase app, the services
 * that need that app, and last the ads. The app's options come from a table that maps platform and
 * service code to names of settings. Whether an app exists afterwards decides if sign-in,
 * analytics, database and pending votes are handled at all.
 */
#include "community/data/ZRNConfig.h"

#include "community/data/ZRNAdManager.h"
#include "community/data/stores/ZRNDatabaseManager.h"
#include "platform/engine/storage/Settings.h"
#include "qorvex/firebase/QXFirebase.h"
#include "qorvex/firebase/QXFirebaseAnalytics.h"
#include "qorvex/firebase/ads/QXFirebaseAd.h"
#include "qorvex/firebase/auth/QXFirebaseAuth.h"
#include "qorvex/firebase/database/QXFirebaseDatabase.h"
#include "qorvex/runtime/QVApplication.h"
#include "service/core/ZRCGlobal.h"

namespace community {
namespace {

/// Names the settings that hold the Firebase options of some service codes on one platform.
struct AppOptions {
    const char* platform;
    ZRCServiceCodeRange codes;
    // The end of a setting's name, not the id itself: "android.1002" leads to
    // "firebase.client_ids.android.1002".
    const char* clientId;
    const char* apiKey;
};

constexpr AppOptions appOptions[] = {
    {"android", 1002, "android.1002", "first"}, {"android", {1003, 1006}, "android.shared", "second"},
    {"android", 1007, "android.1007", "first"}, {"ios", 1002, "ios.1002", "first"},
    {"ios", 1003, "ios.1003", "first"},         {"ios", 1004, "ios.1004", "first"},
    {"ios", 1005, "ios.1005", "first"},         {"ios", 1007, "ios.1007", "first"},
};

void createApp(ZRCServiceCode code, const std::string& platform) {
    for (const auto& options : appOptions) {
        // The loop does not stop at a match, so rows of one platform must not overlap, or a second
        // app would be created. Code 1006 on "ios" matches no row and creates none.
        if (platform != options.platform || !isAmong(code, {options.codes})) continue;
        QXFirebase::Instance()->appCreate(Settings::text(std::string("firebase.client_ids.") + options.clientId),
                                          Settings::text(std::string("firebase.api_keys.") + options.apiKey));
    }
}

}  // namespace

void ZRNConfig::preparePlusService() {
    // Set before prepareAd sends the first ad requests.
    QXFirebaseAd::Instance()->setTestDeviceIds({Value(Settings::text("ads.test_device_id"))});

    // The service singleton exists from here on, with the device id of the running code.
    ZRCGlobal::Instance();
    createApp(ZRCGlobal::serviceCode(), QVApplication::Instance()->getPlatform());
    if (QXFirebase::Instance()->app()) {
        QXFirebaseAuth::Instance()->prepareAuth();
        QXFirebaseAnalytics::Instance()->prepareAnalytics();
        QXFirebaseDatabase::Instance()->prepareDatabase();
        ZRNDatabaseManager::Instance()->settlePendingVotes();
    }

    // Stands outside the condition, so ads start even without a Firebase app.
    ZRNAdManager::Instance()->prepareAd();
}

}  // namespace community
