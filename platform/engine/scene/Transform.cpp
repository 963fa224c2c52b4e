/*
 * Builds rotations, finds the upright box of a mapped rectangle and inverts maps, straight from
 * the coefficients.
 */
#include "platform/engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace engine {

Transform Transform::rotation(float degrees) {
    const double radians = degrees * std::numbers::pi / 180;
    const auto cosine = static_cast<float>(std::cos(radians));
    const auto sine = static_cast<float>(std::sin(radians));
    return {cosine, -sine, sine, cosine, 0, 0};
}

Rect Transform::apply(const Rect& rect) const {
    const Vec2 across(a * rect.size.width, b * rect.size.width);
    const Vec2 up(c * rect.size.height, d * rect.size.height);
    // A mapped edge may point left or down, and its negative part then moves the corner: a 4 by 2
    // rectangle turned by 90 degrees has edges (0, -4) and (2, 0), so the corner shifts by (0,
    // -4).
    const Vec2 toCorner(std::min(across.x, 0.0f) + std::min(up.x, 0.0f),
                        std::min(across.y, 0.0f) + std::min(up.y, 0.0f));
    return {apply(rect.origin) + toCorner, {std::abs(across.x) + std::abs(up.x), std::abs(across.y) + std::abs(up.y)}};
}

Transform Transform::inverse() const {
    const float determinant = a * d - b * c;
    const float factor = determinant != 0 ? 1 / determinant : std::numeric_limits<float>::quiet_NaN();
    const Transform linear{d * factor, -b * factor, -c * factor, a * factor, 0, 0};
    // The translation is undone first, as the forward map adds it last.
    return linear * translation({-tx, -ty});
}

}  // namespace engine
