/*
 * Gives a new label the theme's text colour at construction, before any init runs.
 */
#include "service/ui/widgets/ZRCText.h"

#include "service/core/theme/ZRCThemeManager.h"

namespace service {

ZRCText::ZRCText() {
    QVText::setTextColor(ZRCThemeManager::getColor("text"));
}

ZRCText* ZRCText::init(const Rect& frame) {
    Super::init(frame);
    return this;
}

}  // namespace service
