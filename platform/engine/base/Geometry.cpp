/*
 * Measures, compares and prints points, sizes and rectangles, working on rectangles through their
 * four edges.
 */
#include "platform/engine/base/Geometry.h"

#include <algorithm>
#include <cmath>
#include <ostream>

namespace engine {

float Vec2::length() const {
    return std::hypot(x, y);
}

bool Rect::contains(Vec2 point) const {
    return point.x >= minX() && point.x <= maxX() && point.y >= minY() && point.y <= maxY();
}

bool Rect::intersects(const Rect& other) const {
    // On both axes, each rectangle must begin no later than the other ends.
    return maxX() >= other.minX() && other.maxX() >= minX() && maxY() >= other.minY() && other.maxY() >= minY();
}

Rect Rect::intersection(const Rect& other) const {
    const float left = std::max(minX(), other.minX());
    const float bottom = std::max(minY(), other.minY());
    const float right = std::min(maxX(), other.maxX());
    const float top = std::min(maxY(), other.maxY());
    // A gap makes the difference negative, so it is clamped: x ranges 0 to 2 and 5 to 6 give left
    // 5, right 2 and width 0.
    return {left, bottom, std::max(0.0F, right - left), std::max(0.0F, top - bottom)};
}

std::ostream& operator<<(std::ostream& stream, Vec2 point) {
    return stream << '(' << point.x << ", " << point.y << ')';
}

std::ostream& operator<<(std::ostream& stream, Size size) {
    return stream << size.width << " x " << size.height;
}

std::ostream& operator<<(std::ostream& stream, const Rect& rect) {
    return stream << rect.size << " at " << rect.origin;
}

}  // namespace engine
