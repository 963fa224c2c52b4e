/*
 * Adds a share of the angle to the rotation found at the start, so 720 degrees makes two full
 * turns.
 */
#include "platform/engine/actions/RotateBy.h"

#include "platform/engine/scene/Node.h"

namespace engine {

void RotateBy::start(Node* target) {
    TimedAction::start(target);
    from_ = target->getRotation();
}

void RotateBy::seek(float progress) {
    getTarget()->setRotation(from_ + angle_ * progress);
}

}  // namespace engine
