#include <algorithm>

#include "platform/engine/storage/Settings.h"
#include "qorvex/foundation/text/QXStringUtils.h"
#include "service/core/ZRCConfiguration.h"
#include "service/ui/screens/ZRCAppDownloadLayerController.h"
#include "tests/support/ServiceTest.h"
#include "tools/drive/Page.h"

namespace service {
namespace {

class AppListTest : public support::ServiceTest {
protected:
    void showList(ZRCAppDownloadType type) {
        drive::showServiceScreen(ZRCAppDownloadLayerController::Create()->init(type));
        advance(1);
    }

    void tapButtonBeside(const std::string& title) {
        const auto labels = visibleTexts();
        const auto label = std::ranges::find(labels, title, &drive::VisibleText::text);
        ASSERT_NE(label, labels.end()) << title;
        touch.tap({265, label->center.y});
    }
};

TEST_F(AppListTest, ListsTheOtherAppsOfItsTypeAndLanguage) {
    const struct {
        ZRCAppDownloadType type;
        ZRCServiceCode running;
        std::string language;
        long rows;
    } cases[] = {
        {ZRCAppDownloadType::Family, 1007, "en", 4}, {ZRCAppDownloadType::Family, 1007, "ko", 6},
        {ZRCAppDownloadType::Family, 300, "en", 5},  {ZRCAppDownloadType::Plus, 1007, "en", 3},
        {ZRCAppDownloadType::Plus, 1007, "ko", 4},   {ZRCAppDownloadType{7}, 1007, "en", 0},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(&expected - cases);
        ZRCConfiguration::Instance()->prepareService(expected.running);
        setLanguage(expected.language);
        showList(expected.type);
        EXPECT_TRUE(shows("APP LIST"));
        EXPECT_EQ(std::ranges::count(texts(), expected.language == "ko" ? "다운로드" : "Download"), expected.rows);
        EXPECT_EQ(shows("Ladder Game"), expected.running != 1007);
        EXPECT_EQ(shows("Zentrib Service\nver 1.025"), expected.type == ZRCAppDownloadType::Family);
    }
}

TEST_F(AppListTest, OnlyTheButtonOpensTheStoreAndAReusedRowOpensItsNewApp) {
    ValueVector codes;
    for (int code = 5000; code < 5014; ++code) {
        codes.emplace_back(code);
        Settings::set(QXStringUtils::format("service.apps.%d.title.en", code), Value(std::to_string(code)));
        Settings::set(QXStringUtils::format("service.apps.%d.package", code), Value(std::to_string(code)));
    }
    Settings::set("service.app_lists.family.codes", Value(codes));
    showList(ZRCAppDownloadType::Family);

    tapText("5001");
    tapButtonBeside("5000");
    for (int swipe = 0; swipe < 2; ++swipe) {
        touch.drag({100, 60}, {100, 400});
        advance(3);
    }
    tapButtonBeside("5013");
    EXPECT_THAT(opened(), testing::ElementsAre(testing::EndsWith("?id=5000"), testing::EndsWith("?id=5013")));
}

}  // namespace
}  // namespace service
