/*
 * Draws recorded frames through SDL, to the window in `present` or tile by tile into a picture in
 * `drawToImage`. Both go through `draw`, which turns the vertices into pixels and issues one
 * geometry call for each visible batch. Bitmaps become textures on first use, one for each
 * reduction, and stay in `uploads_` until the bitmap itself is gone. Colours are premultiplied by
 * their alpha throughout, and only a finished picture is converted back.
 */
#include "platform/engine/graphics/Rasterizer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/base/SaturatingCast.h"
#include "platform/engine/graphics/Bitmap.h"
#include "platform/engine/graphics/Image.h"

namespace engine {
namespace {

/// Every driver can hold a texture of this size.
constexpr int tileSize = 2048;
/// Off-screen pictures are drawn a square of this side at a time, whatever their size. SDL keeps a framebuffer for each
/// size of target that it has drawn into, and with it the last texture of that size, so targets of one size only keep
/// that memory to one tile; a tile of each picture's own size would keep one more texture for every new size.
constexpr int pictureTileSide = 1024;

// The source is added as it is to what the rest of its alpha lets through: source + target * (1 -
// source alpha), for colour and alpha alike. Colours not yet multiplied by their alpha would come
// out too bright.
SDL_BlendMode premultipliedBlending() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// Rounds the edges rather than the size, so that neighbours meet without a gap or an overlap:
// edges at 10.4 and 20.6 become 10 and 21, and a neighbour that begins at 20.6 begins at 21 too.
// Parts beyond the target are clamped away, which can leave the result empty.
SDL_Rect pixelsOf(const Rect& rect, const Viewport& viewport, Size targetSize) {
    const auto nearest = [](float value, float limit) {
        return saturatingCast<int>(std::round(std::clamp(value, 0.0f, limit)));
    };
    const Vec2 topLeft = viewport.toPixels({rect.minX(), rect.maxY()});
    const Vec2 bottomRight = viewport.toPixels({rect.maxX(), rect.minY()});
    const int left = nearest(topLeft.x, targetSize.width);
    const int top = nearest(topLeft.y, targetSize.height);
    return {left, top, nearest(bottomRight.x, targetSize.width) - left,
            nearest(bottomRight.y, targetSize.height) - top};
}

void unpremultiply(std::vector<uint8_t>& pixels) {
    for (size_t i = 0; i < pixels.size(); i += Image::bytesPerPixel) {
        const int alpha = pixels[i + 3];
        if (alpha == 0 || alpha == 255) continue;
        // Rounds to the nearest value: 64 at alpha 128 becomes (64 * 255 + 64) / 128 = 128.
        // Blending may round a colour to just above its alpha, hence the limit of 255.
        for (size_t c = i; c < i + 3; ++c) pixels[c] = std::min(255, (pixels[c] * 255 + alpha / 2) / alpha);
    }
}

}  // namespace

Viewport Viewport::fitting(Size frame, Size pixels) {
    // Written as a negation so that NaN is refused as well as zero and negative sizes.
    if (!(frame.width > 0 && frame.height > 0 && pixels.width > 0 && pixels.height > 0)) return {};
    // A frame of 400 by 300 in 1000 by 600 pixels gets the scale min(2.5, 2) = 2 and shows 800 by
    // 600 pixels. Its bottom left lies at (100, 600), with a bar of 100 pixels on either side.
    const float scale = std::min(pixels.width / frame.width, pixels.height / frame.height);
    const Size shown = frame * scale;
    return {{std::round((pixels.width - shown.width) / 2), std::round((pixels.height + shown.height) / 2)}, scale};
}

std::unique_ptr<Rasterizer> Rasterizer::open(SDL_Window* window) {
    // SDL reads this hint when it creates the renderer, so it has to be set first.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) return nullptr;
    std::unique_ptr<Rasterizer> rasterizer(new Rasterizer(window, renderer));
    // Geometry without a texture blends in the renderer's own mode. The rasterizer already owns
    // the renderer here, so a refusal destroys it on return.
    if (SDL_SetRenderDrawBlendMode(renderer, premultipliedBlending()) != 0) return nullptr;
    return rasterizer;
}

Rasterizer::Rasterizer(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    // When the driver reports no limit, or the query fails and leaves zeros, the size that can be
    // relied on is used.
    maxTextureSize_ = std::max(tileSize, std::min(info.max_texture_width, info.max_texture_height));
}

Size Rasterizer::windowSize() const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    return Size(width, height);
}

Size Rasterizer::pixelSize() const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
    return Size(width, height);
}

void Rasterizer::present(const Frame& frame) {
    // The size is read once, so that the viewport, the clipping and the later check in
    // `wasResized` agree.
    presentedSize_ = pixelSize();
    draw(frame, Viewport::fitting(frame.size, presentedSize_), presentedSize_, Color::BLACK);
    SDL_RenderPresent(renderer_.get());
}

RefPtr<Image> Rasterizer::drawToImage(const Frame& frame, int width, int height, Color background) {
    const TexturePtr tile(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                            pictureTileSide, pictureTileSide));
    if (!tile || SDL_SetRenderTarget(renderer_.get(), tile.get()) != 0) return nullptr;

    const Viewport whole = Viewport::fitting(frame.size, Size(width, height));
    const size_t rowBytes = static_cast<size_t>(width) * Image::bytesPerPixel;
    std::vector<uint8_t> pixels(rowBytes * height);
    bool complete = true;
    for (int top = 0; top < height; top += pictureTileSide) {
        for (int left = 0; left < width; left += pictureTileSide) {
            // A picture 2500 pixels wide takes columns that begin at 0, 1024 and 2048, the last
            // using only 452 pixels of the tile.
            const SDL_Rect used{0, 0, std::min(width - left, pictureTileSide), std::min(height - top, pictureTileSide)};
            // Moving the frame's origin back by the tile's offset brings this part of the picture
            // into the tile. The whole frame is submitted for each tile.
            draw(frame, {whole.bottomLeft - Vec2(left, top), whole.scale}, Size(used.w, used.h), background);
            // The pixels are read before the next tile overwrites the same texture. The row length
            // is that of the whole picture, so the tile's rows land in their places. A failure
            // does not leave the loop, so the window is always restored as the target below.
            complete &= SDL_RenderReadPixels(renderer_.get(), &used, SDL_PIXELFORMAT_RGBA32,
                                             &pixels[top * rowBytes + left * size_t{Image::bytesPerPixel}],
                                             static_cast<int>(rowBytes)) == 0;
        }
    }
    SDL_SetRenderTarget(renderer_.get(), nullptr);

    // Over an opaque background the result is opaque, and its colours need no conversion.
    if (background.a != 255) unpremultiply(pixels);
    auto image = makeRef<Image>();
    return complete && image->initWithPixels(pixels, width, height) ? image : nullptr;
}

void Rasterizer::draw(const Frame& frame, const Viewport& viewport, Size targetSize, Color background) {
    // Keys are weak, so a texture outlives its bitmap only until the next drawing.
    std::erase_if(uploads_, [](const auto& upload) { return upload.first.expired(); });

    vertices_.clear();
    for (const auto& [point, color, source] : frame.vertices) {
        const Vec2 pixel = viewport.toPixels(point);
        vertices_.push_back({{pixel.x, pixel.y}, {color.r, color.g, color.b, color.a}, {source.x, source.y}});
    }

    SDL_RenderSetClipRect(renderer_.get(), nullptr);
    SDL_SetRenderDrawColor(renderer_.get(), background.r, background.g, background.b, background.a);
    SDL_RenderClear(renderer_.get());

    // Batches without a scissor are clipped to the frame, which keeps them out of the bars around
    // it.
    const Rect screen{Vec2::ZERO, frame.size};
    const SDL_Vertex* next = vertices_.data();
    for (const Frame::Batch& batch : frame.batches) {
        // Moves on even when the batch is then skipped, or the batches after it would draw the
        // wrong vertices.
        const SDL_Vertex* first = std::exchange(next, next + batch.vertexCount);
        const SDL_Rect clip = pixelsOf(batch.scissor.value_or(screen), viewport, targetSize);
        if (SDL_RectEmpty(&clip)) continue;
        SDL_Texture* texture = batch.bitmap ? textureFor(batch) : nullptr;
        // Without its texture the batch would appear as plainly coloured shapes.
        if (batch.bitmap && !texture) continue;
        SDL_RenderSetClipRect(renderer_.get(), &clip);
        SDL_RenderGeometry(renderer_.get(), texture, first, static_cast<int>(batch.vertexCount), nullptr, 0);
    }
}

SDL_Texture* Rasterizer::textureFor(const Frame::Batch& batch) {
    // The entry is made before the upload. If that fails, it stays null and the next use tries
    // again.
    TexturePtr& texture = uploads_[batch.bitmap][batch.reduction];
    if (!texture) texture = upload(*batch.bitmap, batch.reduction);
    return texture.get();
}

// Halves the height until the reduction is used up and the driver can hold it, then the width
// likewise. At a limit of 2048, a height of 5000 with no reduction asked goes to 2500 and then
// 1250. Texture coordinates are fractions, so vertices fit whatever size results.
Rasterizer::TexturePtr Rasterizer::upload(const Bitmap& bitmap, Frame::Reduction reduction) {
    if (reduction.down > 0 || bitmap.height() > maxTextureSize_) {
        return upload(bitmap.halvedDown(), {reduction.across, reduction.down - 1});
    }
    if (reduction.across > 0 || bitmap.width() > maxTextureSize_) {
        return upload(bitmap.halvedAcross(), {reduction.across - 1, 0});
    }

    TexturePtr texture(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                         bitmap.width(), bitmap.height()));
    if (!texture) return nullptr;
    SDL_UpdateTexture(texture.get(), nullptr, bitmap.pixels(), bitmap.width() * Image::bytesPerPixel);
    // A texture has its own blend mode, apart from the one set on the renderer.
    SDL_SetTextureBlendMode(texture.get(), premultipliedBlending());
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    return texture;
}

}  // namespace engine
