#pragma once

#include "platform/engine/scene/Transition.h"

namespace engine {

/// The old scene shrinks as it turns about its upright axis, and the new one grows as its back.
class ZoomFlipTransition : public Transition {
public:
    /// The side that comes towards the viewer.
    enum class Over { Left, Right };

    static ZoomFlipTransition* create(float duration, Scene* incoming, Over side);

    ZoomFlipTransition(float duration, Scene* incoming, Over side) : Transition(duration, incoming), side_(side) {}

private:
    void drawScenes(Renderer& renderer, const Transform& toWorld, float progress) override;

    Over side_;
};

}  // namespace engine
