#include "service/core/ZRCUtils.h"

#include "service/core/theme/ZRCColor.h"

namespace service {

Value ZRCUtils::getFirstValue(const ValueVector& values) {
    return values.empty() ? Value() : values.front();
}

QXColor* ZRCUtils::colorFromString(const std::string& text) {
    const ZRCColor* color = ZRCColor::colorFromString(text);
    return color ? color->clone() : nullptr;
}

std::string ZRCUtils::stringFromColor(const QXColor* color) {
    return ZRCColor::stringFromColor(color);
}

}  // namespace service
