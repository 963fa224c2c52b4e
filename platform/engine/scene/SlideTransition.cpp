/*
 * Draws both scenes side by side, one window size apart, under a shared offset that shrinks to
 * zero.
 */
#include "platform/engine/scene/SlideTransition.h"

namespace engine {
namespace {

Vec2 startOffset(SlideTransition::From edge, Size window) {
    switch (edge) {
    case SlideTransition::From::Left: return {-window.width, 0};
    case SlideTransition::From::Right: return {window.width, 0};
    case SlideTransition::From::Top: return {0, window.height};
    }
    return Vec2::ZERO;
}

}  // namespace

SlideTransition* SlideTransition::create(float duration, Scene* incoming, From edge) {
    return createNode<SlideTransition>(duration, incoming, edge);
}

void SlideTransition::drawScenes(Renderer& renderer, const Transform& toWorld, float progress) {
    const Vec2 start = startOffset(edge_, getContentSize());
    // The square eases the slide out: from the left at width 800, progress 0.5 leaves a quarter,
    // so the new scene lies at -200 and the old at 600.
    const Vec2 remaining = start * ((1 - progress) * (1 - progress));
    drawOutgoing(renderer, toWorld * Transform::translation(remaining - start));
    drawIncoming(renderer, toWorld * Transform::translation(remaining));
}

}  // namespace engine
