#include "service/ui/tables/ZRCSectionLayer.h"

#include "platform/engine/scene/ColorLayer.h"
#include "qorvex/foundation/values/QXFont.h"
#include "qorvex/runtime/QXDevice.h"
#include "service/core/ZRCConfiguration.h"
#include "service/core/theme/ZRCThemeManager.h"
#include "service/ui/ColorBlock.h"

namespace service {

namespace {

constexpr float labelIndent = 10;
constexpr float labelFontSize = 10;
constexpr ZRCServiceCodes linedCodes = {{300, 301}};
constexpr ZRCServiceCode coloredMenuCode = 101;

}  // namespace

ZRCSectionLayer::ZRCSectionLayer() : label(QVText::Create()) {
    label->setTextEdgeInsets({.left = labelIndent * QXDevice::baseScale});
    label->setFont(QXFont::Create()->init(labelFontSize));
    label->setTextColor(ZRCThemeManager::getColor("section_text"));
    addChild(label);
}

ZRCSectionLayer* ZRCSectionLayer::init(const Rect& frame) {
    return init(frame, ZRCSectionType::Normal);
}

ZRCSectionLayer* ZRCSectionLayer::init(const Rect& frame, ZRCSectionType type) {
    Super::init(frame);
    type_ = type;
    return this;
}

void ZRCSectionLayer::layerDidAdd() {
    Super::layerDidAdd();
    label->setContentSize(getContentSize());

    const ZRCServiceCode code = ZRCConfiguration::Instance()->getServiceCode();
    if (isAmong(code, linedCodes)) {
        const QXColor* line = ZRCThemeManager::getColor("separator");
        addColorBlock(*this, line, {0, getHeight() - 1, getWidth(), 1}, frontmostZOrder);
        addColorBlock(*this, line, {0, 0, getWidth(), 1}, frontmostZOrder);
    }

    const bool isColored = code == coloredMenuCode && type_ == ZRCSectionType::Menu;
    const QXColor* color = isColored ? ZRCThemeManager::getColor("navigation") : nullptr;
    background_ = addColorBlock(*this, color ? color : ZRCThemeManager::getColor("section"), getBounds());
}

}  // namespace service
