/*
 * Turns to a fixed angle by first choosing a nearby equivalent of the current rotation.
 */
#include "platform/engine/actions/RotateTo.h"

#include <cmath>

#include "platform/engine/scene/Node.h"

namespace engine {

void RotateTo::start(Node* target) {
    TimedAction::start(target);
    // From 350 to 10 the remainder is 20, so the turn runs from -10 to 10.
    from_ = to_ - std::remainder(to_ - target->getRotation(), 360.0f);
}

void RotateTo::seek(float progress) {
    getTarget()->setRotation(std::lerp(from_, to_, progress));
}

}  // namespace engine
