#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/base/LiveHandles.h"
#include "qorvex/foundation/QXObject.h"
#include "qorvex/runtime/location/QXLocation.h"

namespace qorvex {

class QXError;

/// The place picker. The Java half draws it, so this is no screen controller. Create it, show it and forget it: it
/// lives until the user has answered. A cancelled picker calls nothing, and the callbacks may outlive their screen.
class QVLocationSelectLayerController : public QXObject {
    QX_CLASS(QVLocationSelectLayerController, QXObject)

public:
    using SuccessCallback = std::function<void(QVLocationSelectLayerController*)>;
    using ErrorCallback = std::function<void(QXError*)>;

    using Super::init;
    virtual QVLocationSelectLayerController* init(SuccessCallback onSuccess, ErrorCallback onError);

    /// Without the location permission it shows an alert instead, and calls the error callback at once.
    void show();

    /// Calls the success callback.
    void onSuccess();

    /// The chosen place; null until there is one.
    virtual QXLocation* getLocation() const { return location_; }
    virtual void setLocation(QXLocation* location) { location_ = location; }

    /// Only stored.
    virtual const std::string& getNavigationBarTitle() const { return navigationBarTitle_; }
    virtual void setNavigationBarTitle(const std::string& title) { navigationBarTitle_ = title; }

    // The Java screen's answers, on the rendering thread. The handle of a picker that has gone is ignored.

    /// Anything but a JSON object is reported as an error.
    static void didPickLocation(int64_t handle, const std::string& json);
    static void didCancel(int64_t handle);

private:
    void reportError();

    std::string navigationBarTitle_;
    RefPtr<QXLocation> location_;
    SuccessCallback onSuccess_;
    ErrorCallback onError_;
    /// Set while the Java screen is open.
    RefPtr<QVLocationSelectLayerController> self_;
    LiveHandles<QVLocationSelectLayerController>::Entry handle_{this};
};

}  // namespace qorvex
