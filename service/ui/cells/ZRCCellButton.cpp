#include "service/ui/cells/ZRCCellButton.h"

#include "qorvex/runtime/QXDevice.h"
#include "service/ui/widgets/ZRCButton.h"

namespace service {

namespace {

constexpr Size buttonSize{80, 30};
constexpr float rightMargin = 20;

}  // namespace

ZRCCellButton::ZRCCellButton() : button_(ZRCButton::Create()->init(ZRCButtonType::Normal)) {
    button_->setAnchorPoint({1, 0.5f});
    addChild(button_);
}

ZRCCellButton* ZRCCellButton::init(const std::string& identifier) {
    Super::init(identifier);
    return this;
}

void ZRCCellButton::layoutSublayers() {
    Super::layoutSublayers();
    const float scale = QXDevice::baseScale;
    button_->setFrame({{getWidth() - rightMargin * scale, getHeight() / 2}, buttonSize * scale});
}

}  // namespace service
