#pragma once

#include "service/ui/cells/ZRCCell.h"

namespace service {

/// The form row for an on/off value. It shows only its title: the form adds the switch.
class ZRCCellSwitch : public ZRCCell {
    QX_CLASS(ZRCCellSwitch, ZRCCell)

public:
    using Super::init;
    ZRCCellSwitch* init(const std::string& identifier) override {
        Super::init(identifier);
        return this;
    }
};

}  // namespace service
