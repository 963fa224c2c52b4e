/*
 * Loads pictures from a local server into an image layer, with the same tests for both kinds of
 * loader. A test tells the server how to answer, starts a load, waits until no load is left open,
 * and then looks at the pixels. The reply for the slow path is held until released, which lets a
 * test put other steps between request and answer.
 */
#include <algorithm>

#include "platform/engine/network/HttpClient.h"
#include "platform/engine/storage/FileUtils.h"
#include "qorvex/foundation/values/QXImage.h"
#include "qorvex/ui/images/QVImageConnection.h"
#include "tests/support/FrameworkTest.h"
#include "tools/drive/LoopbackServer.h"

namespace qorvex {
namespace {

using Delivery = drive::LoopbackServer::Delivery;

constexpr Color red{255, 0, 0};
constexpr Color blue{0, 0, 255};

class QVImageConnectionTest : public support::FrameworkTest,
                              public QVImageConnectionDelegate,
                              public testing::WithParamInterface<QVImageConnectionType> {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // One red and one blue pixel, four bytes each; stretched over the layer they fill its left
        // and right halves.
        server.reply("/pair", {.body = png({255, 0, 0, 255, 0, 0, 255, 255})});
        server.reply("/slow", {.body = png({0, 255, 0, 255}), .delivery = Delivery::Held});
        layer = show(QVImageConnection::Create()->init({0, 0, 100, 50}, GetParam()));
        layer->setDelegate(this);
    }

    /// One row of pixels.
    std::string png(const std::vector<uint8_t>& pixels) {
        // Each call overwrites the same file, so the file holds the picture made last.
        const std::string path = dataDirectory() / "picture.png";
        Image image;
        image.initWithPixels(pixels, static_cast<int>(pixels.size()) / Image::bytesPerPixel, 1);
        image.saveToFile(path);
        return FileUtils::getInstance()->readFile(path).value_or("");
    }

    void load(const std::string& url) {
        // Counted for failing loads too, because the wait below expects an end for every load
        // started.
        ++loads;
        layer->asyncWithContentsURLString(url);
    }

    void awaitLoads() {
        // The HTTP loader is done when its client has nothing pending. The other writes a journal
        // line for each load that ends, and the journal goes back to the start of the test, so the
        // total must match.
        ASSERT_TRUE(runUntil([this] {
            if (GetParam() == QVImageConnectionTypeHTTP) return HttpClient::getInstance()->pendingCount() == 0;
            return std::ranges::count_if(journal(), [](auto& line) { return line.starts_with("imageLoadEnded"); }) ==
                   loads;
        }));
    }

    void expectPair() {
        EXPECT_EQ(pixel({5, 25}), red);
        EXPECT_EQ(pixel({95, 25}), blue);
    }

    void imageConnectionDidFinishLoading(QVImageConnection*, void*) override { ++finishes; }

    drive::LoopbackServer server;
    QVImageConnection* layer = nullptr;
    int loads = 0;
    int finishes = 0;
};

TEST_P(QVImageConnectionTest, ShowsThePictureAndKeepsItThroughFailures) {
    load(server.url("/pair"));
    awaitLoads();
    expectPair();

    server.reply("/garbage", {.body = "no picture"});
    server.reply("/error", {.status = 500, .body = png({0, 255, 0, 255})});
    // The file address names a real picture, by now the green one, so loading it would show. After
    // each failure the first picture must still be there.
    for (const std::string& url : {server.url("/garbage"), server.url("/error"), server.refusedUrl(),
                                   std::string("file://").append(dataDirectory() / "picture.png"), std::string()}) {
        load(url);
        awaitLoads();
        expectPair();
    }
    // Only the Java loader tells the delegate, and it does so for the one load that succeeded.
    EXPECT_EQ(finishes, GetParam() == QVImageConnectionTypeJava ? 1 : 0);
}

TEST_P(QVImageConnectionTest, ASyncLoadOvertakesAndReplacesASlowOne) {
    load(server.url("/slow"));
    // The slow request must have reached the server first, or the second load would overtake
    // nothing.
    server.awaitRequest();
    // This call bypasses the helper that counts.
    ++loads;
    layer->syncWithContentsURLString(server.url("/pair"));
    // The Java loader has the image when the call returns; the HTTP one delivers it later, hence
    // the wait.
    EXPECT_EQ(layer->getImage() != nullptr, GetParam() == QVImageConnectionTypeJava);
    ASSERT_TRUE(runUntil([this] { return layer->getImage(); }));

    server.release("/slow");
    awaitLoads();
    // The late green reply must not replace the newer picture.
    expectPair();
}

TEST_P(QVImageConnectionTest, AReplyForALayerThatHasGoneIsDropped) {
    load(server.url("/slow"));
    const WeakRef gone(layer);
    // Destroys the layer, so the fixture's plain pointer must not be used from here on.
    layer->removeFromParent();
    runFrames();
    ASSERT_TRUE(gone.expired());
    server.release("/slow");
    awaitLoads();
    EXPECT_EQ(finishes, 0);
}

TEST_P(QVImageConnectionTest, PixelsThatDoNotFillTheirSizeAreRefused) {
    const auto handle = reinterpret_cast<intptr_t>(layer);
    // Eight bytes are two pixels. (3, 1) would need 12 bytes; (-2, -1) multiplies to a fitting 2;
    // and 2^15 * 2^15 * 4 = 2^32 wraps to 0 in 32 bits, so a check on the product alone would let
    // both of these through.
    const struct { int width, height; } sizes[] = {{3, 1}, {0, 0}, {-2, -1}, {1 << 15, 1 << 15}};
    for (const auto& [width, height] : sizes) {
        QVImageConnection::nativeInitBitmapDC(width, height, std::string(8, 'x'), handle);
    }
    // A zero handle names no layer, so the call must do nothing.
    QVImageConnection::nativeInitBitmapDC(2, 1, std::string(8, 'x'), 0);
    EXPECT_EQ(layer->getImage(), nullptr);

    QVImageConnection::nativeInitBitmapDC(2, 1, std::string(8, 'x'), handle);
    ASSERT_NE(layer->getImage(), nullptr);
    EXPECT_EQ(layer->getImage()->getTexture()->getContentSize(), Size(2, 1));
}

INSTANTIATE_TEST_SUITE_P(Loaders, QVImageConnectionTest,
                         testing::Values(QVImageConnectionTypeJava, QVImageConnectionTypeHTTP));

}  // namespace
}  // namespace qorvex
