/*
 * Decides whether a touch was a tap by comparing its end with its start. `begin` stores the
 * location and a hash of the path, and `end` accepts only a touch whose `begin` returned `Inside`.
 */
#include "qorvex/screens/CellTap.h"

#include <algorithm>
#include <utility>

#include "platform/engine/input/Touch.h"
#include "qorvex/foundation/values/QXIndexPath.h"
#include "qorvex/runtime/QXDevice.h"

namespace qorvex {
namespace {

// Scaled by `baseScale`: at a scale of 2, a finger may end up to 20 from where it started.
constexpr float tapSlop = 10;

std::optional<unsigned long> hashOf(const QXIndexPath* path) {
    return path ? std::optional(path->hash()) : std::nullopt;
}

}  // namespace

CellTap::Start CellTap::begin(const QVLayer& cell, const Touch* touch,
                              const std::vector<RefPtr<QVLayer>>& unselectedLayers, const QXIndexPath* path) {
    // A start that is refused below must not leave the previous touch armed.
    cancel();
    // The edges belong to no cell, or a touch there would select two.
    const Vec2 point = cell.convertTouchToUISpace(touch);
    const Rect frame = cell.getFrame();
    const bool isInside =
        point.x > frame.minX() && point.x < frame.maxX() && point.y > frame.minY() && point.y < frame.maxY();
    if (!isInside) return Start::Outside;
    if (std::ranges::any_of(unselectedLayers, [&](QVLayer* layer) { return layer->isTouchInside(touch); })) {
        return Start::OnUnselectedLayer;
    }

    touchBeganInside_ = true;
    touchStartLocation_ = touch->getLocationInView();
    pathHash_ = hashOf(path);
    return Start::Inside;
}

bool CellTap::end(const QVLayer& cell, const Touch* touch, const QXIndexPath* path) {
    const bool stayed = touch->getLocationInView().distanceTo(touchStartLocation_) <= tapSlop * QXDevice::baseScale;
    // The exchange stands first so that the flag is cleared even if a later condition fails; a
    // second `end` is then false.
    return std::exchange(touchBeganInside_, false) && stayed && cell.isOnScreen() && hashOf(path) == pathHash_;
}

}  // namespace qorvex
