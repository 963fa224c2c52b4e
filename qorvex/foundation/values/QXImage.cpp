/*
 * Makes pictures from file names, textures and pixels, and decodes JPEG bytes. A file name goes
 * through the texture cache to the texture overload, which stores the texture and its size. Pixels
 * become a texture on the first call of `getTexture`, which keeps it for later calls.
 * `decompressImage` stands apart from the class: it runs a decoder for one use and reports failure
 * as null.
 */
#include "qorvex/foundation/values/QXImage.h"

#include <csetjmp>
#include <cstdio>
#include <memory>

// It needs <cstdio> before it.
#include <jpeglib.h>

#include "platform/engine/graphics/TextureCache.h"
#include "qorvex/runtime/QXDebug.h"

namespace qorvex {

namespace {

/// libjpeg leaves a failed call by a long jump, so all that needs freeing lives here and not in `decode`'s frame.
class JpegDecoder {
public:
    JpegDecoder() {
        info_.err = jpeg_std_error(&errors_);
        // Lets the static error handler find its way back to this decoder.
        // `jpeg_create_decompress` clears the struct but keeps this pointer and `err`.
        info_.client_data = this;
        // The standard handlers print to the console and end the process.
        errors_.error_exit = [](j_common_ptr info) {
            std::longjmp(static_cast<JpegDecoder*>(info->client_data)->failure_, 1);
        };
        errors_.output_message = [](j_common_ptr) {};
    }

    JpegDecoder(const JpegDecoder&) = delete;
    JpegDecoder& operator=(const JpegDecoder&) = delete;
    // Also right when creation never finished: the struct starts zeroed, and libjpeg skips one
    // without a memory manager.
    ~JpegDecoder() { jpeg_destroy_decompress(&info_); }

    unsigned char* decode(const unsigned char* bytes, size_t length) {
        // Must come before the first libjpeg call, since an error in any later one jumps back
        // here.
        if (setjmp(failure_)) return nullptr;
        jpeg_create_decompress(&info_);
        jpeg_mem_src(&info_, bytes, length);
        jpeg_read_header(&info_, TRUE);
        // The header has set the default output here: the usual YCbCr file comes out as RGB, a
        // four-component one as CMYK.
        if (info_.out_color_space != JCS_GRAYSCALE && info_.out_color_space != JCS_RGB) return nullptr;
        // The dimensions are checked before they size a buffer.
        if (!Image::isPossibleSize(static_cast<int>(info_.image_width), static_cast<int>(info_.image_height)))
            return nullptr;

        jpeg_start_decompress(&info_);
        const size_t rowLength = size_t{info_.output_width} * info_.output_components;
        pixels_.reset(new (std::nothrow) unsigned char[rowLength * info_.output_height]);
        if (!pixels_) return nullptr;
        while (info_.output_scanline < info_.output_height) {
            // `jpeg_read_scanlines` advances `output_scanline`, which both picks the next row and
            // ends the loop.
            JSAMPROW row = &pixels_[rowLength * info_.output_scanline];
            jpeg_read_scanlines(&info_, &row, 1);
        }
        jpeg_finish_decompress(&info_);
        // Given up only now, so that an error in any step before leaves the pixels to the
        // destructor.
        return pixels_.release();
    }

private:
    jpeg_decompress_struct info_{};
    jpeg_error_mgr errors_{};
    std::jmp_buf failure_{};
    std::unique_ptr<unsigned char[]> pixels_;
};

}  // namespace

QXImage* QXImage::init(const std::string& fileName) {
    if (fileName.empty()) {
        QX_DEBUG_LOG("[QXImage] fileName is NULL");
        return nullptr;
    }
    fileName_ = fileName;
    // A failed load arrives as a null texture, which the other overload turns down.
    return init(TextureCache::getInstance()->addImage(fileName)) ? this : nullptr;
}

QXImage* QXImage::init(Texture* texture) {
    if (!texture) {
        QX_DEBUG_LOG("[QVImage] texture is NULL");
        return nullptr;
    }
    texture_ = texture;
    width_ = texture->getWidth();
    height_ = texture->getHeight();
    return this;
}

Texture* QXImage::getTexture() {
    if (!texture_ && !getPixels().empty()) texture_ = makeRef<Texture>(*this);
    return texture_;
}

QXImage* QXImage::clone() const {
    QXImage* copy = Create();
    if (texture_) return copy->init(texture_);
    copy->initWithPixels(getPixels(), getWidth(), getHeight());
    return copy;
}

unsigned char* decompressImage(const unsigned char* bytes, size_t length) {
    return bytes ? JpegDecoder().decode(bytes, length) : nullptr;
}

QXData* QXImagePNGRepresentation(QXImage* /*image*/) {
    return nullptr;
}

QXData* QXImageJPEGRepresentation(QXImage* /*image*/, float /*quality*/) {
    return nullptr;
}

}  // namespace qorvex
