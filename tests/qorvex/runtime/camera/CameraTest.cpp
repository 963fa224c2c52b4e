/*
 * Feeds small frames, written as hexadecimal text, through a Java probe class and checks both the
 * pixel conversions and what the camera layer draws. The conversion tests call the probe directly
 * and compare its text answers. The layer tests first show a running camera, then feed a frame and
 * run the frame loop before reading screen pixels.
 */
#include "qorvex/foundation/values/QXImage.h"
#include "qorvex/runtime/camera/QVCameraLayer.h"
#include "qorvex/runtime/java/QXJni.h"
#include "tests/support/FrameworkTest.h"

namespace qorvex {
namespace {

constexpr char probeClass[] = "com/qorvex/testing/DeviceProbe";
// Four pixels for a 2 by 2 frame, each given as red, green, blue and alpha bytes.
constexpr char redFrame[] = "ff0000ff ff0000ff ff0000ff ff0000ff";
constexpr Color red{255, 0, 0};
constexpr Color blue{0, 0, 255};

class CameraTest : public support::FrameworkTest {
protected:
    static void feed(int width, int height, const char* bytes, const char* method = "feedFrame") {
        jni::Method::findStatic(probeClass, method, "(IILjava/lang/String;)V").call(width, height, bytes);
    }

    QVCameraLayer* showRunningCamera() {
        QXJni::staticCall("com/qorvex/camera/QXCamera", "connectSource");
        auto* layer = show(QVCameraLayer::Create()->init(Rect(10, 40, 300, 400)));
        layer->startRunning();
        runFrames();
        return layer;
    }
};

TEST_F(CameraTest, ConvertsYuvToExactPixelsUnlessAnArrayIsShort) {
    const auto toRgb = jni::Method::findStatic(probeClass, "toRgb", "(IILjava/lang/String;I)Ljava/lang/String;");
    // The yuv text holds one brightness byte per pixel, then chroma pairs shared by neighboring
    // pixels; room is the size of the output array. In the second row the pair 00 00 serves pixels
    // 0 and 1 and the neutral pair 80 80 serves pixels 2 and 3. The last five rows must leave the
    // output at zero. Two of them defeat a plain size check: -1 times -1 is 1, and 65536 times
    // 65536 wraps to 0 in 32 bits.
    const struct {
        int width;
        int height;
        const char* yuv;
        int room;
        const char* pixels;
    } cases[] = {
        {2, 2, "80ff 8080 8080", 4, "ff7b7c7b fffafbfa ff7b7c7b ff7b7c7b"},
        {4, 1, "00008080 00008080", 4, "ff003800 ff003800 ff7b7c7b ff7b7c7b"},
        {1, 1, "80 80ff", 1, "ff7b58ff"},
        {1, 3, "008000 000000", 3, "ff003800 ff00b700 ff003800"},
        {1, 1, "80 80", 1, "0"},
        {2, 3, "808080808080 8080", 6, "0 0 0 0 0 0"},
        {2, 2, "80808080 8080", 3, "0 0 0"},
        {-1, -1, "808080", 1, "0"},
        {65536, 65536, "808080", 1, "0"},
    };
    for (const auto& [width, height, yuv, room, pixels] : cases) {
        EXPECT_EQ(toRgb.call<std::string>(width, height, yuv, room), pixels) << yuv;
    }
}

TEST_F(CameraTest, ExtractsGrayAndPacksPlanesUnlessAnArrayIsShort) {
    const auto toGray = jni::Method::findStatic(probeClass, "toGray", "(ILjava/lang/String;I)Ljava/lang/String;");
    // The first number is the mean, (0 + 255) / 2 = 127.5, and the third byte lies beyond the
    // count. A count of 0 must give 0.0 and not divide by zero.
    EXPECT_EQ(toGray.call<std::string>(2, "00ff11", 2), "127.5 0 ff");
    EXPECT_EQ(toGray.call<std::string>(0, "ff", 1), "0.0 0");
    EXPECT_EQ(toGray.call<std::string>(2, "ff", 2), "0.0 0 0");
    EXPECT_EQ(toGray.call<std::string>(2, "ffff", 1), "0.0 0");

    const auto pack = jni::Method::findStatic(probeClass, "pack", "(IIII)Ljava/lang/String;");
    EXPECT_EQ(pack.call<std::string>(1, 0x12, 0x34, 0x56), "ff123456");
    EXPECT_EQ(pack.call<std::string>(2, 0x12, 0x34, 0x56), "0 0");
}

TEST_F(CameraTest, PreviewFillsTheLayerTurnedByAQuarter) {
    // Taken before the camera is shown, so that the same spot can be compared once the preview is
    // drawn.
    const Color outside = pixel({5, 240});
    showRunningCamera();
    feed(4, 1, "ff0000ff ff0000ff 0000ffff 0000ffff");
    runFrames();
    // The layer spans x 10 to 310 and y 40 to 440, with y growing upward. The probes lie 5 units
    // inside or outside its edges. The left, red half of the frame ends up at the top and the
    // right, blue half at the bottom.
    EXPECT_EQ(pixel({15, 435}), red);
    EXPECT_EQ(pixel({305, 435}), red);
    EXPECT_EQ(pixel({15, 45}), blue);
    EXPECT_EQ(pixel({5, 240}), outside);
    EXPECT_EQ(pixel({160, 445}), outside);

    feed(2, 2, "80808080 8080", "feedYuvFrame");
    runFrames();
    EXPECT_EQ(pixel({160, 240}), (Color{123, 124, 123}));
}

TEST_F(CameraTest, DropsFramesThatAreShortOrLate) {
    auto* layer = showRunningCamera();
    feed(2, 2, redFrame);
    // Four bytes arrive where 2 by 2 pixels need 16, so the frame is dropped. The next one is
    // complete but comes after stopRunning, and the first red frame stays visible.
    feed(2, 2, "0000ffff");
    layer->stopRunning();
    feed(1, 1, "0000ffff");
    runFrames();
    EXPECT_EQ(pixel({160, 240}), red);

    layer->startRunning();
    feed(2, 2, redFrame);
    const WeakRef watched = layer;
    // A frame is still waiting to be drawn here. It must neither keep the layer alive nor be drawn
    // after the layer is gone.
    layer->removeFromParent();
    ASSERT_TRUE(watched.expired());
    runFrames();
    EXPECT_NE(pixel({160, 240}), red);
}

TEST_F(CameraTest, SavesACaptureWithoutItsAlpha) {
    auto* layer = showRunningCamera();
    layer->setCaptureFileName(dataDirectory() / "capture.png");
    auto* image = QXImage::Create();
    // The pixel has alpha 100, yet the saved file must hold full red, neither dimmed by the alpha
    // nor blended.
    image->initWithPixels(std::array<uint8_t, 4>{255, 0, 0, 100}, 1, 1);
    layer->cameraDidCapture(nullptr, image);

    const auto saved = makeRef<Image>();
    ASSERT_TRUE(saved->initWithFile(layer->getCaptureFileName()));
    EXPECT_EQ(saved->getPixel(0, 0), red);
}

}  // namespace
}  // namespace qorvex
