#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/engine/base/Geometry.h"
#include "platform/engine/base/Ref.h"

namespace engine {

class Bitmap;
class Image;

/// A picture that can be drawn. It keeps a copy of its pixels, from which it is uploaded when first seen and again
/// after the graphics context was lost, so making one needs no window. Without pixels it has no size and draws nothing.
class Texture : public Ref {
public:
    Texture() = default;
    explicit Texture(const Image& image);
    /// From pixels laid out as an `Image`'s. Too few of them give an empty texture.
    Texture(std::span<const uint8_t> pixels, int width, int height);
    explicit Texture(std::shared_ptr<Bitmap> bitmap);

    int getWidth() const;
    int getHeight() const;
    /// One point to a pixel.
    Size getContentSize() const;

    /// Null for an empty texture.
    const std::shared_ptr<Bitmap>& getBitmap() const { return bitmap_; }

private:
    std::shared_ptr<Bitmap> bitmap_;
};

}  // namespace engine
