/*
 * Keeps a touch's positions in view coordinates and converts them through the Director on each
 * request; moveTo remembers just one earlier position, so getDelta spans the latest move.
 */
#include "platform/engine/input/Touch.h"

#include "platform/engine/app/Director.h"

namespace engine {

Vec2 Touch::getLocation() const {
    return Director::getInstance()->convertToWorld(current_);
}

Vec2 Touch::getPreviousLocation() const {
    return Director::getInstance()->convertToWorld(previous_);
}

Vec2 Touch::getStartLocation() const {
    return Director::getInstance()->convertToWorld(start_);
}

void Touch::moveTo(Vec2 locationInView) {
    previous_ = std::exchange(current_, locationInView);
}

}  // namespace engine
