/*
 * Notes the colour at the start and blends red, green and blue separately, rounding to the nearest
 * value: from 0 to 255, halfway gives 128.
 */
#include "platform/engine/actions/TintTo.h"

#include <cmath>

#include "platform/engine/scene/Node.h"

namespace engine {

void TintTo::start(Node* target) {
    TimedAction::start(target);
    from_ = target->getColor();
}

void TintTo::seek(float progress) {
    const auto mix = [progress](uint8_t from, uint8_t to) {
        return static_cast<uint8_t>(std::lround(std::lerp(from, to, progress)));
    };
    getTarget()->setColor({mix(from_.r, to_.r), mix(from_.g, to_.g), mix(from_.b, to_.b)});
}

}  // namespace engine
