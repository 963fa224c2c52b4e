/*
 * Looks up the separator colour in the theme once, at construction; init only passes the frame on.
 */
#include "service/ui/tables/ZRCTableLayer.h"

#include "service/core/theme/ZRCThemeManager.h"

namespace service {

ZRCTableLayer::ZRCTableLayer() {
    QVTableLayer::setSeparatorColor(ZRCThemeManager::getColor("separator"));
}

ZRCTableLayer* ZRCTableLayer::init(const Rect& frame) {
    Super::init(frame);
    return this;
}

}  // namespace service
