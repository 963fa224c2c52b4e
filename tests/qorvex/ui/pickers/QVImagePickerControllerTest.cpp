/*
 * Runs picks from the album through the Java side and back, using a test picture supplied as the
 * user's choice. A pick is asynchronous: init() sets the limits and callbacks, show() starts it,
 * and the answer arrives in a later frame as an image or as an error. supplyFile() comes before
 * each pick that should find a picture; without it the pick counts as cancelled. The last test
 * skips the controller and calls the native entry point directly with pixel data.
 */
#include <fstream>

#include "platform/engine/graphics/Bitmap.h"
#include "platform/engine/jni/JavaMethod.h"
#include "platform/engine/storage/FileUtils.h"
#include "qorvex/foundation/values/QXImage.h"
#include "qorvex/ui/pickers/QVImagePickerController.h"
#include "tests/support/FrameworkTest.h"

namespace qorvex {
namespace {

class QVImagePickerControllerTest : public support::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        picker = adopt(QVImagePickerController::Create());
        // The folder does not exist yet, so a pick has to create it before writing its copy.
        picker->setCachePath(dataDirectory() / "new folder" / "cell.jpg");

        // 80 x 40, red above and blue below.
        std::vector<uint8_t> pixels;
        for (int index = 0; index < 80 * 40; ++index) {
            const uint8_t red = index < 80 * 20 ? 255 : 0;
            pixels.insert(pixels.end(), {red, 0, static_cast<uint8_t>(255 - red), 255});
        }
        Image image;
        image.initWithPixels(pixels, 80, 40);
        ASSERT_TRUE(image.saveToFile(photo()));
    }

    std::filesystem::path photo() const { return dataDirectory() / "photo.png"; }

    /// Null for a cancelled pick.
    RefPtr<Texture> pick(Size size, bool keepsAspect = true) {
        // Two levels: an empty optional means no answer yet, a null texture inside it means
        // cancelled. The callbacks refer to this local, so the wait below must see the answer
        // before the method returns.
        std::optional<RefPtr<Texture>> answer;
        picker->init(
            size, keepsAspect, [&](auto*, QXImage* image) { answer = image->getTexture(); },
            [&](QXError*) { answer = nullptr; });
        picker->show();
        // Showing must not answer within the call.
        EXPECT_FALSE(answer);
        EXPECT_TRUE(runUntil([&] { return answer.has_value(); }));
        return answer.value_or(nullptr);
    }

    RefPtr<QVImagePickerController> picker;
};

TEST_F(QVImagePickerControllerTest, DeliversThePictureAndLeavesAJpegAtTheCachePath) {
    supplyFile(photo());
    const auto texture = pick({40.9f, 719.5f});
    ASSERT_TRUE(texture);
    // The fractions of the limit are cut off, not rounded: 40.9 becomes 40 and 719.5 becomes 719.
    EXPECT_THAT(journal(), testing::Contains("pickFromAlbum " + picker->getCachePath() + " 40 719 true"));
    // 80 x 40 is halved to fit the width of 40, which the height limit does not affect.
    EXPECT_EQ(texture->getContentSize(), Size(40, 20));
    EXPECT_THAT(std::vector(texture->getBitmap()->pixels(), texture->getBitmap()->pixels() + 4),
                testing::ElementsAre(255, 0, 0, 255));

    // These two bytes begin a JPEG file, although the source is a PNG.
    EXPECT_THAT(FileUtils::getInstance()->readFile(picker->getCachePath()).value_or(""),
                testing::StartsWith("\xFF\xD8"));
    Image cached;
    ASSERT_TRUE(cached.initWithFile(picker->getCachePath()));
    EXPECT_EQ(cached.getWidth(), 40);
    // Row 18 of 20 is in the blue half; JPEG is lossy, so the value is only required to be close
    // to 255.
    EXPECT_GT(cached.getPixel(20, 18).b, 200);
}

TEST_F(QVImagePickerControllerTest, FitsThePictureToTheSize) {
    // A larger limit does not enlarge the picture, and 0 x 0 sets no limit, even with editing. 10
    // x 10 gives 10 x 5 with the aspect kept; without it, or with editing, the result has exactly
    // the size asked for.
    const struct {
        Size limit;
        bool keepsAspect, edits;
        Size result;
    } cases[] = {{{1280, 1280}, true, false, {80, 40}},
                 {{0, 0}, true, true, {80, 40}},
                 {{10, 10}, true, false, {10, 5}},
                 {{10, 30}, false, false, {10, 30}},
                 {{10, 10}, true, true, {10, 10}}};
    picker->setCachePath("");
    for (const auto& [limit, keepsAspect, edits, result] : cases) {
        supplyFile(photo());
        picker->setAllowsEditing(edits);
        const auto texture = pick(limit, keepsAspect);
        ASSERT_TRUE(texture) << limit;
        EXPECT_EQ(texture->getContentSize(), result);
    }
}

TEST_F(QVImagePickerControllerTest, NoFileABadFileAndAnUnwritableCacheAreAllCancelledPicks) {
    EXPECT_FALSE(pick({100, 100}));

    supplyFile(photo());
    // The photo is a file and not a folder, so nothing can be created beneath it and the copy
    // fails.
    picker->setCachePath(photo() / "cell.jpg");
    EXPECT_FALSE(pick({100, 100}));

    // The temporary stream closes at the end of this statement, so the broken content is on disk
    // before the pick reads it.
    std::ofstream(photo()) << "no picture";
    supplyFile(photo());
    picker->setCachePath("");
    EXPECT_FALSE(pick({100, 100}));
}

TEST_F(QVImagePickerControllerTest, AnAnswerForAControllerThatHasGoneIsDropped) {
    bool wasTold = false;
    picker->init({100, 100}, true, nullptr, [&](QXError*) { wasTold = true; })->show();
    // Drops the test's reference while the pick is still under way; the answer then finds no
    // controller, and neither callback runs.
    picker = nullptr;
    runFrames(5);
    EXPECT_FALSE(wasTold);
}

TEST_F(QVImagePickerControllerTest, PixelsThatDoNotFillTheirSizeCancelThePick) {
    // Static, because the callbacks capture nothing and are passed to Java as a bare address.
    static std::string answers;
    // NOLINTNEXTLINE(performance-unnecessary-value-param): the callback's type fixes it
    static constexpr QVImagePickerCallback callback{[](std::string pixels, int, int, int64_t) { answers += pixels; },
                                                    [](int64_t) { answers += '-'; }};
    const auto onImagePicked =
        jni::Method::findStatic("com/qorvex/image/ImagePickerActivity", "onImagePicked", "(JJ[BII)V");
    const jlong record = reinterpret_cast<intptr_t>(&callback);
    // Five bytes are sent and a pixel takes four. 2 x 1 needs 8, too many. -1 x -1 multiplies to a
    // plausible 1, and 2^15 x 2^15 x 4 = 2^32 wraps to 0 in 32 bits, so both would slip past a
    // check of the bare product. 1 x 1 fits, and the spare "+" is dropped.
    const struct { int width, height; } sizes[] = {{2, 1}, {0, 1}, {-1, -1}, {1 << 15, 1 << 15}, {1, 1}};
    for (const auto& [width, height] : sizes) {
        onImagePicked.call(record, jlong{0}, jni::toJavaBytes("rgba+"), width, height);
    }
    onImagePicked.call(record, jlong{0}, nullptr, 1, 1);
    QVImagePickerController::pickFromCamera(&callback, 0, 10, 10, true);
    // Four refusals, the one good picture, then the refusal of the null array.
    EXPECT_EQ(answers, "----rgba-") << "and a pick without a camera tells nobody";
}

}  // namespace
}  // namespace qorvex
