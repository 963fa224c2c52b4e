#include "qorvex/firebase/ads/QXFirebaseAdNativeLayerController.h"

#include "qorvex/runtime/java/QXJni.h"

namespace qorvex {

QXFirebaseAdNativeLayerController::QXFirebaseAdNativeLayerController() {
    createPeer(this, "com/qorvex/firebase/QXFirebaseAdNativeLayerController");
}

QXFirebaseAdNativeLayerController::~QXFirebaseAdNativeLayerController() {
    releaseNative();
}

void QXFirebaseAdNativeLayerController::show() {
    retain();
    QXJni::callStaticVoidMethod(javaClassPath(), "show");
}

}  // namespace qorvex
