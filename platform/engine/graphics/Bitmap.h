#pragma once

#include <cstdint>
#include <vector>

namespace engine {

/// The pixels behind a texture: red, green, blue and alpha, premultiplied, in rows from the top. They never change, so
/// two frames that name the same bitmaps look the same.
class Bitmap {
public:
    Bitmap(std::vector<uint8_t> pixels, int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    const uint8_t* pixels() const { return pixels_.data(); }
    bool isOpaque() const { return opaque_; }

    /// Half the size, rounded up, with each pixel the mean of the area that it covers.
    Bitmap halvedAcross() const;
    Bitmap halvedDown() const;

private:
    std::vector<uint8_t> pixels_;
    int width_;
    int height_;
    bool opaque_ = true;
};

}  // namespace engine
