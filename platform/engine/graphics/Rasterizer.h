#pragma once

#include <SDL.h>

#include <map>
#include <memory>

#include "platform/engine/base/RefPtr.h"
#include "platform/engine/graphics/Frame.h"

namespace engine {

class Image;

/// Where a frame lies among the pixels of a window or picture.
struct Viewport {
    /// The largest that fits, centred.
    static Viewport fitting(Size frame, Size pixels);

    Vec2 toPixels(Vec2 point) const { return {bottomLeft.x + point.x * scale, bottomLeft.y - point.y * scale}; }

    /// In y-down pixels, and always whole ones.
    Vec2 bottomLeft;
    float scale = 1;
};

/// Turns frames into pixels, with the graphics driver of one window, and keeps the bitmaps that it has uploaded for as
/// long as they live.
class Rasterizer {
public:
    /// Null when the window has no driver that blends premultiplied colours.
    static std::unique_ptr<Rasterizer> open(SDL_Window* window);

    Size windowSize() const;
    /// Larger than the window's size on a dense display.
    Size pixelSize() const;

    void present(const Frame& frame);
    /// Since the last `present`.
    bool wasResized() const { return pixelSize() != presentedSize_; }

    RefPtr<Image> drawToImage(const Frame& frame, int width, int height, Color background);

private:
    struct Destroy {
        void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
        void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
    };
    using TexturePtr = std::unique_ptr<SDL_Texture, Destroy>;

    Rasterizer(SDL_Window* window, SDL_Renderer* renderer);

    void draw(const Frame& frame, const Viewport& viewport, Size targetSize, Color background);
    SDL_Texture* textureFor(const Frame::Batch& batch);
    TexturePtr upload(const Bitmap& bitmap, Frame::Reduction reduction);

    SDL_Window* window_;
    std::unique_ptr<SDL_Renderer, Destroy> renderer_;
    int maxTextureSize_;
    Size presentedSize_;
    std::map<std::weak_ptr<Bitmap>, std::map<Frame::Reduction, TexturePtr>, std::owner_less<>> uploads_;
    std::vector<SDL_Vertex> vertices_;
};

}  // namespace engine
