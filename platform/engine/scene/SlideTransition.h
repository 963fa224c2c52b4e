#pragma once

#include "platform/engine/scene/Transition.h"

namespace engine {

/// The new scene slides in from an edge and pushes the old one out.
class SlideTransition : public Transition {
public:
    enum class From { Left, Right, Top };

    static SlideTransition* create(float duration, Scene* incoming, From edge);

    SlideTransition(float duration, Scene* incoming, From edge) : Transition(duration, incoming), edge_(edge) {}

private:
    void drawScenes(Renderer& renderer, const Transform& toWorld, float progress) override;

    From edge_;
};

}  // namespace engine
