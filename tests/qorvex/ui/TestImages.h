/*
 * Builds images in memory from a function that gives the colour at each point, so a test knows the
 * pixels it should find without loading a file.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/graphics/Texture.h"
#include "qorvex/foundation/values/QXImage.h"

namespace qorvex {

inline constexpr Color red{255, 0, 0};
inline constexpr Color green{0, 255, 0};
inline constexpr Color blue{0, 0, 255};

/// An autoreleased image; `colorAt` counts from the top left.
inline QXImage* paintedImage(int width, int height, const std::function<Color(int x, int y)>& colorAt) {
    std::vector<uint8_t> bytes;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Color color = colorAt(x, y);
            // Four bytes a pixel, row by row from y = 0, so a 6 by 6 image takes 144 bytes.
            bytes.insert(bytes.end(), {color.r, color.g, color.b, color.a});
        }
    }
    return QXImage::Create()->init(makeRef<Texture>(bytes, width, height));
}

inline QXImage* solidImage(Color color, int width = 6, int height = 6) {
    return paintedImage(width, height, [color](int, int) { return color; });
}

}  // namespace qorvex
