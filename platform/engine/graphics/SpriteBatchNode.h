#pragma once

#include "platform/engine/base/RefPtr.h"
#include "platform/engine/graphics/Texture.h"
#include "platform/engine/scene/Node.h"

namespace engine {

/// The parent of sprites that are cut from one texture. They follow each other in the frame, so the renderer draws them
/// as one batch.
class SpriteBatchNode : public Node {
public:
    static SpriteBatchNode* createWithTexture(Texture* texture);

    Texture* getTexture() const { return texture_; }
    /// The sprites among the children take it too.
    void setTexture(Texture* texture);

private:
    RefPtr<Texture> texture_;
};

}  // namespace engine
