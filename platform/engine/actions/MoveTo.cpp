/*
 * Notes the position at the start and signs the node with this action's object id, so that of
 * overlapping moves the last to start sets the position.
 */
#include "platform/engine/actions/MoveTo.h"

#include <cmath>

#include "platform/engine/scene/Node.h"

namespace engine {

void MoveTo::start(Node* target) {
    TimedAction::start(target);
    from_ = target->getPosition();
    target->latestMoveId_ = getObjectId();
}

void MoveTo::seek(float progress) {
    if (getTarget()->latestMoveId_ != getObjectId()) return;
    getTarget()->setPosition(Vec2(std::lerp(from_.x, to_.x, progress), std::lerp(from_.y, to_.y, progress)));
}

}  // namespace engine
