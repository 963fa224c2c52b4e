#include <algorithm>

#include "qorvex/runtime/QXDebug.h"
#include "service/core/records/address/ZRCAddressKlidApiData.h"
#include "service/ui/screens/ZRCAddressApiLayerController.h"
#include "tests/service/ui/screens/ServerScreenTest.h"

namespace service {
namespace {

using testing::HasSubstr;

constexpr char path[] = "/addrlink/addrLinkApi.do";
constexpr char twoMatches[] =
    R"({"results":{"juso":[{"roadAddr":"First","zipNo":"01"},{"roadAddr":"Second","zipNo":"02"}]}})";

class AddressSearchTest : public ServerScreenTest {
protected:
    void SetUp() override {
        ServerScreenTest::SetUp();
        Settings::set("service.address_search.base_url", Value(server.url()));
        Settings::set("service.address_search.confirm_key", Value("U2VjcmV0"));
        screen = ZRCAddressApiLayerController::Create()->init(
            [this](ZRCAddressApiLayerController* sender) { chosen = sender->getChosenAddress(); },
            [](QXError*) { ADD_FAILURE() << "the failure callback ran"; });
        stack->getTopLayerController()->presentLayerController(ZRCNavigationController::Create()->init(screen), true);
        advance(1);
    }

    void search(const Reply& reply) {
        server.reply(path, reply);
        tapText("검색");
        finishLoading(screen);
    }

    long rowCount() { return std::ranges::count(texts(), "선택"); }

    static constexpr Vec2 closeButton{22, 458};
    static constexpr Vec2 secondButton{285, 314};

    ZRCAddressApiLayerController* screen = nullptr;
    RefPtr<ZRCAddressKlidApiData> chosen;
};

TEST_F(AddressSearchTest, APickHandsOverTheMatchAndCloses) {
    EXPECT_TRUE(shows("주소 검색"));
    tapText("검색");
    ASSERT_TRUE(dialog());
    EXPECT_EQ(dialog()->message, "텍스트를 입력해주세요.");
    tapText("확인");

    tapText("주소를 입력해주세요.");
    type("서울 &1");
    search({.body = twoMatches});
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].query(),
              "currentPage=0&countPerPage=100&keyword=%EC%84%9C%EC%9A%B8%20%261&confmKey=U2VjcmV0&resultType=json");
    EXPECT_EQ(rowCount(), 2);
    EXPECT_THAT(pixels({secondButton - Vec2(20, 5), Size(40, 10)}), testing::Contains(Color{245, 245, 245}))
        << "the dark title has a light ground";

    const WeakRef shown(screen);
    touch.tap(secondButton);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->getZipNo().asString(), "02");
    advance(1);
    EXPECT_TRUE(shown.expired());
}

TEST_F(AddressSearchTest, AnUnusableReplyLeavesNoRowAndNoButtonBehind) {
    type("a");
    const Reply replies[] = {{.body = R"({"results":{"juso":[]}})"},
                             {.body = R"({"results":{"juso":{"roadAddr":"First"}}})"},
                             {.body = R"({"results":[1]})"},
                             errorPage(),
                             {.delivery = Delivery::Dropped}};
    for (const Reply& reply : replies) {
        SCOPED_TRACE(&reply - replies);
        search({.body = twoMatches});
        ASSERT_EQ(rowCount(), 2);
        search(reply);
        EXPECT_EQ(rowCount(), 0);
        touch.tap(secondButton);
        EXPECT_FALSE(chosen || dialog());
    }
}

TEST_F(AddressSearchTest, ANewSearchOrClosingDropsTheRunningOne) {
    server.respond(path, [](const drive::LoopbackServer::Request& request) {
        if (request.parameter("keyword") == "slow") return Reply{.body = twoMatches, .delivery = Delivery::Held};
        return Reply{.body = R"({"results":{"juso":[{"roadAddr":"Latest"}]}})"};
    });
    screen->searchAddress("slow");
    server.awaitRequest();
    screen->searchAddress("quick");
    finishLoading(screen);
    releaseLateReplies(path);
    EXPECT_EQ(rowCount(), 1);
    EXPECT_TRUE(shows("Latest"));

    server.reply(path, {.body = twoMatches, .delivery = Delivery::Held});
    screen->searchAddress("never seen");
    server.awaitRequest(3);
    const WeakRef shown(screen);
    touch.tap(closeButton);
    advance(1);
    ASSERT_TRUE(shown.expired());
    releaseLateReplies(path);
    EXPECT_FALSE(chosen);
}

TEST_F(AddressSearchTest, TheLogHasTheAddressWithoutTheKey) {
    QXDebug::Instance()->prepareDebugState(QXDebugState::On);
    type("a");
    search({.body = twoMatches});
    std::string log;
    for (const Value& line : QXDebug::Instance()->getDebugLogs()) log += line["text"].asString();
    EXPECT_THAT(log, HasSubstr("keyword=a&confmKey=&"));
    EXPECT_THAT(log, testing::Not(HasSubstr("U2VjcmV0")));
}

TEST_F(AddressSearchTest, WorksWithoutANavigationControllerOrCallbacks) {
    touch.tap(closeButton);
    advance(1);
    QVLayerController* presenter = QVLayerController::Create();
    drive::showScreen(presenter);
    advance(1);
    screen = ZRCAddressApiLayerController::Create();
    presenter->presentLayerController(screen, false);
    type("a");
    search({.body = twoMatches});
    touch.tap(secondButton);
    advance(1);
    EXPECT_EQ(presenter->getModalLayerController(), nullptr);
}

}  // namespace
}  // namespace service
