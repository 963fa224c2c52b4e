#pragma once

#include <iosfwd>

namespace engine {

/// A point or an offset, in points. Unless said otherwise the origin is at the bottom left and y grows upwards.
struct Vec2 {
    float x = 0;
    float y = 0;

    static const Vec2 ZERO;

    constexpr Vec2() = default;
    constexpr Vec2(float x, float y) : x(x), y(y) {}

    float length() const;
    float distanceTo(Vec2 other) const { return (other - *this).length(); }

    constexpr Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
    constexpr Vec2 operator-(Vec2 other) const { return {x - other.x, y - other.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
    constexpr Vec2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
    constexpr Vec2& operator+=(Vec2 other) { return *this = *this + other; }
    constexpr Vec2& operator-=(Vec2 other) { return *this = *this - other; }
    constexpr bool operator==(const Vec2&) const = default;
};

struct Size {
    float width = 0;
    float height = 0;

    static const Size ZERO;

    constexpr Size() = default;
    constexpr Size(float width, float height) : width(width), height(height) {}

    /// The middle of a rectangle of this size at the origin.
    constexpr Vec2 center() const { return {width / 2, height / 2}; }

    constexpr Size operator*(float factor) const { return {width * factor, height * factor}; }
    constexpr bool operator==(const Size&) const = default;
};

/// A rectangle contains its edges, so two that only touch intersect.
struct Rect {
    Vec2 origin;
    Size size;

    static const Rect ZERO;

    constexpr Rect() = default;
    constexpr Rect(Vec2 origin, Size size) : origin(origin), size(size) {}
    constexpr Rect(float x, float y, float width, float height) : origin(x, y), size(width, height) {}

    constexpr float minX() const { return origin.x; }
    constexpr float midX() const { return origin.x + size.width / 2; }
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float minY() const { return origin.y; }
    constexpr float midY() const { return origin.y + size.height / 2; }
    constexpr float maxY() const { return origin.y + size.height; }
    constexpr Vec2 center() const { return {midX(), midY()}; }

    bool contains(Vec2 point) const;
    bool intersects(const Rect& other) const;

    /// Without width or height when the two do not overlap.
    Rect intersection(const Rect& other) const;

    constexpr Rect operator*(float factor) const { return {origin * factor, size * factor}; }
    constexpr bool operator==(const Rect&) const = default;
};

inline constexpr Vec2 Vec2::ZERO{};
inline constexpr Size Size::ZERO{};
inline constexpr Rect Rect::ZERO{};

std::ostream& operator<<(std::ostream& stream, Vec2 point);
std::ostream& operator<<(std::ostream& stream, Size size);
std::ostream& operator<<(std::ostream& stream, const Rect& rect);

}  // namespace engine
