#pragma once

#include "qorvex/ui/images/QVImageLayer.h"
#include "service/Namespace.h"

namespace service {

/// Any other number gives an icon without a picture.
enum class ZRCIconType { DisclosureIndicator = 0 };

/// One of the service's stock pictures.
class ZRCIcon : public QVImageLayer {
    QX_CLASS(ZRCIcon, QVImageLayer)

public:
    using Super::init;
    virtual ZRCIcon* init(const Rect& frame, ZRCIconType type);
};

}  // namespace service
