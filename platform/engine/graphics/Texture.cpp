/*
 * Holds a picture as a shared bitmap with premultiplied alpha. Pixels from an image are converted
 * on the way in, while a ready bitmap is taken as it is.
 */
#include "platform/engine/graphics/Texture.h"

#include <SDL.h>

#include "platform/engine/graphics/Bitmap.h"
#include "platform/engine/graphics/Image.h"

namespace engine {

Texture::Texture(const Image& image) : Texture(image.getPixels(), image.getWidth(), image.getHeight()) {}

Texture::Texture(std::span<const uint8_t> pixels, int width, int height) {
    // Either early return leaves the bitmap null, which the getters report as a size of 0 by 0.
    if (!Image::isPossibleSize(width, height)) return;
    const int rowBytes = width * Image::bytesPerPixel;
    const size_t byteCount = static_cast<size_t>(rowBytes) * height;
    if (pixels.size() < byteCount) return;

    // SDL takes only this format, but all that matters to it is that alpha is the last byte.
    static_assert(SDL_PIXELFORMAT_BGRA32 == SDL_PIXELFORMAT_ARGB8888);
    std::vector<uint8_t> premultiplied(byteCount);
    // Colour is multiplied by alpha into a new buffer, leaving the caller's pixels alone: 200 at
    // alpha 128 becomes about 100.
    SDL_PremultiplyAlpha(width, height, SDL_PIXELFORMAT_ARGB8888, pixels.data(), rowBytes, SDL_PIXELFORMAT_ARGB8888,
                         premultiplied.data(), rowBytes);
    bitmap_ = std::make_shared<Bitmap>(std::move(premultiplied), width, height);
}

Texture::Texture(std::shared_ptr<Bitmap> bitmap) : bitmap_(std::move(bitmap)) {}

int Texture::getWidth() const {
    return bitmap_ ? bitmap_->width() : 0;
}

int Texture::getHeight() const {
    return bitmap_ ? bitmap_->height() : 0;
}

Size Texture::getContentSize() const {
    return Size(getWidth(), getHeight());
}

}  // namespace engine
