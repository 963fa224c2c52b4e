#pragma once

#include "service/ui/cells/ZRCCell.h"

namespace service {

class ZRCButton;

/// A form row with a button near its right edge.
class ZRCCellButton : public ZRCCell {
    QX_CLASS(ZRCCellButton, ZRCCell)

public:
    ZRCCellButton();

    using Super::init;
    ZRCCellButton* init(const std::string& identifier) override;

    ZRCButton* getButton() const { return button_; }

    void layoutSublayers() override;

private:
    RefPtr<ZRCButton> button_;
};

}  // namespace service
