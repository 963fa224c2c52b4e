#include "platform/engine/scene/GradientLayer.h"

#include "platform/engine/graphics/Renderer.h"

namespace engine {

GradientLayer* GradientLayer::create(Color start, Color end) {
    return createNode<GradientLayer>(start, end);
}

GradientLayer* GradientLayer::create(Color start, Color end, Size size) {
    GradientLayer* layer = create(start, end);
    layer->setContentSize(size);
    return layer;
}

GradientLayer::GradientLayer(Color start, Color end) : startAlpha_(start.a), endColor_(end) {
    Node::setColor(start);
}

void GradientLayer::draw(Renderer& renderer, const Transform& nodeToWorld) {
    const Color displayed = getDisplayedColor();
    const Color top = displayed.withAlpha(static_cast<uint8_t>(startAlpha_ * displayed.a / 255));
    const Color bottom = endColor_.withAlpha(static_cast<uint8_t>(endColor_.a * displayed.a / 255));
    renderer.fillRect(nodeToWorld, {Vec2::ZERO, getContentSize()}, std::array{bottom, bottom, top, top});
}

}  // namespace engine
