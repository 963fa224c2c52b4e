#include "qorvex/firebase/ads/QXFirebaseAd.h"

#include "platform/engine/app/Display.h"
#include "platform/engine/base/SaturatingCast.h"
#include "qorvex/foundation/text/QXStringUtils.h"
#include "qorvex/runtime/QXUserDefaults.h"

namespace qorvex {
namespace {

constexpr char prepareCountKey[] = "qx.firebase.ad.user.key.prepare_ad_count";

constexpr float bannerPoints = 50;
constexpr float pointsPerInch = 163;

std::string unitKey(QXFBAdType type, TargetPlatform platform) {
    return QXStringUtils::format("%d-%d", static_cast<int>(type), static_cast<int>(platform));
}

}  // namespace

QXFirebaseAd::QXFirebaseAd() {
    createPeer(this, "com/qorvex/firebase/QXFirebaseAd");
    prepareCount_ = QXUserDefaults::Instance()->integerForKey(prepareCountKey);
}

QXFirebaseAd::~QXFirebaseAd() {
    releaseNative();
}

void QXFirebaseAd::prepareAd(const std::string& appId) {
    {
        const std::lock_guard lock(idsMutex_);
        appId_ = appId;
    }
    callStaticVoidMethod("prepareAd", Value(appId));

    prepareCount_ = saturatingCast<int>(prepareCount_ + 1.0);
    QXUserDefaults::Instance()->setIntegerForKey(prepareCountKey, prepareCount_);
    QXUserDefaults::Instance()->synchronize();
}

std::string QXFirebaseAd::getAdAppId() const {
    const std::lock_guard lock(idsMutex_);
    return appId_;
}

void QXFirebaseAd::setDefaultAdUnitId(const std::string& unitId, QXFBAdType type, TargetPlatform platform) {
    const std::lock_guard lock(idsMutex_);
    defaultUnitIds_[unitKey(type, platform)] = unitId;
}

std::string QXFirebaseAd::getDefaultAdUnitId(QXFBAdType type, TargetPlatform platform) const {
    const std::lock_guard lock(idsMutex_);
    const auto found = defaultUnitIds_.find(unitKey(type, platform));
    return found != defaultUnitIds_.end() ? found->second : "";
}

void QXFirebaseAd::loadRequest(QXFBAdType type, QXFBAdRequest* /*request*/) {
    switch (type) {
    case QXFBAdType::Banner: return callStaticVoidMethod("loadRequestBanner");
    case QXFBAdType::Interstitial: return callStaticVoidMethod("loadRequestInterstitial");
    }
}

void QXFirebaseAd::show(QXFBAdType type) {
    switch (type) {
    case QXFBAdType::Banner: return callStaticVoidMethod("showBanner");
    case QXFBAdType::Interstitial: return callStaticVoidMethod("showInterstitial");
    }
}

void QXFirebaseAd::hide(QXFBAdType type) {
    if (type == QXFBAdType::Banner) callStaticVoidMethod("hideBanner");
}

float QXFirebaseAd::bannerHeight() const {
    return static_cast<float>(Display::getDpi()) / pointsPerInch * bannerPoints;
}

extern "C" {

JNIEXPORT jstring JNICALL Java_com_qorvex_firebase_QXFirebaseAd_nativeGetDefaultAdUnitId(JNIEnv*, jclass, jint type) {
    return jni::toJavaString(QXFirebaseAd::Instance()->getDefaultAdUnitId(QXFBAdType{type}, TargetPlatform::Android))
        .release();
}

JNIEXPORT jstring JNICALL Java_com_qorvex_firebase_QXFirebaseAd_nativeGetAdAppId(JNIEnv*, jclass) {
    return jni::toJavaString(QXFirebaseAd::Instance()->getAdAppId()).release();
}

JNIEXPORT jint JNICALL Java_com_qorvex_firebase_QXFirebaseAd_nativeGetBannerPositionType(JNIEnv*, jclass,
                                                                                         jlong handle) {
    // The bridge is never released, so any thread may look for it.
    const auto bridge = LiveHandles<QXFirebaseAd>::find(handle);
    return bridge ? bridge->getBannerPositionType() : -1;
}

}  // extern "C"

}  // namespace qorvex
