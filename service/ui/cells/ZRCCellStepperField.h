#pragma once

#include "service/ui/cells/ZRCCell.h"

namespace service {

class ZRCStepperField;

/// A form row with a stepper, which also gets the row's user object, so that its targets can tell the rows apart.
class ZRCCellStepperField : public ZRCCell {
    QX_CLASS(ZRCCellStepperField, ZRCCell)

public:
    ZRCCellStepperField();

    using Super::init;
    ZRCCellStepperField* init(const std::string& identifier) override;

    ZRCStepperField* getStepperField() const { return stepperField_; }

    void setUserObject(Ref* object) override;
    void layerDidAdd() override;
    void layoutSublayers() override;

private:
    RefPtr<ZRCStepperField> stepperField_;
};

}  // namespace service
