/*
 * Builds a colour from bytes, a packed integer or text, and gives it back as bytes, fractions or
 * text. `getColorString` writes the form that `parseColor` reads, so a colour survives the round
 * trip.
 */
#include "qorvex/foundation/values/QXColor.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>

#include "platform/engine/base/SaturatingCast.h"
#include "qorvex/foundation/text/QXStringUtils.h"

namespace qorvex {

namespace {

constexpr uint8_t opaque = 255;
constexpr float fullComponent = 255;

std::optional<Color> parseColor(const std::string& text) {
    const size_t open = text.find('{');
    const size_t close = text.find('}');
    // A missing "{" is `npos`, which is greater than any `close`, so the second test catches it
    // too. Text outside the braces is ignored.
    if (close == std::string::npos || open > close) return std::nullopt;
    const std::string body = text.substr(open + 1, close - open - 1);
    if (body.find('{') != std::string::npos || std::ranges::count(body, ',') != 3) return std::nullopt;

    std::array<uint8_t, 4> components{};
    size_t start = 0;
    for (size_t index = 0; index < components.size(); ++index) {
        const size_t comma = body.find(',', start);
        const std::string part = body.substr(start, comma - start);
        // Blue and alpha may be left empty.
        if (part.empty() && index < 2) return std::nullopt;
        // An empty part or one without a number reads as 0, so "{10,20,,}" has no blue and is
        // fully clear. Only the low byte is kept: 300 becomes 44.
        components[index] = static_cast<uint8_t>(saturatingCast<int>(std::strtof(part.c_str(), nullptr)));
        // After the last part `comma` is `npos` and this wraps to 0, but the loop ends before
        // `start` is read again.
        start = comma + 1;
    }
    return Color{components[0], components[1], components[2], components[3]};
}

}  // namespace

QXColor* QXColor::init(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) {
    color_ = {red, green, blue, alpha};
    return this;
}

QXColor* QXColor::init(uint8_t gray, uint8_t alpha) {
    return init(gray, gray, gray, alpha);
}

QXColor* QXColor::init(const Color& color) {
    return init(color.r, color.g, color.b, color.a);
}

QXColor* QXColor::init(const std::string& text) {
    const auto color = parseColor(text);
    return color ? init(*color) : nullptr;
}

// Each cast keeps the low byte, so 0xFF8000 gives 255, 128, 0, and bits above the lower 24 are
// dropped.
QXColor* QXColor::initWithHex(int value) {
    return init(static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value),
                opaque);
}

QXColor::Fractions QXColor::getColor4F() const {
    return {red() / fullComponent, green() / fullComponent, blue() / fullComponent, alpha() / fullComponent};
}

std::string QXColor::getColorString() const {
    return QXStringUtils::format("{%d,%d,%d,%d}", color_.r, color_.g, color_.b, color_.a);
}

QXColor* QXColor::clone() const {
    return Create()->init(color_);
}

QXColor* QXColorFromString(const std::string& text) {
    return QXColor::Create()->init(text);
}

}  // namespace qorvex
