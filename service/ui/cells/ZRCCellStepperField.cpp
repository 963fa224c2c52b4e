#include "service/ui/cells/ZRCCellStepperField.h"

#include "qorvex/runtime/QXDevice.h"
#include "service/ui/widgets/ZRCStepperField.h"

namespace service {

namespace {

constexpr float stepperWidth = 120;
constexpr float rightMargin = 10;

}  // namespace

ZRCCellStepperField::ZRCCellStepperField() : stepperField_(ZRCStepperField::Create()) {}

ZRCCellStepperField* ZRCCellStepperField::init(const std::string& identifier) {
    Super::init(identifier);
    return this;
}

void ZRCCellStepperField::setUserObject(Ref* object) {
    stepperField_->setUserObject(object);
}

void ZRCCellStepperField::layerDidAdd() {
    Super::layerDidAdd();
    addControl(stepperField_);
}

void ZRCCellStepperField::layoutSublayers() {
    Super::layoutSublayers();
    const float scale = QXDevice::baseScale;
    stepperField_->setFrame(
        centredControlFrame(getWidth() - (stepperWidth + rightMargin) * scale, stepperWidth * scale));
}

}  // namespace service
