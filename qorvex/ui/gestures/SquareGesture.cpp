/*
 * Tests whether a finished touch path outlines an upright rectangle. The path must first pass
 * limits on its end gap, duration and point count. One scan per diagonal direction then picks a
 * corner, always starting from the first point, and the four sides between the corners are checked
 * for direction, lean and matching lengths. The measured size is stored only on success, so a
 * failed attempt leaves the earlier result in place.
 */
#include "qorvex/ui/gestures/SquareGesture.h"

#include <algorithm>
#include <cmath>

namespace qorvex {
namespace {

constexpr size_t fewestPoints = 4;

/// From `start`, moves on to every point that lies further in both of the directions whose signs `way` has.
Vec2 cornerOf(const std::vector<Vec2>& points, Vec2 start, Vec2 way) {
    // The comparison is strict on both axes and follows path order. From (5, 5) with way {1, 1},
    // (8, 6) is taken, (9, 6) is not because its y is no greater, and (9, 7) is.
    Vec2 corner = start;
    for (const Vec2 point : points) {
        if ((point.x - corner.x) * way.x > 0 && (point.y - corner.y) * way.y > 0) corner = point;
    }
    return corner;
}

}  // namespace

void SquareGesture::configure_Time_Straightness_Squareness(float closure, float time, float straightness,
                                                           float squareness) {
    closureTolerance_ = closure;
    timeTolerance_ = time;
    straightnessTolerance_ = straightness;
    squarenessTolerance_ = squareness;
}

bool SquareGesture::isCompleteSquare_First_Last_FirstTime_LastTime(const std::vector<Vec2>& points, Vec2 first,
                                                                   Vec2 last, long firstTime, long lastTime) {
    // Limits are inclusive: a gap equal to the tolerance still passes. The times are subtracted
    // unconverted, so they must share the tolerance's unit.
    if (first.distanceTo(last) > closureTolerance_ || static_cast<float>(lastTime - firstTime) > timeTolerance_ ||
        points.size() < fewestPoints) {
        return false;
    }

    const Vec2 topRight = cornerOf(points, first, {1, 1});
    const Vec2 topLeft = cornerOf(points, first, {-1, 1});
    const Vec2 bottomLeft = cornerOf(points, first, {-1, -1});
    const Vec2 bottomRight = cornerOf(points, first, {1, -1});

    const Vec2 top = topRight - topLeft;
    const Vec2 bottom = bottomRight - bottomLeft;
    const Vec2 left = topLeft - bottomLeft;
    const Vec2 right = topRight - bottomRight;
    // Sides run rightwards or upwards, so zero or less means that corners coincide or are crossed.
    if (std::min({top.x, bottom.x, left.y, right.y}) <= 0) return false;
    // Lean is the drift across a side: a top from (0, 100) to (90, 110) leans 10.
    const float lean = std::max({std::abs(top.y), std::abs(bottom.y), std::abs(left.x), std::abs(right.x)});
    const float mismatch = std::max(std::abs(top.length() - bottom.length()), std::abs(left.length() - right.length()));
    if (lean > straightnessTolerance_ || mismatch > squarenessTolerance_) return false;

    square_ = {top.length() / 2, left.length() / 2, top.length(), left.length()};
    return true;
}

}  // namespace qorvex
