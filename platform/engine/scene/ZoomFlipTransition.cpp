/*
 * Draws one scene at a time, the old before half way and the new from there on, narrowed and
 * sheared about the centre.
 */
#include "platform/engine/scene/ZoomFlipTransition.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float edgeOnScale = 0.5f;
// There is no perspective; the turn is seen slightly from above, so the side that comes nearer dips.
constexpr float dip = 0.2f;

}  // namespace

ZoomFlipTransition* ZoomFlipTransition::create(float duration, Scene* incoming, Over side) {
    return createNode<ZoomFlipTransition>(duration, incoming, side);
}

void ZoomFlipTransition::drawScenes(Renderer& renderer, const Transform& toWorld, float progress) {
    const bool showsBack = progress >= 0.5f;
    // Jumps from 0.5 to -0.5 at half way, which keeps the new scene from being drawn mirrored;
    // progress 0.75 gives -0.25, hence 45 degrees and scale 0.75.
    const float turn = showsBack ? progress - 1 : progress;
    const float angle = std::numbers::pi_v<float> * (side_ == Over::Left ? turn : -turn);
    const float scale = std::lerp(1.0f, edgeOnScale, 2 * std::abs(turn));

    const Vec2 center = getContentSize().center();
    const Transform turned{scale * std::cos(angle), scale * dip * std::sin(angle), 0, scale, center.x, center.y};
    // Read from the right: centre to origin, turn, and back.
    const Transform placement = toWorld * turned * Transform::translation(-center);
    if (showsBack) {
        drawIncoming(renderer, placement);
    } else {
        drawOutgoing(renderer, placement);
    }
}

}  // namespace engine
