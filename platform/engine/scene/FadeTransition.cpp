#include "platform/engine/scene/FadeTransition.h"

#include <cmath>

#include "platform/engine/scene/ColorLayer.h"

namespace engine {

FadeTransition* FadeTransition::create(float duration, Scene* incoming, Color color) {
    return createNode<FadeTransition>(duration, incoming, color);
}

FadeTransition::FadeTransition(float duration, Scene* incoming, Color color)
    : Transition(duration, incoming), veil_(ColorLayer::create(color)) {}

void FadeTransition::drawScenes(Renderer& renderer, const Transform& toWorld, float progress) {
    if (progress < 0.5f) {
        drawOutgoing(renderer, toWorld);
    } else {
        drawIncoming(renderer, toWorld);
    }
    veil_->setOpacity(static_cast<uint8_t>(std::lround(255 * (1 - std::abs(2 * progress - 1)))));
    veil_->visit(renderer, toWorld);
}

}  // namespace engine
