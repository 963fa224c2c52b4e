/*
 * Subscribes to a device sensor through a Java object and brings its readings back to the
 * delegate. `init` stores the type and creates the Java object; each reading then arrives in the
 * native callback, which queues a task that finds the sensor again and hands its delegate a new
 * event.
 */
#include "qorvex/runtime/sensors/QXSensor.h"

#include "qorvex/foundation/collections/QXDictionary.h"
#include "qorvex/foundation/values/QXNumber.h"
#include "qorvex/runtime/events/QXEventDispatcher.h"
#include "qorvex/runtime/java/QXJni.h"
#include "qorvex/runtime/sensors/QXSensorEvent.h"

namespace qorvex {
namespace {

constexpr char javaClass[] = "com/qorvex/QXSensor";

}  // namespace

QXSensor::~QXSensor() {
    _releaseInternal();
}

QXSensor* QXSensor::init(QXSensorType type) {
    // Set first, because `_createInternal` reads it.
    type_ = type;
    _createInternal();
    return this;
}

jobject QXSensor::_createInternal() {
    // Once the reference is overwritten, the earlier Java object could no longer be unregistered
    // from here.
    if (javaSensor_) _releaseInternal();
    auto* options = QXDictionary::Create();
    options->setObject("type", QXNumber::createWithInt(static_cast<int>(type_)));
    javaSensor_ = QXJni::internalStaticCall(javaClass, "createSensor", this, options);
    return javaSensor_;
}

void QXSensor::_releaseInternal() {
    QXJni::staticCall(javaClass, "unregisterSensor", javaSensor_.get());
    javaSensor_.reset();
}

extern "C" JNIEXPORT void JNICALL Java_com_qorvex_QXSensor_nativeSensorChanged(JNIEnv*, jclass, jlong handle,
                                                                               jfloat value0, jfloat value1,
                                                                               jfloat value2) {
    if (!handle) return;
    // The sensor may be destroyed before the task runs, so the task carries a ticket instead of a
    // pointer and drops the reading if the lookup fails.
    QXEventDispatcher::post([=, ticket = LiveHandles<QXSensor>::Ticket(handle)] {
        const auto sensor = ticket.find();
        if (!sensor) return;
        auto* event = QXSensorEvent::Create();
        event->setValue0(value0);
        event->setValue1(value1);
        event->setValue2(value2);
        if (auto* delegate = sensor->getDelegate()) delegate->sensorChanged(sensor, event);
    });
}

}  // namespace qorvex
