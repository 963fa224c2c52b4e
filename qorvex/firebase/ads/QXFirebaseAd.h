#pragma once

#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "platform/engine/app/Application.h"
#include "platform/engine/base/LiveHandles.h"
#include "qorvex/foundation/QXObject.h"
#include "qorvex/foundation/QXObjectNative.h"

namespace qorvex {

class QXFBAdRequest;

/// Loading, showing and hiding ignore any other number.
enum class QXFBAdType { Banner = 100, Interstitial = 101 };

/// Banners and interstitials. The ads live in the Java peer, which pulls its ids from here on any thread and reports
/// nothing back. Everything else is for the rendering thread.
class QXFirebaseAd : public QXObject, public QXObjectNative {
    QX_KIND(QXFirebaseAd, QXObject)
    QX_SINGLETON(QXFirebaseAd)

public:
    QXFirebaseAd();
    ~QXFirebaseAd() override;

    /// Also counts the call, over all launches, in the user defaults.
    virtual void prepareAd(const std::string& appId);
    std::string getAdAppId() const;

    void setDefaultAdUnitId(const std::string& unitId, QXFBAdType type, TargetPlatform platform);
    /// Empty when none was set.
    std::string getDefaultAdUnitId(QXFBAdType type, TargetPlatform platform = Application::getTargetPlatform()) const;

    void loadRequest(QXFBAdType type, QXFBAdRequest* request = nullptr);
    void show(QXFBAdType type);
    /// Only a banner can be hidden.
    void hide(QXFBAdType type);

    /// In pixels of this screen.
    float bannerHeight() const;
    int getBannerPositionType() const { return bannerPositionType; }

    // Only stored.
    virtual ValueVector getTestDeviceIds() const { return testDeviceIds_; }
    virtual void setTestDeviceIds(ValueVector ids) { testDeviceIds_ = std::move(ids); }
    virtual int getAutoRequestTrackingAuthorizationCount() const { return trackingAuthorizationCount_; }
    virtual void setAutoRequestTrackingAuthorizationCount(int count) { trackingAuthorizationCount_ = count; }

    // These do nothing on this platform.
    void setAdBannerPosition(int /*positionType*/) {}
    void requestTrackingAuthorization() {}
    void test(int /*type*/) {}

private:
    static constexpr int bannerPositionType = 11;

    LiveHandles<QXFirebaseAd>::Entry liveHandle_{this};
    ValueVector testDeviceIds_;
    int prepareCount_ = 0;
    int trackingAuthorizationCount_ = 0;

    mutable std::mutex idsMutex_;
    std::string appId_;
    std::map<std::string, std::string> defaultUnitIds_;
};

}  // namespace qorvex
