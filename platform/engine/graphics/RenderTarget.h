#pragma once

#include <functional>
#include <string>

#include "platform/engine/base/RefPtr.h"

namespace engine {

class Image;
class Node;

/// An off-screen picture of a subtree, with one pixel to a point. It may be far larger than the window.
class RenderTarget : public Ref {
public:
    using SaveCallback = std::function<void(bool saved, const std::string& fullPath)>;

    static RenderTarget* create(int width, int height);

    RenderTarget(int width, int height) : width_(width), height_(height) {}

    /// Replaces the picture, at once, with `node` and its children as they are now. The node's own origin is at the
    /// bottom left, whatever its place in the scene.
    void render(Node& node, float scale = 1);

    /// Null before `render`, and when the picture could not be made. A `Texture` can be made from it.
    Image* getImage() const { return image_; }

    /// Writes the picture under `name` in the writable directory, in the format that the name's ending says, and calls
    /// back in a later frame, on failure too. The caller need not keep the target.
    void saveToFile(const std::string& name, SaveCallback callback);

private:
    int width_;
    int height_;
    RefPtr<Image> image_;
};

}  // namespace engine
