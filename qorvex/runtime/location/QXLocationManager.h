#pragma once

#include "platform/engine/base/LiveHandles.h"
#include "platform/engine/base/RefVector.h"
#include "platform/engine/jni/JavaRef.h"
#include "qorvex/foundation/QXObject.h"

namespace qorvex {

class QXError;
class QXLocation;
class QXLocationManager;

/// Called on the rendering thread, in the frame after the device's report.
class QXLocationManagerDelegate {
public:
    virtual ~QXLocationManagerDelegate() = default;

    /// `oldLocation` is always null.
    virtual void locationManagerDidUpdateToLocation(QXLocationManager*, QXLocation* /*newLocation*/,
                                                    QXLocation* /*oldLocation*/) {}
    virtual void locationManagerDidUpdateLocations(QXLocationManager*, const RefVector<QXLocation>&) {}
    virtual void locationManagerDidFailWithError(QXLocationManager*, QXError*) {}
};

/// Follows the device's own location. A report that lacks a latitude or a longitude is dropped.
class QXLocationManager : public QXObject {
    QX_CLASS(QXLocationManager, QXObject)

public:
    QXLocationManager();
    ~QXLocationManager() override;

    /// Not retained; the owner clears it before it goes away.
    virtual QXLocationManagerDelegate* getDelegate() const { return delegate_; }
    virtual void setDelegate(QXLocationManagerDelegate* delegate) { delegate_ = delegate; }

    void startUpdatingLocation();
    void stopUpdatingLocation();

    /// Whether the device has a source of locations.
    static bool canGetLocation();

private:
    QXLocationManagerDelegate* delegate_ = nullptr;
    LiveHandles<QXLocationManager>::Entry handle_{this};
    jni::GlobalRef javaManager_;
};

}  // namespace qorvex
