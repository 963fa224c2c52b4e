/*
 * Notes both scales at the start and blends each axis on its own, so a node can stretch along one
 * alone.
 */
#include "platform/engine/actions/ScaleTo.h"

#include <cmath>

#include "platform/engine/scene/Node.h"

namespace engine {

void ScaleTo::start(Node* target) {
    TimedAction::start(target);
    from_ = {target->getScaleX(), target->getScaleY()};
}

void ScaleTo::seek(float progress) {
    getTarget()->setScale(std::lerp(from_.x, to_.x, progress), std::lerp(from_.y, to_.y, progress));
}

}  // namespace engine
