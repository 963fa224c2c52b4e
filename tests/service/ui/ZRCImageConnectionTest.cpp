#include <algorithm>

#include "platform/engine/storage/FileUtils.h"
#include "qorvex/foundation/values/QXImage.h"
#include "service/core/ZRCGlobal.h"
#include "service/core/records/ZRCInitServiceData.h"
#include "service/ui/widgets/ZRCImageConnection.h"
#include "tests/support/ServiceTest.h"
#include "tools/drive/LoopbackServer.h"

namespace service {
namespace {

using Delivery = drive::LoopbackServer::Delivery;

constexpr Color red{255, 0, 0};
constexpr Color green{0, 255, 0};
constexpr Color blue{0, 0, 255};

class ZRCImageConnectionTest : public support::ServiceTest {
protected:
    ZRCImageConnectionTest() { settings = R"({"service":{"fixed_root_path":"root"}})"; }

    void SetUp() override {
        ServiceTest::SetUp();
        ZRCGlobal::Instance()->setInitServiceData(ZRCInitServiceData::Create()->init(
            ValueMap{{"base_url", Value(server.url())}, {"image_url", Value(server.url("/i/"))}}));
        addLayer();
    }

    void addLayer() { layer = show(ZRCImageConnection::Create()->init({0, 0, 50, 50})); }

    std::string saveDot(Color color) {
        std::string path = dataDirectory() / (std::to_string(++dots) + ".png");
        Image image;
        image.initWithPixels(std::vector<uint8_t>{color.r, color.g, color.b, 255}, 1, 1);
        image.saveToFile(path);
        return path;
    }

    void serve(const std::string& path, Color color, Delivery delivery = Delivery::Whole) {
        server.reply(path,
                     {.body = FileUtils::getInstance()->readFile(saveDot(color)).value_or(""), .delivery = delivery});
    }

    void awaitLoads(int total) {
        const auto hasEnded = [](const std::string& line) { return line.starts_with("imageLoadEnded"); };
        ASSERT_TRUE(runUntil([&] { return std::ranges::count_if(journal(), hasEnded) >= total; }));
    }

    Color shown() { return pixel({25, 25}); }

    static QXImage* cached(const char* id, const char* kind = "thumbnail") {
        return ZRCGlobal::Instance()->getCacheImage(kind, Value(id));
    }

    drive::LoopbackServer server;
    ZRCImageConnection* layer = nullptr;
    int dots = 0;
};

TEST_F(ZRCImageConnectionTest, AThumbnailIsFetchedOnceForAllLayers) {
    serve("/i/42/thumbnail", red);
    layer->asyncWithContentsImageId("thumbnail", Value(42));
    layer->asyncWithContentsImageId("thumbnail", Value("42"));
    layer->asyncWithContentsImageId("thumbnail", Value());
    awaitLoads(1);
    EXPECT_EQ(shown(), red);

    layer->removeFromParent();
    addLayer();
    layer->asyncWithContentsImageId("thumbnail", Value(42));
    EXPECT_EQ(shown(), red);
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(ZRCImageConnectionTest, TheAddressDependsOnTheRequestAndTheService) {
    const struct {
        ZRCServiceCode code;
        bool isUser;
        Value id;
        std::string target;
    } cases[] = {{1007, false, Value(0), "/i/0/mobile"},
                 {1007, false, Value("abc"), "/i/abc/mobile"},
                 {1007, false, Value("../x?y"), "/i/..%2Fx%3Fy/mobile"},
                 {1007, true, Value(7), "/i/users/7/mobile"},
                 {203, false, Value(5), "/i//5/5.jpg"},
                 {200, true, Value(8), "/root/images/users/8/mobile"}};
    int loads = 0;
    for (const auto& [code, isUser, id, target] : cases) {
        ZRCConfiguration::Instance()->prepareService(code);
        if (isUser) {
            layer->asyncWithUserId("mobile", id);
        } else {
            layer->asyncWithContentsImageId(server.url("/i/"), "mobile", id);
        }
        awaitLoads(++loads);
        EXPECT_EQ(server.requests().back().target, target);
    }
}

TEST_F(ZRCImageConnectionTest, OnlyTheDownloadOfAContentThumbnailIsCached) {
    serve("/i/1/mobile", red);
    layer->asyncWithContentsImageId("mobile", Value(1));
    awaitLoads(1);

    serve("/i/users/7/thumbnail", green);
    layer->asyncWithUserId("thumbnail", Value(7));
    awaitLoads(2);
    EXPECT_EQ(shown(), green);

    serve("/other", blue);
    layer->asyncWithContentsImageId("thumbnail", Value(2));
    layer->asyncWithContentsURLString(server.url("/other"));
    awaitLoads(4);
    EXPECT_EQ(shown(), blue);
    layer->setImage(QXImage::Create()->init(saveDot(red)));

    EXPECT_FALSE(cached("image-1", "mobile"));
    for (const char* id : {"image-1", "image-2", "user-7"}) EXPECT_FALSE(cached(id)) << id;
}

TEST_F(ZRCImageConnectionTest, AFailedOrOrphanedDownloadKeepsThePictureAndCachesNothing) {
    serve("/i/1/thumbnail", red);
    layer->asyncWithContentsImageId("thumbnail", Value(1));
    awaitLoads(1);

    const std::string redPicture = FileUtils::getInstance()->readFile(saveDot(red)).value_or("");
    const drive::LoopbackServer::Reply failures[] = {
        {.body = ""}, {.status = 500, .body = redPicture}, {.body = "<html>Not a picture</html>"}};
    int loads = 1;
    for (const auto& failure : failures) {
        const std::string id = std::to_string(++loads);
        server.reply("/i/" + id + "/thumbnail", failure);
        layer->asyncWithContentsImageId("thumbnail", Value(id));
        awaitLoads(loads);
        EXPECT_EQ(shown(), red) << id;
        EXPECT_FALSE(cached(("image-" + id).c_str())) << id;
    }

    serve("/i/9/thumbnail", green, Delivery::Held);
    layer->asyncWithContentsImageId("thumbnail", Value(9));
    server.awaitRequest(std::size(failures) + 1);
    const WeakRef gone(layer);
    layer->removeFromParent();
    runFrames();
    ASSERT_TRUE(gone.expired());
    server.release("/i/9/thumbnail");
    awaitLoads(++loads);
    EXPECT_FALSE(cached("image-9"));
}

TEST_F(ZRCImageConnectionTest, ALateDownloadGivesWayToWhatCameAfterIt) {
    serve("/i/next/thumbnail", blue);
    const RefPtr blueDot = QXImage::Create()->init(saveDot(blue));
    ZRCGlobal::Instance()->setCacheImage("mobile", Value("user-7"), blueDot);
    const std::function<void()> successors[] = {
        [&] { layer->asyncWithContentsImageId("thumbnail", Value("next")); },
        [&] { layer->asyncWithUserId("mobile", Value(7)); },
        [&] { layer->setImage(blueDot); },
    };
    int loads = 1;
    for (const auto& successor : successors) {
        const std::string id = std::to_string(loads);
        serve("/i/" + id + "/thumbnail", red, Delivery::Held);
        layer->asyncWithContentsImageId("thumbnail", Value(id));
        successor();
        server.release("/i/" + id + "/thumbnail");
        awaitLoads(++loads);
        EXPECT_EQ(shown(), blue) << id;
    }

    // The last one never arrived, so it can be asked for again.
    layer->asyncWithContentsImageId("thumbnail", Value(3));
    awaitLoads(++loads);
    EXPECT_EQ(shown(), red);
    layer->asyncWithContentsImageId("thumbnail", Value("next"));
    EXPECT_EQ(shown(), blue);
}

}  // namespace
}  // namespace service
