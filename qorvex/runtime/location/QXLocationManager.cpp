#include "qorvex/runtime/location/QXLocationManager.h"

#include "qorvex/formats/json/QXJson.h"
#include "qorvex/foundation/collections/QXDictionary.h"
#include "qorvex/foundation/values/QXError.h"
#include "qorvex/foundation/values/QXValue.h"
#include "qorvex/runtime/events/QXEventDispatcher.h"
#include "qorvex/runtime/java/QXJni.h"
#include "qorvex/runtime/location/QXLocation.h"

namespace qorvex {
namespace {

constexpr char javaClass[] = "com/qorvex/LocationBridge";
constexpr char latitudeKey[] = "latitude";
constexpr char longitudeKey[] = "longitude";
constexpr char errorDomain[] = "kCLErrorDomain";
constexpr long errorCode = 1;

using Report = void (*)(QXLocationManager*, const std::string& json);

QXLocation* locationOrNull(const Value& latitude, const Value& longitude) {
    const auto isDegrees = [](const Value& value) { return value.isNumber() || value.isText(); };
    if (!isDegrees(latitude) || !isDegrees(longitude)) return nullptr;
    return QXLocation::Create()->init(latitude.asDouble(), longitude.asDouble());
}

void reportLocation(QXLocationManager* manager, const std::string& json) {
    const auto* point = kindCast<QXDictionary>(QXJson::objectFromString(json));
    if (!point) return;
    auto* location =
        locationOrNull(point->valueForKey(latitudeKey)->asValue(), point->valueForKey(longitudeKey)->asValue());
    if (location) manager->getDelegate()->locationManagerDidUpdateToLocation(manager, location, nullptr);
}

void reportLocations(QXLocationManager* manager, const std::string& json) {
    const Value point = QXJson::valueFromString(json);
    auto* location = locationOrNull(point[latitudeKey], point[longitudeKey]);
    if (location) manager->getDelegate()->locationManagerDidUpdateLocations(manager, {location});
}

void reportFailure(QXLocationManager* manager, const std::string& /*json*/) {
    auto* error = QXError::Create()->init(errorDomain, errorCode, {});
    manager->getDelegate()->locationManagerDidFailWithError(manager, error);
}

void postToDelegate(jlong handle, jstring json, Report report) {
    if (!handle || !json) return;
    QXEventDispatcher::post(
        [ticket = LiveHandles<QXLocationManager>::Ticket(handle), text = jni::toString(json), report] {
            const auto manager = ticket.find();
            if (manager && manager->getDelegate()) report(manager, text);
        });
}

}  // namespace

QXLocationManager::QXLocationManager()
    : javaManager_(QXJni::internalStaticCall(javaClass, "createLocationManager", this)) {}

QXLocationManager::~QXLocationManager() {
    QXJni::staticCall(javaClass, "releaseLocationManager", javaManager_.get());
}

void QXLocationManager::startUpdatingLocation() {
    QXJni::staticCall(javaClass, "startUpdatingLocation", javaManager_.get());
}

void QXLocationManager::stopUpdatingLocation() {
    QXJni::staticCall(javaClass, "stopUpdatingLocation", javaManager_.get());
}

bool QXLocationManager::canGetLocation() {
    return QXJni::boolStaticCall(javaClass, "canGetLocation");
}

extern "C" {

JNIEXPORT void JNICALL Java_com_qorvex_LocationBridge_nativeLocationManagerDidUpdateToLocation(JNIEnv*, jclass,
                                                                                               jlong manager,
                                                                                               jstring json) {
    postToDelegate(manager, json, reportLocation);
}

JNIEXPORT void JNICALL Java_com_qorvex_LocationBridge_nativeLocationManagerDidUpdateLocations(JNIEnv*, jclass,
                                                                                              jlong manager,
                                                                                              jstring json) {
    postToDelegate(manager, json, reportLocations);
}

JNIEXPORT void JNICALL Java_com_qorvex_LocationBridge_nativeLocationManagerDidFailWithError(JNIEnv*, jclass,
                                                                                            jlong manager,
                                                                                            jstring json) {
    postToDelegate(manager, json, reportFailure);
}

}  // extern "C"

}  // namespace qorvex
