#include "community/screens/lists/RowMenuButton.h"

#include "qorvex/runtime/QXDevice.h"
#include "qorvex/ui/images/QVImageLayer.h"
#include "service/core/theme/ZRCThemeManager.h"

namespace community {
namespace {

constexpr float buttonSide = 35;
constexpr float rightMargin = 10;

}  // namespace

RowMenuButton* RowMenuButton::init(Size rowSize, std::string_view iconFile, float iconScale) {
    const float side = buttonSide * QXDevice::baseScale;
    const float x = rowSize.width - side - rightMargin * QXDevice::baseScale;
    init(Rect{x, (rowSize.height - side) / 2, side, side}, ZRCButtonStyle::Filled);
    setSwallowsTouches(false);

    auto* icon = QVImageLayer::Create()->init(iconFile);
    icon->setFrame({getContentSize().center(), getContentSize()});
    icon->setAnchorPoint({0.5f, 0.5f});
    icon->setColor(ZRCThemeManager::getColor("button_text"));
    icon->setScale(iconScale);
    addChild(icon, frontmostZOrder);
    return this;
}

}  // namespace community
