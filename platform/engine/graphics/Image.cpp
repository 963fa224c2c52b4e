/*
 * Decodes picture files to rows of RGBA bytes and encodes such rows as PNG or JPEG. Loading runs
 * from `initWithFile` through `initWithEncodedData` to `initWithPixels`, which alone changes the
 * members, and does so after its checks. Saving wraps the pixels in an SDL surface, encodes them
 * in memory and then replaces the file in one step.
 */
#include "platform/engine/graphics/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>

#include "platform/engine/base/MissingName.h"
#include "platform/engine/storage/FileUtils.h"

namespace engine {
namespace {

// 134,217,728 pixels, for instance 16384 by 8192, which take 512 MiB at four bytes each.
constexpr int64_t maxPixels = 1 << 27;
/// The largest picture, and a little for its alignment.
constexpr size_t largestBlock = maxPixels * Image::bytesPerPixel + 1024;
constexpr int jpegQuality = 92;
/// The encoder ends the process when a side is longer.
constexpr int longestJpegSide = 65500;

struct FreeSurface {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, FreeSurface>;

/// Left to itself, the library would also try its SVG reader, on any damaged file with "<svg" near its start.
constexpr struct {
    int (*recognises)(SDL_RWops*);
    SDL_Surface* (*decode)(SDL_RWops*);
} formats[] = {{IMG_isPNG, IMG_LoadPNG_RW}, {IMG_isJPG, IMG_LoadJPG_RW},   {IMG_isGIF, IMG_LoadGIF_RW},
               {IMG_isBMP, IMG_LoadBMP_RW}, {IMG_isWEBP, IMG_LoadWEBP_RW}, {IMG_isTIF, IMG_LoadTIF_RW}};

/// The decoders tell a picture's size only when they have filled it, and a file of 200 bytes can claim 12 GB. So SDL
/// is refused such blocks, from before its first use.
[[gnu::constructor]] void limitBlockSize() {
    // A refused block is a null pointer, which SDL treats as being out of memory, so the decoder
    // gives no surface.
    const auto allocate = [](size_t size) { return size <= largestBlock ? std::malloc(size) : nullptr; };
    SDL_SetMemoryFunctions(allocate, std::calloc, std::realloc, std::free);
}

Surface decode(std::span<const uint8_t> bytes) {
    // SDL takes the length as an int, so longer data has to be turned away before the cast.
    if (bytes.empty() || bytes.size() > INT_MAX) return nullptr;
    const std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)> stream(
        SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), SDL_RWclose);
    for (const auto& format : formats) {
        // Each test puts the stream back where it was, so the next test or the decoder starts at
        // the first byte. The first match decides: if its decoder fails, no other is tried.
        if (format.recognises(stream.get())) return Surface(format.decode(stream.get()));
    }
    return nullptr;
}

bool namesJpeg(const std::string& path) {
    return path.ends_with(".jpg") || path.ends_with(".jpeg");
}

// JPEG has no alpha. Blending over white turns a clear pixel white, and black at alpha 128 a
// middle grey of about 127.
Surface overWhite(SDL_Surface* picture) {
    Surface result(SDL_CreateRGBSurfaceWithFormat(0, picture->w, picture->h, 24, SDL_PIXELFORMAT_RGB24));
    if (!result) return nullptr;
    SDL_FillRect(result.get(), nullptr, SDL_MapRGB(result->format, 255, 255, 255));
    SDL_BlitSurface(picture, nullptr, result.get(), nullptr);
    return result;
}

/// A stream that can only be appended to, which is all that the encoders need.
SDL_RWops streamInto(std::string& bytes) {
    SDL_RWops stream{};
    // The stream keeps just a pointer, so the string must outlive it and stay in place.
    stream.hidden.unknown.data1 = &bytes;
    stream.write = [](SDL_RWops* self, const void* data, size_t size, size_t count) {
        static_cast<std::string*>(self->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
        // SDL expects the number of items written, not of bytes; a smaller number would mean
        // failure.
        return count;
    };
    stream.seek = [](SDL_RWops*, Sint64, int) { return Sint64{-1}; };
    return stream;
}

}  // namespace

bool Image::isPossibleSize(int width, int height) {
    // Widened before multiplying: 65536 by 65536 would overflow an int.
    return width > 0 && height > 0 && int64_t{width} * height <= maxPixels;
}

bool Image::initWithFile(const std::string& path) {
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    if (fullPath.empty() && !path.empty()) reportMissing("picture", path);
    const auto bytes = FileUtils::getInstance()->readFile(fullPath);
    return bytes && initWithEncodedData({reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()});
}

bool Image::initWithEncodedData(std::span<const uint8_t> bytes) {
    const Surface decoded = decode(bytes);
    // Checked before the conversion, which may need far more memory: a picture with a palette
    // grows from one byte to four per pixel.
    if (!decoded || !isPossibleSize(decoded->w, decoded->h)) return false;
    // RGBA32 means this order of bytes in memory on any processor. At four bytes to a pixel SDL
    // adds no padding to the rows, so they are packed as `initWithPixels` expects.
    const Surface rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    return rgba &&
           initWithPixels({static_cast<const uint8_t*>(rgba->pixels), static_cast<size_t>(rgba->pitch) * rgba->h},
                          rgba->w, rgba->h);
}

bool Image::initWithPixels(std::span<const uint8_t> pixels, int width, int height) {
    if (!isPossibleSize(width, height)) return false;
    const size_t byteCount = static_cast<size_t>(width) * height * bytesPerPixel;
    if (pixels.size() < byteCount) return false;
    // The copy is complete before the old pixels go, so `pixels` may even view this image's own.
    // Bytes beyond the picture are ignored.
    pixels_ = std::vector(pixels.data(), pixels.data() + byteCount);
    width_ = width;
    height_ = height;
    return true;
}

Color Image::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::CLEAR;
    // In a picture 10 wide, x 3 and y 2 give (2 * 10 + 3) * 4 = 92. The check against the vector's
    // size below covers a subclass that sets a size but holds no pixels.
    const size_t i = (static_cast<size_t>(y) * width_ + x) * bytesPerPixel;
    return i < pixels_.size() ? Color{pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]} : Color::CLEAR;
}

bool Image::saveToFile(const std::string& path, Channels channels) const {
    // A subclass may report a size for which it holds no pixels.
    if (pixels_.empty() || pixels_.size() != static_cast<size_t>(width_) * height_ * bytesPerPixel) return false;
    if (namesJpeg(path) && std::max(width_, height_) > longestJpegSide) return false;
    // The surface borrows the pixels and does not free them. They are only read here, which is why
    // the const can be cast away.
    Surface picture(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels_.data()), width_, height_, 32,
                                                       width_ * bytesPerPixel, SDL_PIXELFORMAT_RGBA32));
    if (picture && namesJpeg(path)) picture = overWhite(picture.get());
    // The new surface is made before `reset` frees the one it is made from. If that fails,
    // `picture` becomes null and the next line gives up.
    if (picture && channels == Channels::Rgb)
        picture.reset(SDL_ConvertSurfaceFormat(picture.get(), SDL_PIXELFORMAT_RGB24, 0));
    if (!picture) return false;

    std::string bytes;
    SDL_RWops stream = streamInto(bytes);
    // False tells the encoder not to close the stream, which has no close function.
    const int status = namesJpeg(path) ? IMG_SaveJPG_RW(picture.get(), &stream, false, jpegQuality)
                                       : IMG_SavePNG_RW(picture.get(), &stream, false);
    // A failed encoding leaves an existing file untouched.
    return status == 0 && FileUtils::replaceFile(path, bytes);
}

}  // namespace engine
