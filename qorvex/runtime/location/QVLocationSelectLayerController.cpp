#include "qorvex/runtime/location/QVLocationSelectLayerController.h"

#include "qorvex/formats/json/QXJson.h"
#include "qorvex/foundation/values/QXError.h"
#include "qorvex/runtime/events/QXEventDispatcher.h"
#include "qorvex/runtime/java/QXJni.h"
#include "qorvex/runtime/location/QXPermission.h"

namespace qorvex {
namespace {

constexpr char javaClass[] = "com/qorvex/location/QXLocationSelectMap";

}  // namespace

QVLocationSelectLayerController* QVLocationSelectLayerController::init(SuccessCallback onSuccess,
                                                                       ErrorCallback onError) {
    onSuccess_ = std::move(onSuccess);
    onError_ = std::move(onError);
    return this;
}

void QVLocationSelectLayerController::show() {
    if (!QXPermission::Instance()->isLocationEnabled()) {
        QXPermission::Instance()->showAlertUnableLocation();
        return reportError();
    }
    self_ = this;
    QXJni::internalStaticCall(javaClass, "show", this);
}

void QVLocationSelectLayerController::onSuccess() {
    if (onSuccess_) onSuccess_(this);
}

void QVLocationSelectLayerController::reportError() {
    if (onError_) onError_(QXError::Create()->init("", 0, {}));
}

void QVLocationSelectLayerController::didPickLocation(int64_t handle, const std::string& json) {
    const auto picker = LiveHandles<QVLocationSelectLayerController>::find(handle);
    if (!picker) return;
    // Before the callback, which may show the picker again.
    picker->self_.reset();

    const Value point = QXJson::valueFromString(json);
    if (!point.isMap()) return picker->reportError();
    picker->setLocation(QXLocation::Create()->init(point["latitude"].asDouble(), point["longitude"].asDouble()));
    picker->onSuccess();
}

void QVLocationSelectLayerController::didCancel(int64_t handle) {
    if (const auto picker = LiveHandles<QVLocationSelectLayerController>::find(handle)) picker->self_.reset();
}

extern "C" {

JNIEXPORT void JNICALL Java_com_qorvex_location_QXLocationSelectMap_nativeResultLocation(JNIEnv*, jclass, jlong handle,
                                                                                         jstring json) {
    if (!handle) return;
    QXEventDispatcher::post(
        [handle, text = jni::toString(json)] { QVLocationSelectLayerController::didPickLocation(handle, text); });
}

JNIEXPORT void JNICALL Java_com_qorvex_location_QXLocationSelectMap_nativeCancelled(JNIEnv*, jclass, jlong handle) {
    QXEventDispatcher::post([handle] { QVLocationSelectLayerController::didCancel(handle); });
}

}  // extern "C"

}  // namespace qorvex
