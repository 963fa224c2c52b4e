/*
 * Gathers the points of a touch, then tests them for an X, a square, a circle and, if none fits, a
 * swipe. The calls run in the order reset, addPoint for each move, decodeGesture. The delegate is
 * told before the path is cleared, so it can still read it. All users of the shared instance share
 * one path, one delegate and one set of switches.
 */
#include "qorvex/ui/gestures/Gestures.h"

#include <cmath>
#include <string_view>

#include "platform/engine/base/Log.h"
#include "platform/engine/base/SaturatingCast.h"
#include "platform/engine/input/Touch.h"
#include "qorvex/foundation/text/QXStringUtils.h"
#include "qorvex/foundation/values/QXDate.h"

namespace qorvex {
namespace {

constexpr float fallbackSeconds = 0.1f;

// A direction as a unit vector, with y growing upwards. For left, a travel of (-50, 10) is 50
// along and 10 sideways; a negative distance along means the opposite way.
struct Heading {
    Vec2 unit;
    const char* name;

    float along(Vec2 travel) const { return travel.x * unit.x + travel.y * unit.y; }
    float sideways(Vec2 travel) const { return std::abs(travel.x * unit.y - travel.y * unit.x); }
};

/// By `SwipeDirection`.
constexpr Heading headings[] = {{{-1, 0}, "left"}, {{1, 0}, "right"}, {{0, 1}, "up"}, {{0, -1}, "down"}};

long now() {
    return QXDate::Create()->timeIntervalSinceReferenceDate();
}

void log(std::string_view text) {
    writeLog(LogLevel::Debug, "Gestures", text);
}

}  // namespace

Gestures* Gestures::sharedGestures() {
    return sharedInstance<Gestures>();
}

Gestures::Gestures() {
    log("Gestures: Initializing Singleton");
    reset();
}

void Gestures::configure_CheckSquare_CheckX_CheckSwipes_ResetLimit(bool circle, bool square, bool x, bool swipes,
                                                                   int limit) {
    useCircle_ = circle;
    useSquare_ = square;
    useX_ = x;
    useSwipes_ = swipes;
    pointMaxLimit_ = limit;
}

void Gestures::reset() {
    firstTouch_ = lastTouch_ = Vec2::ZERO;
    // Equal times keep the next point from being taken for a timeout.
    firstTouchTime_ = lastTouchTime_ = now();
    points_.clear();
}

void Gestures::addConvertTouch(Touch* touch) {
    if (touch) addPoint(touch->getLocation());
}

void Gestures::addPoint(Vec2 point) {
    // Looks at the time of the previous point, not of this one. With a tolerance of 1, a first
    // point at second 10 and a last at 12 make the next point start a new path.
    if (static_cast<double>(lastTouchTime_ - firstTouchTime_) > swipeTimeOutTolerance_) reset();
    lastTouchTime_ = now();
    if (points_.empty()) {
        // A reset leaves the old extremes in place, so the first point has to replace them all.
        firstTouch_ = leftMostPoint_ = rightMostPoint_ = topMostPoint_ = bottomMostPoint_ = point;
        firstTouchTime_ = lastTouchTime_;
    }
    // A point over the limit still moves the last touch time, and so counts towards the timeout,
    // but not the last touch.
    if (std::ssize(points_) >= pointMaxLimit_) return;

    points_.push_back(point);
    lastTouch_ = point;
    if (point.x < leftMostPoint_.x) leftMostPoint_ = point;
    if (point.x > rightMostPoint_.x) rightMostPoint_ = point;
    if (point.y > topMostPoint_.y) topMostPoint_ = point;
    if (point.y < bottomMostPoint_.y) bottomMostPoint_ = point;
}

void Gestures::decodeGesture() {
    if (!reportShape()) {
        if (!useSwipes_) return;
        reportSwipe();
    }
    reset();
}

// The order settles which shape wins when several fit. A match counts even without a delegate, and
// then no swipe is looked for.
bool Gestures::reportShape() {
    if (useX_ && x_->isX_Last(firstTouch_, lastTouch_)) {
        if (delegate_) delegate_->gestureCompleteX(x_->getX());
        return true;
    }
    if (useSquare_ && square_->isCompleteSquare_First_Last_FirstTime_LastTime(points_, firstTouch_, lastTouch_,
                                                                              firstTouchTime_, lastTouchTime_)) {
        if (delegate_) delegate_->gestureCompleteSquare(square_->getSquare());
        return true;
    }
    if (useCircle_ && circle_->isCompleteCircle_First_Last_FirstTime_LastTime(points_, firstTouch_, lastTouch_,
                                                                              firstTouchTime_, lastTouchTime_)) {
        log("Gestures: Calling Circle Complete Delegate");
        if (delegate_) delegate_->gestureCompleteCircle(circle_->getCircle());
        return true;
    }
    return false;
}

void Gestures::reportSwipe() {
    using enum SwipeDirection;
    // The first match wins: a travel of (30, 30) passes as both right and up under the default
    // tolerances, and is reported as right.
    for (const SwipeDirection direction : {Left, Right, Up, Down}) {
        if (!isSwipe(direction)) continue;
        if (delegate_) delegate_->gestureCompleteSwipe(direction);
        return;
    }
}

Vec2 Gestures::furthest(SwipeDirection direction) const {
    const Heading& heading = headings[static_cast<int>(direction)];
    // Starting from the first touch gives an empty path, or one that never went that way, a travel
    // of zero.
    Vec2 extreme = firstTouch_;
    for (const Vec2 point : points_) {
        if (heading.along(point - extreme) > 0) extreme = point;
    }
    return extreme;
}

bool Gestures::isSwipe(SwipeDirection direction) const {
    // Not the stored extremes: after a touch without a move they are still the previous path's.
    const Vec2 travel = furthest(direction) - firstTouch_;
    const Heading& heading = headings[static_cast<int>(direction)];
    // The separate test for a positive distance keeps a path without movement from passing when
    // the length tolerance is 0.
    if (heading.along(travel) <= 0 || saturatingCast<int>(heading.along(travel)) < swipeLengthTolerance_ ||
        saturatingCast<int>(heading.sideways(travel)) >= swipeTolerance_) {
        return false;
    }
    log(QXStringUtils::format("Gestures: Swipe %s gesture ***SUCCESS***", heading.name));
    return true;
}

Vec2 Gestures::calculateVelocity_Point2_Duration(Vec2 from, Vec2 to, float seconds) const {
    const float duration = seconds > 0 ? seconds : fallbackSeconds;
    // From (0, 0) to (30, 0) this gives 7.5 for 2 seconds, and 3000 for 0 seconds, where 0.1 is
    // used.
    return (to - from) / (duration * duration);
}

Vec2 Gestures::accelerationSpeed() const {
    // Times are whole seconds, so a quick path often has a duration of 0 and takes the fallback.
    return calculateVelocity_Point2_Duration(firstTouch_, lastTouch_,
                                             static_cast<float>(lastTouchTime_ - firstTouchTime_));
}

}  // namespace qorvex
