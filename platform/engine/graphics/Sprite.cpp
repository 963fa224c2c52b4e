/*
 * Creates sprites and draws their texture rectangle over whatever content size the node has at
 * that moment. `setTextureRect` resets the content size, so a different size has to be set after
 * it.
 */
#include "platform/engine/graphics/Sprite.h"

#include "platform/engine/graphics/Renderer.h"
#include "platform/engine/graphics/TextureCache.h"

namespace engine {

Sprite* Sprite::create() {
    return createNode<Sprite>();
}

Sprite* Sprite::create(const std::string& path) {
    Texture* texture = TextureCache::getInstance()->addImage(path);
    return texture ? createWithTexture(texture) : nullptr;
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    // A null texture still gives a sprite, with an empty rectangle. Since `setTexture` leaves the
    // rectangle alone, such a sprite needs both a texture and a rectangle before `draw` shows
    // anything.
    return createWithTexture(texture, {Vec2::ZERO, texture ? texture->getContentSize() : Size::ZERO});
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect, bool rotated) {
    Sprite* sprite = create();
    sprite->setTexture(texture);
    sprite->setTextureRect(rect, rotated);
    return sprite;
}

Sprite::Sprite() {
    Node::setAnchorPoint({0.5f, 0.5f});
}

void Sprite::setTextureRect(const Rect& rect, bool rotated) {
    textureRect_ = rect;
    rotated_ = rotated;
    setContentSize(rect.size);
}

void Sprite::draw(Renderer& renderer, const Transform& transform) {
    if (!texture_ || textureRect_.size.width <= 0 || textureRect_.size.height <= 0) return;
    renderer.drawTexture(transform, {Vec2::ZERO, getContentSize()}, *texture_, textureRect_, getDisplayedColor(),
                         rotated_);
}

}  // namespace engine
