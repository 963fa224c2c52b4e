/*
 * Sends blended values to its target under a key: from 10 to 20, progress 0.25 sends 12.5. With a
 * target of another kind, just the time passes.
 */
#include "platform/engine/actions/Tween.h"

#include <cmath>

#include "platform/engine/scene/Node.h"

namespace engine {

Tween* Tween::create(float duration, std::string key, float from, float to) {
    return autoreleased(new Tween(duration, std::move(key), from, to));
}

void Tween::seek(float progress) {
    if (auto* receiver = dynamic_cast<TweenReceiver*>(getTarget())) {
        receiver->tweenDidUpdate(key_, std::lerp(from_, to_, progress));
    }
}

}  // namespace engine
