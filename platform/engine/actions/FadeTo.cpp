/*
 * Notes the opacity at the start and sets a rounded blend: from 255 to 0, a quarter of the way
 * gives 191.
 */
#include "platform/engine/actions/FadeTo.h"

#include <cmath>

#include "platform/engine/scene/Node.h"

namespace engine {

void FadeTo::start(Node* target) {
    TimedAction::start(target);
    from_ = target->getOpacity();
}

void FadeTo::seek(float progress) {
    getTarget()->setOpacity(static_cast<uint8_t>(std::lround(std::lerp(from_, to_, progress))));
}

}  // namespace engine
