/*
 * Converts between the frame's pixels and the design's points, and passes the host's touches and
 * keys to the director's dispatcher. One transform, worked out afresh at each call, serves both
 * touches and the scissor. A finger's `Touch` lives in `fingers_` from its first phase until it
 * ends or is cancelled.
 */
#include "platform/engine/app/View.h"

#include <algorithm>

#include "platform/engine/app/Director.h"
#include "platform/engine/graphics/Renderer.h"
#include "platform/engine/input/EventDispatcher.h"

namespace engine {
namespace {

constexpr Size defaultFrameSize{540, 960};

EventDispatcher& dispatcher() {
    return *Director::getInstance()->getEventDispatcher();
}

}  // namespace

View* View::create(std::string name) {
    return create(std::move(name), defaultFrameSize);
}

View* View::create(std::string name, Size frameSize) {
    return autoreleased(new View(std::move(name), frameSize));
}

View::View(std::string name, Size frameSize) : name_(std::move(name)), frameSize_(frameSize), designSize_(frameSize) {}

void View::setDesignResolutionSize(Size size, ResolutionPolicy) {
    // A zero side would become a divisor in `getWorldToFrameTransform`.
    if (size.width > 0 && size.height > 0) designSize_ = size;
}

Transform View::getWorldToFrameTransform() const {
    // The larger ratio fills the frame: 540 by 960 over a 320 by 480 design gives max(1.6875, 2) =
    // 2, cropping 50 pixels at left and right.
    const float scale = std::max(frameSize_.width / designSize_.width, frameSize_.height / designSize_.height);
    return Transform::translation(frameSize_.center() - designSize_.center() * scale) *
           Transform::scaling(scale, scale);
}

bool View::isScissorEnabled() const {
    return Renderer::getInstance()->isScissorEnabled();
}

void View::setScissorEnabled(bool enabled) {
    Renderer::getInstance()->setScissorEnabled(enabled);
}

// The renderer keeps its scissor in frame pixels, hence the inverse here.
Rect View::getScissorRect() const {
    return getWorldToFrameTransform().inverse().apply(Renderer::getInstance()->getScissorRect());
}

void View::setScissorRect(const Rect& rect) {
    Renderer::getInstance()->setScissorRect(getWorldToFrameTransform().apply(rect));
}

void View::handleTouch(TouchPhase phase, Vec2 pixel, int fingerId) {
    // The design is centred in the frame, so the transform holds for y down as well.
    const Vec2 location = getWorldToFrameTransform().inverse().apply(pixel);
    if (phase == TouchPhase::Began) {
        // Does nothing unless this finger is already down.
        handleTouch(TouchPhase::Cancelled, pixel, fingerId);
        fingers_[fingerId] = makeRef<Touch>(fingerId, location);
    }

    const auto found = fingers_.find(fingerId);
    if (found == fingers_.end()) return;
    const RefPtr<Touch> touch = found->second;
    // Erased before dispatch, so a listener that calls back finds the finger gone; `touch` keeps
    // the object alive.
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) fingers_.erase(found);
    // A cancelled touch stays where it was, since `cancelTouches` has no real position to give.
    touch->moveTo(phase == TouchPhase::Cancelled ? touch->getLocationInView() : location);
    dispatcher().dispatchTouches(phase, {touch});
}

void View::cancelTouches() {
    while (!fingers_.empty()) handleTouch(TouchPhase::Cancelled, Vec2::ZERO, fingers_.begin()->first);
}

void View::handleKey(KeyCode code, bool isPressed) {
    dispatcher().dispatchKey({code, isPressed});
}

}  // namespace engine
