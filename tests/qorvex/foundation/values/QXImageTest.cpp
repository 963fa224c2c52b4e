/*
 * Follows a small orange picture through saving, loading, cloning and texture creation, then feeds
 * damaged and handmade JPEG data straight to decompressImage(). The fixture builds the picture in
 * memory and writes it to the data directory, so no picture file has to be supplied.
 */
#include "platform/engine/base/MissingName.h"
#include "platform/engine/storage/FileUtils.h"
#include "qorvex/foundation/values/QXImage.h"
#include "tests/support/EngineTest.h"

namespace qorvex {
namespace {

class QXImageTest : public support::EngineTest {
protected:
    static constexpr Color orange{250, 120, 10};

    /// 4 x 2.
    static QXImage* orangeImage() {
        std::vector<uint8_t> pixels;
        for (int pixel = 0; pixel < 8; ++pixel) pixels.insert(pixels.end(), {orange.r, orange.g, orange.b, orange.a});
        QXImage* image = QXImage::Create();
        EXPECT_TRUE(image->initWithPixels(pixels, 4, 2));
        return image;
    }

    std::string saveOrangeImage(const char* name) {
        std::string path = dataDirectory() / name;
        EXPECT_TRUE(orangeImage()->saveToFile(path));
        return path;
    }

    // The returned array is owned here, so it is freed even where the caller ignores the result.
    // Null means that the data could not be decoded.
    static std::unique_ptr<unsigned char[]> decompress(const std::string& file) {
        return std::unique_ptr<unsigned char[]>(
            decompressImage(reinterpret_cast<const unsigned char*>(file.data()), file.size()));
    }
};

TEST_F(QXImageTest, ImagesOfOneFileShareATexture) {
    const std::string path = saveOrangeImage("orange.png");
    QXImage* image = QXImage::Create()->init(path);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(std::pair(image->getWidth(), image->getHeight()), std::pair(4, 2));
    // Two separate loads of one path must end in the same texture object.
    EXPECT_EQ(QXImage::Create()->init(path)->getTexture(), image->getTexture());
    EXPECT_EQ(image->clone()->getTexture(), image->getTexture());

    EXPECT_EQ(QXImage::Create()->init(""), nullptr);
    ExpectedMisses misses;
    EXPECT_EQ(QXImage::Create()->init("missing.png"), nullptr);
    EXPECT_EQ(QXImage::Create()->getTexture(), nullptr);
}

TEST_F(QXImageTest, ClonesAllPixelsAndMakesOneTextureOfThem) {
    QXImage* copy = orangeImage()->clone();
    // This is the last pixel, so it is right only if the whole buffer was copied.
    EXPECT_EQ(copy->getPixel(3, 1), orange);

    const RefPtr<Texture> texture = copy->getTexture();
    EXPECT_EQ(texture->getContentSize(), Size(4, 2));
    EXPECT_EQ(copy->getTexture(), texture);
    // Taking another texture must release the old one, which leaves the local RefPtr as its single
    // owner.
    copy->init(makeRef<Texture>());
    EXPECT_EQ(texture->getReferenceCount(), 1U);
}

TEST_F(QXImageTest, DecodesAJpegAndOutlivesEveryDamageToIt) {
    const std::string file = FileUtils::getInstance()->readFile(saveOrangeImage("orange.jpg")).value();
    const auto pixels = decompress(file);
    ASSERT_NE(pixels, nullptr);
    // The output has three bytes per pixel, so 21 to 23 are the eighth and last pixel. JPEG is
    // lossy, hence the tolerance.
    EXPECT_NEAR(pixels[21], orange.r, 4);
    EXPECT_NEAR(pixels[23], orange.b, 4);

    EXPECT_EQ(decompress("junk"), nullptr);
    // Inverts one byte at a time and also cuts the file at that place. No result is checked, since
    // a damaged picture may still decode; the calls just have to return.
    for (size_t position = 0; position < file.size(); ++position) {
        std::string damaged = file;
        damaged[position] ^= '\xFF';
        decompress(damaged);
        decompress(file.substr(0, position));
    }
}

TEST_F(QXImageTest, DecodesGreyButRefusesFourComponents) {
    using namespace std::string_literals;
    // The headers of a 4 x 2 picture. Without scan data every sample is middle grey.
    const auto blankJpeg = [](char components) {
        // The s suffix keeps the zero bytes in the literals. The length field counts itself: 2 + 1
        // for precision + 4 for height and width + 1 for the count = 8, plus 3 per component.
        std::string frame = "\xFF\xC0\0"s + static_cast<char>(8 + 3 * components) + "\x08\0\2\0\4"s + components;
        // Again the length counts itself: 2 + 1 for the count + 3 closing bytes = 6, plus 2 per
        // component.
        std::string scan = "\xFF\xDA\0"s + static_cast<char>(6 + 2 * components) + components;
        for (char id = 1; id <= components; ++id) {
            frame += {id, '\x11', '\0'};
            scan += {id, '\0'};
        }
        return "\xFF\xD8\xFF\xDB\0\x43\0"s + std::string(64, '\1') + frame + scan + "\0\x3F\0\xFF\xD9"s;
    };
    const auto grey = decompress(blankJpeg(1));
    ASSERT_NE(grey, nullptr);
    // Grey gives one byte per pixel, so index 7 is the last of the eight.
    EXPECT_EQ(grey[7], 128);
    EXPECT_NE(decompress(blankJpeg(3)), nullptr);
    EXPECT_EQ(decompress(blankJpeg(4)), nullptr);
}

}  // namespace
}  // namespace qorvex
