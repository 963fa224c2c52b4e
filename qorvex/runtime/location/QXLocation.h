#pragma once

#include "qorvex/foundation/QXObject.h"
#include "qorvex/runtime/location/QXLocationCoordinate2D.h"

namespace qorvex {

/// A coordinate as an object.
class QXLocation : public QXObject {
    QX_CLASS(QXLocation, QXObject)

public:
    using Super::init;
    virtual QXLocation* init(double latitude, double longitude) {
        coordinate_ = {latitude, longitude};
        return this;
    }

    double getLatitude() const { return coordinate_.latitude; }
    double getLongitude() const { return coordinate_.longitude; }
    QXLocationCoordinate2D getCoordinate() const { return coordinate_; }

private:
    QXLocationCoordinate2D coordinate_;
};

}  // namespace qorvex
