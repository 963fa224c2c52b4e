#include "qorvex/runtime/location/QVMapLayerController.h"

#include "qorvex/formats/json/QXJson.h"
#include "qorvex/foundation/records/QXMapData.h"
#include "qorvex/runtime/events/QXEventDispatcher.h"
#include "qorvex/runtime/location/QXLocation.h"

namespace qorvex {
namespace {

constexpr char javaClass[] = "com/qorvex/location/QVMapLayerController";

}  // namespace

QVMapLayerController::QVMapLayerController() {
    createPeer(this, javaClass);
}

QVMapLayerController::~QVMapLayerController() {
    QXObjectNative::releaseNative();
}

QVMapLayerController* QVMapLayerController::init(RefVector<QXMapData> points, SuccessCallback onSuccess,
                                                 ErrorCallback onError) {
    points_ = std::move(points);
    onSuccess_ = std::move(onSuccess);
    onError_ = std::move(onError);
    return this;
}

void QVMapLayerController::show() {
    self_ = this;
    ValueVector places;
    for (const auto& point : points_) {
        if (point) places.emplace_back(point->getDatas());
    }
    callStaticVoidMethod("showStatic", Value(QXJson::stringFromJsonValueVector(places)));
}

void QVMapLayerController::onSuccess() {
    if (onSuccess_) onSuccess_(this);
}

void QVMapLayerController::setLocation(QXLocation* location) {
    location_ = location;
}

void QVMapLayerController::didClose(int64_t handle) {
    if (const auto map = LiveHandles<QVMapLayerController>::find(handle)) map->self_.reset();
}

extern "C" JNIEXPORT void JNICALL Java_com_qorvex_location_QVMapLayerController_nativeClosed(JNIEnv*, jclass,
                                                                                             jlong handle) {
    QXEventDispatcher::post([handle] { QVMapLayerController::didClose(handle); });
}

}  // namespace qorvex
