#pragma once

#include "qorvex/foundation/records/QXModel.h"

namespace qorvex {

/// The texts and pictures of an ad that the app draws itself.
class QXFBAdNativeData : public QXModel {
    QX_RECORD(QXFBAdNativeData, QXModel)

public:
    QX_FIELD(AdUnitID, "ad_unit_id")
    QX_FIELD(Headline, "headline")
    QX_FIELD(Advertiser, "advertiser")
    QX_FIELD(Body, "body")
    QX_FIELD(IconImageUrl, "icon_image_url")
    QX_FIELD(FirstImageUrl, "first_image_url")
    QX_VECTOR_FIELD(Images, "images")
};

}  // namespace qorvex
