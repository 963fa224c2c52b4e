#pragma once

#include <cstdint>

#include "platform/engine/base/LiveHandles.h"
#include "platform/engine/jni/JavaRef.h"
#include "qorvex/foundation/QXObject.h"

namespace qorvex {

class QXSensor;
class QXSensorEvent;

/// The Java half gets the number as it is.
enum class QXSensorType : int32_t { None = 0, Accelerometer = 1, MagneticField = 2, Orientation = 3, Gyroscope = 4 };

class QXSensorDelegate {
public:
    virtual ~QXSensorDelegate() = default;

    /// Called on the rendering thread, in the frame after the reading.
    virtual void sensorChanged(QXSensor*, QXSensorEvent*) {}
};

/// A subscription to one of the device's motion sensors, from `init` until it is destroyed.
class QXSensor : public QXObject {
    QX_CLASS(QXSensor, QXObject)

public:
    ~QXSensor() override;

    using Super::init;
    virtual QXSensor* init(QXSensorType type);

    /// Not retained; the owner clears it before it goes away.
    virtual QXSensorDelegate* getDelegate() const { return delegate_; }
    virtual void setDelegate(QXSensorDelegate* delegate) { delegate_ = delegate; }

    /// These two do nothing.
    void start() {}
    void end() {}

    /// Subscribes, in place of any earlier subscription. Null when the device has no such sensor.
    jobject _createInternal();
    void _releaseInternal();

private:
    QXSensorDelegate* delegate_ = nullptr;
    QXSensorType type_ = QXSensorType::None;
    LiveHandles<QXSensor>::Entry handle_{this};
    jni::GlobalRef javaSensor_;
};

}  // namespace qorvex
