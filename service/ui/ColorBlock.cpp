/*
 * Draws solid rectangles in theme colours; a missing colour either leaves the rectangle out or is
 * replaced by a fallback.
 */
#include "service/ui/ColorBlock.h"

#include "platform/engine/scene/ColorLayer.h"
#include "service/core/theme/ZRCThemeManager.h"

namespace service {

ColorLayer* addColorBlock(Node& parent, const QXColor* color, const Rect& frame, int zOrder) {
    if (!color) return nullptr;
    ColorLayer* block = ColorLayer::create(color->getColor4B(), frame.size);
    block->setPosition(frame.origin);
    parent.addChild(block, zOrder);
    return block;
}

QXColor* themeColorOr(const std::string& key, Color fallback) {
    QXColor* color = ZRCThemeManager::getColor(key);
    // A colour that was found belongs to the palette, so callers must not change it.
    return color ? color : QXColor::Create()->init(fallback);
}

}  // namespace service
