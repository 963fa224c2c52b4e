/*
 * Holds a texture and passes a new one on to the direct children that are sprites; deeper sprites
 * and children added later are not reached by that pass.
 */
#include "platform/engine/graphics/SpriteBatchNode.h"

#include "platform/engine/graphics/Sprite.h"

namespace engine {

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture* texture) {
    auto* batch = createNode<SpriteBatchNode>();
    batch->setTexture(texture);
    return batch;
}

void SpriteBatchNode::setTexture(Texture* texture) {
    texture_ = texture;
    for (Node* child : getChildren()) {
        if (auto* sprite = dynamic_cast<Sprite*>(child)) sprite->setTexture(texture);
    }
}

}  // namespace engine
