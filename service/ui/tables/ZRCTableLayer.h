#pragma once

#include "qorvex/screens/tables/QVTableLayer.h"
#include "service/Namespace.h"

namespace service {

/// A table with separators in the theme's colour.
class ZRCTableLayer : public QVTableLayer {
    QX_CLASS(ZRCTableLayer, QVTableLayer)

public:
    ZRCTableLayer();

    using Super::init;
    ZRCTableLayer* init(const Rect& frame) override;
};

}  // namespace service
