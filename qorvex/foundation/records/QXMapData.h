#pragma once

#include "qorvex/foundation/records/QXModel.h"

namespace qorvex {

/// A point shown on the map screen.
class QXMapData : public QXModel {
    QX_RECORD(QXMapData, QXModel)

public:
    QX_FIELD(Title, "title")
    QX_FIELD(Subtitle, "subtitle")
    QX_FIELD(Latitude, "latitude")
    QX_FIELD(Longitude, "longitude")
};

}  // namespace qorvex
