#include "service/ui/tables/ZRCMenuCell.h"

#include "qorvex/ui/overlays/QVMenu.h"
#include "qorvex/ui/text/QVText.h"
#include "service/core/theme/ZRCThemeManager.h"
#include "service/ui/ColorBlock.h"

namespace service {

namespace {

constexpr int separatorShade = 20;

/// Wraps around below 0.
uint8_t shaded(uint8_t component) {
    return static_cast<uint8_t>(component - separatorShade);
}

}  // namespace

ZRCMenuCell::ZRCMenuCell() {
    if (const QXColor* button = ZRCThemeManager::getColor("button")) {
        const Color fill = button->getColor4B();
        QVTableLayerCell::setSeparatorColor(
            QXColor::Create()->init(shaded(fill.r), shaded(fill.g), shaded(fill.b), 255));
    }
    QVText* text = QVTableLayerCell::getTextLayer();
    text->setTextAlign(QXAlign::Center);
    text->setTextEdgeInsets({});
    text->setTextColor(QXColor::Create()->init(Color::WHITE));
}

ZRCMenuCell* ZRCMenuCell::init(QVMenu* menu, const std::string& identifier) {
    Super::init(identifier);
    menuDelegate_ = menu;
    if (menu) setTouchDepth(menu->getTouchDepth());
    return this;
}

void ZRCMenuCell::layerDidAdd() {
    Super::layerDidAdd();
    addColorBlock(*this, ZRCThemeManager::getColor("button"), {0, 1, getWidth(), getHeight() - 1});
    addColorBlock(*this, ZRCThemeManager::getColor("separator"), {0, 0, getWidth(), 1}, 0);
    if (QVText* text = getTextLayer()) text->setFrame(getBounds());
}

}  // namespace service
