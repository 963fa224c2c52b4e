/*
 * Keeps the clock and both scenes, and leaves their placing to `drawScenes`; `advance` moves the
 * time, `visit` only reads it.
 */
#include "platform/engine/scene/Transition.h"

namespace engine {

Transition::Transition(float duration, Scene* incoming) : incoming_(incoming), duration_(duration) {}

bool Transition::advance(float seconds) {
    elapsed_ += seconds;
    return elapsed_ >= duration_;
}

void Transition::visit(Renderer& renderer, const Transform& parentToWorld) {
    // Overshoot is held at 1, and a duration of 0 skips the division.
    drawScenes(renderer, parentToWorld, elapsed_ < duration_ ? elapsed_ / duration_ : 1);
}

void Transition::drawIncoming(Renderer& renderer, const Transform& toWorld) {
    if (incoming_) incoming_->visit(renderer, toWorld);
}

void Transition::drawOutgoing(Renderer& renderer, const Transform& toWorld) {
    if (outgoing_) outgoing_->visit(renderer, toWorld);
}

}  // namespace engine
