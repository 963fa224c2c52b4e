#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/base/Color.h"
#include "platform/engine/base/Ref.h"

namespace engine {

/// A decoded picture: rows from the top, four bytes (red, green, blue, alpha) to a pixel, not premultiplied.
/// An initialiser that fails leaves the image as it was. Any thread may use an image of its own.
class Image : public Ref {
public:
    enum class Channels { Rgba, Rgb };

    static constexpr int bytesPerPixel = 4;

    /// False for a size without area, and for one that would take too much memory.
    static bool isPossibleSize(int width, int height);

    Image() = default;

    /// The file is looked up through the search paths.
    bool initWithFile(const std::string& path);
    /// From the bytes of a PNG, JPEG, GIF, BMP, WebP or TIFF file.
    bool initWithEncodedData(std::span<const uint8_t> bytes);
    /// Copies the pixels. False when there are too few.
    bool initWithPixels(std::span<const uint8_t> pixels, int width, int height);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    const std::vector<uint8_t>& getPixels() const { return pixels_; }

    /// Counted from the top left; clear outside the picture.
    Color getPixel(int x, int y) const;

    /// Replaces the file safely: as a JPEG, over white, when the path ends in ".jpg" or ".jpeg", and else as a PNG.
    /// With `Rgb` a PNG leaves the alpha channel out.
    bool saveToFile(const std::string& path, Channels channels = Channels::Rgba) const;

protected:
    int width_ = 0;
    int height_ = 0;

private:
    std::vector<uint8_t> pixels_;
};

}  // namespace engine
