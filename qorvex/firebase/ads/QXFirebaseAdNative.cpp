#include "qorvex/firebase/ads/QXFirebaseAdNative.h"

#include "qorvex/formats/json/QXJson.h"
#include "qorvex/runtime/events/QXEventDispatcher.h"

namespace qorvex {

QXFirebaseAdNative::QXFirebaseAdNative() {
    createPeer(this, "com/qorvex/firebase/QXFirebaseAdNative");
}

QXFirebaseAdNative::~QXFirebaseAdNative() {
    releaseNative();
}

void QXFirebaseAdNative::refreshAd() {
    callStaticVoidMethod("refreshAdStatic");
}

extern "C" JNIEXPORT void JNICALL Java_com_qorvex_firebase_QXFirebaseAdNative_nativeSetAdNativeData(JNIEnv*, jclass,
                                                                                                    jlong handle,
                                                                                                    jstring json) {
    QXEventDispatcher::post([handle, text = jni::toString(json)] {
        const auto bridge = LiveHandles<QXFirebaseAdNative>::find(handle);
        const ValueMap assets = QXJson::valueFromString(text).asMap();
        if (bridge && !assets.empty()) bridge->setNativeData(QXFBAdNativeData::Create()->init(assets));
    });
}

}  // namespace qorvex
