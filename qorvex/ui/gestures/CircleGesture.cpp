/*
 * Decides whether a finished path is a circle, running the cheap tests of closure, point count and
 * time before the geometric ones. The path is stored first, because createCircle, staysOnRing and
 * sweepsOnce read it from the members. A circle is fitted from the bounding box, and each point is
 * then checked for its distance from the centre and for its order round it.
 */
#include "qorvex/ui/gestures/CircleGesture.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/base/Log.h"
#include "qorvex/foundation/values/QXDate.h"

namespace qorvex {
namespace {

constexpr size_t fewestPoints = 5;

/// From 0 to pi, whichever way round.
float angleBetween(Vec2 a, Vec2 b) {
    // The size of the cross product drops the sense of rotation: (1, 0) against (0, 1) or (0, -1)
    // gives half pi both times.
    return std::atan2(std::abs(a.x * b.y - a.y * b.x), a.x * b.x + a.y * b.y);
}

}  // namespace

void CircleGesture::configure_Time_RadiusVariance_Overlap(float closure, float time, float radiusVariance,
                                                          float overlap) {
    closureVariance_ = closure;
    maximumTime_ = time;
    radiusVariancePercent_ = radiusVariance;
    overlapTolerance_ = overlap;
}

bool CircleGesture::isCompleteCircle_First_Last_FirstTime_LastTime(const std::vector<Vec2>& points, Vec2 first,
                                                                   Vec2 last, long firstTime, long) {
    points_ = points;
    firstPoint_ = first;
    const long seconds = QXDate::Create()->timeIntervalSinceReferenceDate() - firstTime;
    if (first.distanceTo(last) > closureVariance_ || points.size() < fewestPoints ||
        static_cast<float>(seconds) > maximumTime_) {
        return false;
    }

    const Circle circle = createCircle();
    // The radius is 0 when the first point lies at the middle of the box, as when all points
    // coincide. The stored circle changes only on success.
    if (circle.radius == 0 || !staysOnRing(circle) || !sweepsOnce(circle.center)) return false;
    writeLog(LogLevel::Debug, "Gestures", "Gestures: Successful Circle Gesture");
    circle_ = circle;
    return true;
}

CircleGesture::Circle CircleGesture::createCircle() const {
    Vec2 low = firstPoint_;
    Vec2 high = firstPoint_;
    for (const Vec2 point : points_) {
        low = {std::min(low.x, point.x), std::min(low.y, point.y)};
        high = {std::max(high.x, point.x), std::max(high.y, point.y)};
    }
    const Vec2 center = (low + high) / 2;
    return {center, center.distanceTo(firstPoint_)};
}

bool CircleGesture::staysOnRing(const Circle& circle) const {
    // With a radius of 50 and a variance of 45 the band is 22.5, so distances from 27.5 to 72.5
    // pass.
    const float band = circle.radius * radiusVariancePercent_ / 100;
    return std::ranges::all_of(
        points_, [&](Vec2 point) { return std::abs(circle.center.distanceTo(point) - circle.radius) <= band; });
}

// Seen from the centre, the angle to the first point grows to about pi and then shrinks. Growing
// again means a second lap has begun, which is allowed only near the end: with 60 points and a
// tolerance of 30, from index 30 on.
bool CircleGesture::sweepsOnce(Vec2 center) const {
    float previous = 0;
    bool hasTurned = false;
    for (size_t index = 0; index < points_.size(); ++index) {
        const float angle = angleBetween(firstPoint_ - center, points_[index] - center);
        const bool mayOverlap = static_cast<float>(points_.size() - index) <= overlapTolerance_;
        if (angle > previous && hasTurned && !mayOverlap) return false;
        hasTurned = hasTurned || angle < previous;
        previous = angle;
    }
    return true;
}

}  // namespace qorvex
