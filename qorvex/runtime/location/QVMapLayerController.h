#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/base/LiveHandles.h"
#include "platform/engine/base/RefVector.h"
#include "qorvex/foundation/QXObject.h"
#include "qorvex/foundation/QXObjectNative.h"

namespace qorvex {

class QXError;
class QXLocation;
class QXMapData;

/// Shows a list of places. The Java half draws it, so this is no screen controller. It keeps itself alive while it is
/// shown. The user chooses nothing on it: only the owner's `onSuccess` runs a callback.
class QVMapLayerController : public QXObject, public QXObjectNative {
    QX_CLASS(QVMapLayerController, QXObject)

public:
    using SuccessCallback = std::function<void(QVMapLayerController*)>;
    using ErrorCallback = std::function<void(QXError*)>;

    QVMapLayerController();
    ~QVMapLayerController() override;

    using Super::init;
    virtual QVMapLayerController* init(RefVector<QXMapData> points, SuccessCallback onSuccess, ErrorCallback onError);

    void show();

    /// Calls the success callback.
    void onSuccess();

    // These two are only stored.
    virtual QXLocation* getLocation() const { return location_; }
    virtual void setLocation(QXLocation* location);
    virtual const std::string& getNavigationBarTitle() const { return navigationBarTitle_; }
    virtual void setNavigationBarTitle(const std::string& title) { navigationBarTitle_ = title; }

    /// The Java screen's farewell, on the rendering thread. The handle of a map that has gone is ignored.
    static void didClose(int64_t handle);

private:
    std::string navigationBarTitle_;
    RefPtr<QXLocation> location_;
    SuccessCallback onSuccess_;
    ErrorCallback onError_;
    RefVector<QXMapData> points_;
    /// Set while the Java screen is open.
    RefPtr<QVMapLayerController> self_;
    LiveHandles<QVMapLayerController>::Entry handle_{this};
};

}  // namespace qorvex
