/*
 * Samples one Bézier curve per corner into a single outline and hands that to a child draw node,
 * which fills and strokes it. The straight sides are not sampled: they arise where the last point
 * of one corner joins the first of the next. `init` makes the node, entry into the scene draws on
 * it, and a further `updateRound` clears it and draws again from the current size and properties.
 */
#include "qorvex/ui/images/QVRoundedLayer.h"

#include <cmath>
#include <vector>

#include "platform/engine/app/Director.h"
#include "platform/engine/base/SaturatingCast.h"
#include "platform/engine/graphics/DrawNode.h"
#include "qorvex/runtime/QXDevice.h"

namespace qorvex {
namespace {

constexpr float defaultRadius = 10;
constexpr float defaultCornerSegments = 50;

// How far from a corner, in radii, the control points lie for the curve to come close to a quarter circle.
constexpr double controlPointShare = 0.447771526;

}  // namespace

// Radius and point count grow together, so that larger corners stay smooth: a base scale of 2
// gives a radius of 20 and 100 points.
QVRoundedLayer::QVRoundedLayer()
    : radius_(defaultRadius * QXDevice::baseScale),
      cornerSegments_(saturatingCast<size_t>(defaultCornerSegments * QXDevice::baseScale)) {}

QVRoundedLayer* QVRoundedLayer::init(const Rect& frame) {
    Super::init(frame);
    // After a repeated `init` the earlier node would otherwise stay as a second child under the
    // new one.
    removeChild(drawNode_);
    drawNode_ = DrawNode::create();
    addChild(drawNode_);
    return this;
}

void QVRoundedLayer::layerDidAdd() {
    Super::layerDidAdd();
    updateRound();
}

void QVRoundedLayer::updateRound() {
    const auto [w, h] = getContentSize();
    // Returning here leaves an earlier drawing as it was, because the node is cleared only further
    // down.
    if (!drawNode_ || w == 0 || h == 0) return;

    const float r = radius_;
    // For a radius of 10 this is about 4.48, so the first corner bends from (0, 10) past (0, 4.48)
    // and (4.48, 0) to (10, 0).
    const auto k = static_cast<float>(r * controlPointShare);
    // Each corner starts on the side where the one before ended. In another order the joined
    // outline would cross itself.
    const Vec2 corners[][4] = {
        {{0, r}, {0, k}, {k, 0}, {r, 0}},
        {{w - r, 0}, {w - k, 0}, {w, k}, {w, r}},
        {{w, h - r}, {w, h - k}, {w - k, h}, {w - r, h}},
        {{r, h}, {k, h}, {0, h - k}, {0, h - r}},
    };
    std::vector<Vec2> points(std::size(corners) * cornerSegments_);
    size_t start = 0;
    for (const auto& [origin, control1, control2, destination] : corners) {
        appendCubicBezier(start, points, origin, control1, control2, destination, cornerSegments_);
        start += cornerSegments_;
    }

    drawNode_->clear();
    drawNode_->drawPolygon(points, fillColor_, borderWidth_, borderColor_);
}

void appendCubicBezier(size_t startIndex, std::span<Vec2> points, Vec2 origin, Vec2 control1, Vec2 control2,
                       Vec2 destination, size_t segments) {
    const float scale = Director::getInstance()->getContentScaleFactor();
    float t = 0;
    // The loop also stops at the end of `points`. With zero segments the body does not run, so the
    // division below is never reached.
    for (size_t index = startIndex; index < points.size() && index - startIndex < segments; ++index) {
        const float rest = 1 - t;
        const Vec2 point = origin * std::pow(rest, 3.0f) + control1 * (3 * t * rest * rest) +
                           control2 * (3 * t * t * rest) + destination * (t * t * t);
        points[index] = point * scale;
        // With 4 segments t takes the values 0, 0.25, 0.5 and 0.75.
        t += 1 / static_cast<float>(segments);
    }
}

}  // namespace qorvex
