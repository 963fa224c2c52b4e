#pragma once

#include "platform/engine/base/Geometry.h"

namespace engine {

/// An affine map of the plane: (x, y) goes to (a x + c y + tx, b x + d y + ty). The default changes nothing.
struct Transform {
    float a = 1;
    float b = 0;
    float c = 0;
    float d = 1;
    float tx = 0;
    float ty = 0;

    static constexpr Transform translation(Vec2 offset) { return {1, 0, 0, 1, offset.x, offset.y}; }
    static constexpr Transform scaling(float x, float y) { return {x, 0, 0, y, 0, 0}; }
    /// Clockwise.
    static Transform rotation(float degrees);

    constexpr Vec2 apply(Vec2 point) const { return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty}; }

    /// The upright box around the mapped rectangle. Its size does not depend on the translation, however large.
    Rect apply(const Rect& rect) const;

    /// A map that flattens the plane has no inverse; the result then gives NaN, which no rectangle contains.
    Transform inverse() const;

    /// The map that applies `inner` first and this one second.
    constexpr Transform operator*(const Transform& inner) const {
        const Vec2 origin = apply(Vec2(inner.tx, inner.ty));
        return {a * inner.a + c * inner.b,
                b * inner.a + d * inner.b,
                a * inner.c + c * inner.d,
                b * inner.c + d * inner.d,
                origin.x,
                origin.y};
    }

    constexpr bool operator==(const Transform&) const = default;
};

}  // namespace engine
