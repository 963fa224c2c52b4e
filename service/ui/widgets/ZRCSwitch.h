#pragma once

#include "qorvex/ui/controls/QVSwitch.h"
#include "service/Namespace.h"

namespace service {

/// The framework's switch, unchanged, so that a service screen names a service class for each of its controls.
class ZRCSwitch : public QVSwitch {
    QX_CLASS(ZRCSwitch, QVSwitch)

public:
    using Super::init;
    ZRCSwitch* init(const Rect& frame) override {
        Super::init(frame);
        return this;
    }
};

}  // namespace service
