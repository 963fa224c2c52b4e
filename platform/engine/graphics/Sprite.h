#pragma once

#include <string>

#include "platform/engine/base/RefPtr.h"
#include "platform/engine/graphics/Texture.h"
#include "platform/engine/scene/Node.h"

namespace engine {

/// Shows a rectangle of a texture, tinted by the node's colour. Its anchor starts in the middle, and without a texture
/// it draws nothing.
class Sprite : public Node {
public:
    static Sprite* create();
    /// Null when the file cannot be loaded.
    static Sprite* create(const std::string& path);
    static Sprite* createWithTexture(Texture* texture);
    /// A rotated rectangle lies a quarter turn clockwise in the texture; its size is that of the upright picture.
    static Sprite* createWithTexture(Texture* texture, const Rect& rect, bool rotated = false);

    Sprite();

    Texture* getTexture() const { return texture_; }
    /// Leaves the texture rectangle as it is.
    void setTexture(Texture* texture) { texture_ = texture; }

    const Rect& getTextureRect() const { return textureRect_; }
    /// In y-down pixels, which may be fractions. Its size becomes the content size.
    void setTextureRect(const Rect& rect, bool rotated = false);

    void draw(Renderer& renderer, const Transform& transform) override;

private:
    RefPtr<Texture> texture_;
    Rect textureRect_;
    bool rotated_ = false;
};

}  // namespace engine
