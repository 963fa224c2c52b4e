#pragma once

#include "platform/engine/scene/Layer.h"

namespace engine {

/// A rectangle of the node's colour. The alpha of the colour that it is made with becomes its opacity.
class ColorLayer : public Layer {
public:
    /// As large as the window.
    static ColorLayer* create(Color color);
    static ColorLayer* create(Color color, Size size);

    explicit ColorLayer(Color color);

    void draw(Renderer& renderer, const Transform& nodeToWorld) override;
};

}  // namespace engine
