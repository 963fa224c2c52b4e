#pragma once

#include "platform/engine/scene/Transition.h"

namespace engine {

class ColorLayer;

/// The old scene fades into a colour, and the new one out of it.
class FadeTransition : public Transition {
public:
    static FadeTransition* create(float duration, Scene* incoming, Color color);

    FadeTransition(float duration, Scene* incoming, Color color);

private:
    void drawScenes(Renderer& renderer, const Transform& toWorld, float progress) override;

    RefPtr<ColorLayer> veil_;
};

}  // namespace engine
