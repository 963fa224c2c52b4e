#include "platform/engine/scene/ColorLayer.h"

#include "platform/engine/graphics/Renderer.h"

namespace engine {

ColorLayer* ColorLayer::create(Color color) {
    return createNode<ColorLayer>(color);
}

ColorLayer* ColorLayer::create(Color color, Size size) {
    ColorLayer* layer = create(color);
    layer->setContentSize(size);
    return layer;
}

ColorLayer::ColorLayer(Color color) {
    Node::setColor(color);
    Node::setOpacity(color.a);
}

void ColorLayer::draw(Renderer& renderer, const Transform& nodeToWorld) {
    renderer.fillRect(nodeToWorld, {Vec2::ZERO, getContentSize()}, getDisplayedColor());
}

}  // namespace engine
