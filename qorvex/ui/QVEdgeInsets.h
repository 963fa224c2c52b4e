#pragma once

namespace qorvex {

/// Distances from the four edges of a rectangle, in points.
struct QVEdgeInsets {
    float top = 0;
    float left = 0;
    float bottom = 0;
    float right = 0;

    constexpr float horizontal() const { return left + right; }
    constexpr float vertical() const { return top + bottom; }

    constexpr QVEdgeInsets operator*(float factor) const {
        return {top * factor, left * factor, bottom * factor, right * factor};
    }
    constexpr bool operator==(const QVEdgeInsets&) const = default;
};

}  // namespace qorvex
