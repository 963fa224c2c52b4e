#pragma once

#include <cstdint>
#include <iosfwd>

namespace engine {

/// Red, green, blue and alpha, not premultiplied. Where a node takes a colour as its tint, the alpha is ignored.
struct Color {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 255;

    static const Color WHITE;
    static const Color BLACK;
    static const Color CLEAR;

    constexpr Color withAlpha(uint8_t alpha) const { return {r, g, b, alpha}; }
    constexpr bool operator==(const Color&) const = default;
};

inline constexpr Color Color::WHITE{255, 255, 255};
inline constexpr Color Color::BLACK{0, 0, 0};
inline constexpr Color Color::CLEAR{0, 0, 0, 0};

std::ostream& operator<<(std::ostream& stream, Color color);

}  // namespace engine
