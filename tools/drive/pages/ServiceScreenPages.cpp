#include <string>

#include "platform/engine/scene/ColorLayer.h"
#include "platform/engine/storage/Settings.h"
#include "qorvex/foundation/values/QXFont.h"
#include "service/core/text/ZRCStringUtils.h"
#include "service/core/theme/ZRCThemeManager.h"
#include "service/ui/containers/ZRCNavigationController.h"
#include "service/ui/screens/ZRCAddressApiLayerController.h"
#include "service/ui/screens/ZRCPaymentRequestListLayer.h"
#include "service/ui/screens/ZRCPaymentRequestListLayerController.h"
#include "service/ui/screens/ZRCServiceNoticeLayerController.h"
#include "service/ui/screens/ZRCTutorialScrollLayer.h"
#include "service/ui/widgets/ZRCText.h"
#include "tools/drive/HostScreen.h"
#include "tools/drive/LoopbackServer.h"
#include "tools/drive/Page.h"

namespace drive {
namespace {

using namespace service;

struct Text {
    std::string get() const { return ZRCStringUtils::isKorean() ? korean : english; }

    const char* english;
    const char* korean;
};

constexpr struct {
    Text title;
    Text detail;
} sampleNotices[] = {
    {{"Share your ladders", "사다리를 공유해 보세요"},
     {"A finished game can now be saved as a picture and sent to your friends.",
      "이제 끝난 게임을 그림으로 저장해 친구에게 보낼 수 있습니다."}},
    {{"Four new backgrounds have arrived, one for each season of the year",
      "봄, 여름, 가을, 겨울 계절마다 하나씩 새 배경 네 가지가 추가되었습니다"},
     {"Choose one in the settings.", "설정에서 마음에 드는 배경을 고르세요."}},
    {{"Is the draw fair?", "추첨은 공정한가요?"},
     {"Yes: every outcome is equally likely for every player.", "네, 누구에게나 모든 결과의 확률이 같습니다."}},
};

constexpr char sampleDeposits[] = R"({"data":[
    {"payment_request_id":1,"status":"request","title":"30일 이용권","price":15000,"sender_name":"홍길동","expired_timestamp":1577750400},
    {"payment_request_id":2,"status":"approve","title":"1년 이용권","price":1234567,"sender_name":"홍길동","expired_timestamp":1561939200},
    {"payment_request_id":3,"status":"cancel","title":"7일 이용권","price":4000,"sender_name":"홍길동","expired_timestamp":1554076800},
    {"payment_request_id":4,"status":"reject","title":"7일 이용권","price":4000,"sender_name":"김영희","expired_timestamp":1551398400},
    {"payment_request_id":5,"status":"expired","title":"1일 이용권","price":900,"sender_name":"김영희","expired_timestamp":1546300800}]})";

constexpr char sampleAddresses[] = R"json({"results":{"juso":[
    {"roadAddr":"서울특별시 중구 사다리로 11 (가람동)","zipNo":"00011"},
    {"roadAddr":"서울특별시 중구 사다리로 24 (가람동)","zipNo":"00024"},
    {"roadAddr":"서울특별시 서구 다리길 7 (누리동)","zipNo":"00107"}]}})json";

void serveNotices(LoopbackServer& server, const std::string& root) {
    std::string list;
    for (int id = 0; const auto& notice : sampleNotices) {
        const std::string number = std::to_string(++id);
        std::string entry = R"({"notice_id":)" + number;
        entry += R"(,"faq_id":)" + number;
        entry += R"(,"title":")" + notice.title.get() + R"(","detail":")" + notice.detail.get();
        entry += R"(","create_timestamp":)" + std::to_string(1577750400 - id * 4000000) + "}";
        server.reply(root + number + "/", {.body = R"({"data":)" + entry + "}"});
        list += (list.empty() ? "" : ",") + entry;
    }
    server.reply(root + "list/", {.body = R"({"data":[)" + list + "]}"});
}

/// Stands in for the service server and for the address service, from now on.
void serveSamples(const std::string& deposits = sampleDeposits) {
    static LoopbackServer server;
    Settings::set("service.base_url", Value(server.url()));
    Settings::set("service.signing_key", Value("sample"));
    Settings::set("service.address_search.base_url", Value(server.url()));
    Settings::set("service.address_search.confirm_key", Value("sample"));

    serveNotices(server, "/service/notices/");
    serveNotices(server, "/service/notices/faqs/");
    server.reply("/service/payment/requests/detail/list", {.body = deposits});
    server.reply("/service/payment/requests/", {.body = R"({"success":{}})"});
    server.reply("/addrlink/addrLinkApi.do", {.body = sampleAddresses});
}

template <class Loader>
void awaitLoad(Loader* loader) {
    Page::awaitCondition([loader = RefPtr(loader)] { return !loader->isLoading(); });
}

void showList(ZRCServiceNoticeType type, const Text& title) {
    serveSamples();
    auto* screen = ZRCServiceNoticeLayerController::Create()->init(type);
    screen->setTitle(title.get());
    showServiceScreen(screen);
    awaitLoad(screen);
}

void showNotices() {
    showList(ZRCServiceNoticeType::Notice, {"Notices", "공지사항"});
}
DRIVE_PAGE("notices", showNotices);

void showFaq() {
    showList(ZRCServiceNoticeType::Faq, {"FAQ", "자주 묻는 질문"});
}
DRIVE_PAGE("faq", showFaq);

void showNotice() {
    serveSamples();
    auto* screen = ZRCServiceNoticeDetailLayerController::Create()->init(ZRCServiceNoticeType::Notice, Value(1));
    showServiceScreen(screen);
    awaitLoad(screen);
}
DRIVE_PAGE("notice", showNotice);

void showDepositList(ZRCPaymentRequestListType type, const std::string& reply) {
    serveSamples(reply);
    auto* screen = ZRCPaymentRequestListLayerController::Create();
    const Size size = screen->getLayerSize();
    const Rect frame{0, 0, size.width, size.height - ZRCThemeManager::Instance()->getNavigationBarHeight()};
    auto* list = ZRCPaymentRequestListLayer::Create()->init(type, frame, Value(1), "user");
    screen->getLayer()->addChild(list);
    showServiceScreen(screen);
    screen->setNavigationBarTitle(Text{"Deposits", "입금 신청"}.get());
    awaitLoad(list);
}

void showDeposits() {
    showDepositList(ZRCPaymentRequestListType::Own, sampleDeposits);
}
DRIVE_PAGE("deposits", showDeposits);

void showDepositStatus() {
    showDepositList(ZRCPaymentRequestListType::StatusOnly, sampleDeposits);
}
DRIVE_PAGE("deposits-status", showDepositStatus);

void showNoDeposits() {
    showDepositList(ZRCPaymentRequestListType::Own, R"({"data":[]})");
}
DRIVE_PAGE("deposits-empty", showNoDeposits);

void showAddressSearch() {
    serveSamples();
    HostScreen::show([](QVLayerController* host) {
        auto* screen = ZRCAddressApiLayerController::Create();
        screen->init([host](ZRCAddressApiLayerController*) { host->setNavigationBarTitle("선택 완료"); }, nullptr);
        host->presentLayerController(ZRCNavigationController::Create()->init(screen), false);
        screen->searchAddress("사다리로");
        awaitLoad(screen);
    });
}
DRIVE_PAGE("address-search", showAddressSearch);

void showTutorial() {
    constexpr struct {
        Text caption;
        Color color;
    } pages[] = {
        {{"Name the players", "참가자를 정하세요"}, {196, 92, 60, 255}},
        {{"Add bridges with a tap", "눌러서 다리를 놓으세요"}, {46, 139, 116, 255}},
        {{"See who wins", "결과를 확인하세요"}, {62, 116, 184, 255}},
    };
    QVLayerController* screen = QVLayerController::Create();
    auto* tutorial = ZRCTutorialScrollLayer::Create()->init(screen->getLayer()->getBounds());
    for (const auto& [caption, color] : pages) {
        ZRCText* page = ZRCText::Create()->init(tutorial->getBounds());
        page->setText(caption.get());
        page->setTextAlign(QXAlign::Center);
        page->setFont(QXFont::Create()->init(20.0f));
        page->addChild(ColorLayer::create(color, page->getContentSize()), backmostZOrder);
        tutorial->addPage(page);
    }
    ZRCText* beneath = ZRCText::Create()->init(tutorial->getBounds());
    beneath->setText(Text{"The tutorial is over", "안내가 끝났습니다"}.get());
    beneath->setTextAlign(QXAlign::Center);
    screen->getLayer()->addChild(ColorLayer::create(Color::WHITE));
    screen->getLayer()->addChild(beneath);
    screen->getLayer()->addChild(tutorial);
    showScreen(screen);
}
DRIVE_PAGE("tutorial", showTutorial);

}  // namespace
}  // namespace drive
