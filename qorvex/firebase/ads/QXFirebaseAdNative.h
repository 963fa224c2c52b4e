#pragma once

#include "platform/engine/base/LiveHandles.h"
#include "qorvex/firebase/ads/QXFBAdNativeData.h"
#include "qorvex/foundation/QXObject.h"
#include "qorvex/foundation/QXObjectNative.h"

namespace qorvex {

/// Loads ads that the app draws itself. For the rendering thread.
class QXFirebaseAdNative : public QXObject, public QXObjectNative {
    QX_KIND(QXFirebaseAdNative, QXObject)
    QX_SINGLETON(QXFirebaseAdNative)

public:
    QXFirebaseAdNative();
    ~QXFirebaseAdNative() override;

    /// The ad replaces the native data in a later frame. Nothing tells of that, or of a failure.
    void refreshAd();

    /// Null until an ad has arrived.
    virtual QXFBAdNativeData* getNativeData() const { return nativeData_; }
    virtual void setNativeData(QXFBAdNativeData* data) { nativeData_ = data; }

    /// The platform's own ad object; only stored, and not owned.
    virtual void* getNativeAdInternal() const { return nativeAdInternal_; }
    virtual void setNativeAdInternal(void* ad) { nativeAdInternal_ = ad; }

    /// Does nothing on this platform.
    void test() {}

private:
    LiveHandles<QXFirebaseAdNative>::Entry liveHandle_{this};
    RefPtr<QXFBAdNativeData> nativeData_;
    void* nativeAdInternal_ = nullptr;
};

}  // namespace qorvex
