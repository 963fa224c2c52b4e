/*
 * Picks the text colour by mode and the focus colour by service code. Construction sets the dark
 * editing colour, and setLabelMode switches between it and the theme's.
 */
#include "service/ui/widgets/ZRCTextField.h"

#include "service/core/ZRCConfiguration.h"
#include "service/core/theme/ZRCThemeManager.h"

namespace service {

namespace {

constexpr Color editingTextColor{30, 30, 30};
constexpr ZRCServiceCode themedFocusCode = 200;

}  // namespace

ZRCTextField::ZRCTextField() {
    QVTextField::setTextColor(QXColor::Create()->init(editingTextColor));
    // Under other codes, or where the theme has no navigation colour, the focus colour stays the
    // base class's.
    if (ZRCConfiguration::Instance()->getServiceCode() != themedFocusCode) return;
    if (const QXColor* color = ZRCThemeManager::getColor("navigation")) setFocusColor(color->getColor4B());
}

ZRCTextField* ZRCTextField::init(const Rect& frame) {
    return init(frame, ZRCTextFieldType::Editable);
}

ZRCTextField* ZRCTextField::init(const Rect& frame, ZRCTextFieldType type) {
    Super::init(frame);
    type_ = type;
    if (type == ZRCTextFieldType::Disabled) setEnabled(false);
    return this;
}

void ZRCTextField::setLabelMode(bool labelMode) {
    Super::setLabelMode(labelMode);
    QXColor* color = labelMode ? ZRCThemeManager::getColor("text") : QXColor::Create()->init(editingTextColor);
    // A theme without a text colour leaves the current one in place.
    if (color) setTextColor(color);
}

}  // namespace service
