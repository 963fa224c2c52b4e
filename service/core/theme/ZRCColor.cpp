/*
 * Extends the foundation colour with a short text form and converts both ways. The `init`
 * overrides leave the work to the base class and return this object under its own type, so calls
 * can be chained.
 */
#include "service/core/theme/ZRCColor.h"

#include <algorithm>
#include <array>

#include "qorvex/foundation/text/QXStringUtils.h"

namespace service {
namespace {

constexpr char separator = ',';
constexpr int missing = -1;

// Turns the mark for a missing component, -1, into 0.
uint8_t byteOf(int component) {
    return static_cast<uint8_t>(std::max(component, 0));
}

}  // namespace

ZRCColor* ZRCColor::init(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) {
    Super::init(red, green, blue, alpha);
    return this;
}

ZRCColor* ZRCColor::init(const Color& color) {
    Super::init(color);
    return this;
}

ZRCColor* ZRCColor::init(const std::string& text) {
    Super::init(text);
    return this;
}

ZRCColor* ZRCColor::initWithHex(int value) {
    Super::initWithHex(value);
    return this;
}

ZRCColor* ZRCColor::init(const QXColor* other) {
    return other ? init(other->getColor4B()) : this;
}

ZRCColor* ZRCColor::colorFromString(const std::string& text) {
    const ValueVector pieces = QXStringUtils::split(text, separator);
    // Has to come before `front()` and `back()` below, which need a text that is not empty.
    if (pieces.empty() || text == "default") return nullptr;

    std::array components{missing, missing, missing};
    // With red left out, one or two pieces count from the other end.
    const bool lacksRed = text.front() == separator;
    const size_t count = std::min(pieces.size(), components.size());
    // For ",20,30" there are two pieces, so filling starts at index 1 and gives (0, 20, 30).
    const size_t first = lacksRed ? components.size() - count : 0;
    for (size_t index = 0; index < count; ++index) components[first + index] = pieces[index].asInt();

    auto& [red, green, blue] = components;
    if (lacksRed) red = missing;
    if (text.back() == separator) blue = missing;
    // A lone middle value was placed at an end above and then cleared: ",20," puts 20 in blue,
    // loses it to the final comma, and gets it back here as green.
    if (red == missing && blue == missing && pieces.size() == 1) green = pieces.front().asInt();
    return Create()->init(byteOf(red), byteOf(green), byteOf(blue), 255);
}

std::string ZRCColor::stringFromColor(const QXColor* color) {
    if (!color) return {};
    // Alpha is not written, so a translucent colour comes back opaque from `colorFromString`.
    const Color bytes = color->getColor4B();
    return QXStringUtils::format("%d,%d,%d", bytes.r, bytes.g, bytes.b);
}

}  // namespace service
