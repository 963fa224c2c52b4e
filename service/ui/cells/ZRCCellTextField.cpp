#include "service/ui/cells/ZRCCellTextField.h"

#include "qorvex/runtime/QXDevice.h"
#include "service/ui/widgets/ZRCTextField.h"

namespace service {

namespace {

constexpr float fieldWidth = 200;

}  // namespace

ZRCCellTextField::ZRCCellTextField() : textField_(ZRCTextField::Create()) {}

ZRCCellTextField* ZRCCellTextField::init(const std::string& identifier) {
    Super::init(identifier);
    return this;
}

void ZRCCellTextField::setDelegate(QVTextFieldDelegate* delegate) {
    textField_->delegate = delegate;
}

void ZRCCellTextField::setText(const std::string& text) {
    textField_->setText(text);
}

void ZRCCellTextField::setUserObject(Ref* object) {
    textField_->setUserObject(object);
}

void ZRCCellTextField::layerDidAdd() {
    Super::layerDidAdd();
    addControl(textField_);
}

void ZRCCellTextField::layoutSublayers() {
    Super::layoutSublayers();
    textField_->setFrame(centredControlFrame(controlStart(), fieldWidth * QXDevice::baseScale));
}

}  // namespace service
