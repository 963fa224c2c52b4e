/*
 * Draws ten lines of rising opacity around a centre and turns them with a timer. `startAnimating`
 * schedules `tick`, which advances `phase_`, and `draw` derives the angles from it. `animating_`
 * is kept apart from the timer: it survives the loss of the timer, which lets `onEnter` start it
 * again.
 */
#include "qorvex/ui/overlays/QVActivityIndicator.h"

#include <cmath>

#include "platform/engine/graphics/Renderer.h"
#include "qorvex/foundation/values/QXColor.h"
#include "qorvex/runtime/QXDevice.h"

namespace qorvex {
namespace {

constexpr float defaultSize = 20;
constexpr Color defaultColor{128, 128, 128};
constexpr int spokeCount = 10;
constexpr float spokeWidth = 2;
constexpr double innerRadiusShare = 0.3;
// Whole degrees, 36 for ten spokes. A count that does not divide 360 would leave an uneven gap.
constexpr int degreesPerSpoke = 360 / spokeCount;
constexpr double radiansPerDegree = 0.017453292522222223;

constexpr char tickKey[] = "tick";
constexpr float tickSeconds = 0.1f;

// Cuts both coordinates towards zero, so that line ends lie on whole units: radius 10 at 36
// degrees gives (8, 5) from (8.09, 5.88).
Vec2 wholePointAt(float radius, float radians) {
    return {std::trunc(radius * std::cos(radians)), std::trunc(radius * std::sin(radians))};
}

}  // namespace

QVActivityIndicator::QVActivityIndicator() {
    QVLayer::setContentSize(Size(defaultSize, defaultSize) * QXDevice::baseScale);
    QVLayer::setAnchorPoint({0.5f, 0.5f});
}

QVActivityIndicator* QVActivityIndicator::init(QVActivityIndicatorStyle style) {
    return init(style, QXColor::Create()->init(defaultColor));
}

QVActivityIndicator* QVActivityIndicator::init(QVActivityIndicatorStyle style, QXColor* color) {
    activityIndicatorViewStyle_ = style;
    color_ = color;
    return this;
}

void QVActivityIndicator::setColor(QXColor* color) {
    color_ = color;
}

void QVActivityIndicator::startAnimating() {
    animating_ = true;
    schedule(
        tickKey, [this](float elapsed) { tick(elapsed); }, tickSeconds);
}

void QVActivityIndicator::stopAnimating() {
    animating_ = false;
    unschedule(tickKey);
}

void QVActivityIndicator::onEnter() {
    // A layer loses its timers when it, or the screen that it is on, is removed.
    if (animating_ && !isScheduled(tickKey)) startAnimating();
    Super::onEnter();
}

void QVActivityIndicator::tick(float) {
    phase_ = phase_ + 1 < spokeCount ? phase_ + 1 : 1;
}

void QVActivityIndicator::draw(Renderer& renderer, const Transform& nodeToWorld) {
    if (!animating_) return;
    const Color color = color_ ? color_->getColor3B() : defaultColor;
    // Only the width counts: 20 gives spokes from radius 3 to radius 10.
    const float outerRadius = getWidth() / 2;
    const auto innerRadius = static_cast<float>(outerRadius * innerRadiusShare);

    for (int spoke = 0; spoke < spokeCount; ++spoke) {
        // In phase 0 the first spoke lies at 36 degrees and the last at 360; each step of the
        // phase adds 36 to all of them.
        const auto radians = static_cast<float>((phase_ + spoke + 1) * degreesPerSpoke * radiansPerDegree);
        // Multiplying first matters in whole numbers, since spoke / 10 alone would be 0. The
        // alphas run 0, 25, 51 and so on up to 229.
        const auto alpha = static_cast<uint8_t>(spoke * 255 / spokeCount);
        renderer.drawLine(nodeToWorld, wholePointAt(innerRadius, radians), wholePointAt(outerRadius, radians),
                          spokeWidth * QXDevice::baseScaleX, color.withAlpha(alpha));
    }
}

// The spokes surround the local origin instead of filling the box from zero to the size, so the
// area starts at minus half the width.
Rect QVActivityIndicator::getDrawnArea() const {
    return {-getWidth() / 2, -getWidth() / 2, getWidth(), getWidth()};
}

}  // namespace qorvex
