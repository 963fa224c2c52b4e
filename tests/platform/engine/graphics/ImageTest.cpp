/*
 * Feeds whole encoded files from memory to Image, and checks both the result and the pixel. An SVG
 * is refused, and the image then reads as clear.
 */
#include <gtest/gtest.h>

#include "platform/engine/graphics/Image.h"

namespace engine {
namespace {

using namespace std::string_view_literals;

TEST(ImageTest, DecodesWhatThePickerOffersButNoSvg) {
    // Each is one red pixel.
    const struct {
        // A view with a length, because the binary files hold zero bytes that would end a plain C
        // string early.
        std::string_view file;
        bool decodes;
    } cases[] = {
        {"GIF89a\1\0\1\0\x80\0\0\xFF\0\0\0\0\0,\0\0\0\0\1\0\1\0\0\2\2\x44\1\0;"sv, true},
        {"BM\x1E\0\0\0\0\0\0\0\x1A\0\0\0\x0C\0\0\0\1\0\1\0\1\0\x18\0\0\0\xFF\0"sv, true},
        {R"(<svg width="1" height="1"><rect width="1" height="1" fill="red"/></svg>)", false},
    };
    for (const auto& [file, decodes] : cases) {
        Image image;
        EXPECT_EQ(image.initWithEncodedData(std::vector<uint8_t>(file.begin(), file.end())), decodes) << file;
        EXPECT_EQ(image.getPixel(0, 0), decodes ? Color({255, 0, 0}) : Color::CLEAR) << file;
    }
}

}  // namespace
}  // namespace engine
