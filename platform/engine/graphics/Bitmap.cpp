#include "platform/engine/graphics/Bitmap.h"

#include <algorithm>

namespace engine {
namespace {

constexpr size_t bytesPerPixel = 4;

/// Takes `source` as `runs` runs of `count` cells of `cellBytes` bytes, and halves the cells of every run.
std::vector<uint8_t> halve(const uint8_t* source, size_t runs, size_t count, size_t cellBytes) {
    const size_t halfCount = (count + 1) / 2;
    std::vector<uint8_t> result(runs * halfCount * cellBytes);
    uint8_t* out = result.data();
    for (size_t run = 0; run < runs; ++run, source += count * cellBytes) {
        for (size_t cell = 0; cell < halfCount; ++cell) {
            // With an odd count a new cell straddles three old ones. The weights are 256ths.
            const bool odd = count % 2 != 0;
            const unsigned beforeWeight = odd ? 256 * cell / count : 0;
            const unsigned afterWeight = odd ? 256 * (halfCount - 1 - cell) / count : 128;
            const unsigned middleWeight = 256 - beforeWeight - afterWeight;
            const uint8_t* middle = source + 2 * cell * cellBytes;
            const uint8_t* before = beforeWeight ? middle - cellBytes : middle;
            const uint8_t* after = afterWeight ? middle + cellBytes : middle;
            for (size_t i = 0; i < cellBytes; ++i) {
                *out++ = (before[i] * beforeWeight + middle[i] * middleWeight + after[i] * afterWeight + 128) / 256;
            }
        }
    }
    return result;
}

}  // namespace

Bitmap::Bitmap(std::vector<uint8_t> pixels, int width, int height)
    : pixels_(std::move(pixels)), width_(width), height_(height) {
    for (size_t alpha = 3; opaque_ && alpha < pixels_.size(); alpha += bytesPerPixel) opaque_ = pixels_[alpha] == 255;
}

Bitmap Bitmap::halvedAcross() const {
    return {halve(pixels(), height_, width_, bytesPerPixel), (width_ + 1) / 2, height_};
}

Bitmap Bitmap::halvedDown() const {
    return {halve(pixels(), 1, height_, width_ * bytesPerPixel), width_, (height_ + 1) / 2};
}

}  // namespace engine
