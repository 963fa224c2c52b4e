#pragma once

#include "platform/engine/scene/Layer.h"

namespace engine {

/// A rectangle that blends from the start colour at its top to the end colour at its bottom, alpha included.
/// The node's colour is the start colour, and its opacity fades the whole.
class GradientLayer : public Layer {
public:
    /// As large as the window.
    static GradientLayer* create(Color start, Color end);
    static GradientLayer* create(Color start, Color end, Size size);

    GradientLayer(Color start, Color end);

    void draw(Renderer& renderer, const Transform& nodeToWorld) override;

private:
    uint8_t startAlpha_;
    Color endColor_;
};

}  // namespace engine
