#pragma once

#include "qorvex/foundation/QXObject.h"
#include "qorvex/runtime/location/QXLocationCoordinate2D.h"

namespace qorvex {

/// A place as a document field. A document carries at most one.
class QXFBFSValueGeoPoint : public QXObject {
    QX_CLASS(QXFBFSValueGeoPoint, QXObject)

public:
    using Super::init;
    virtual QXFBFSValueGeoPoint* init(QXLocationCoordinate2D coordinate) {
        latitude_ = coordinate.latitude;
        longitude_ = coordinate.longitude;
        return this;
    }

    virtual double getLatitude() const { return latitude_; }
    virtual void setLatitude(double latitude) { latitude_ = latitude; }
    virtual double getLongitude() const { return longitude_; }
    virtual void setLongitude(double longitude) { longitude_ = longitude; }

private:
    double latitude_ = 0;
    double longitude_ = 0;
};

}  // namespace qorvex
