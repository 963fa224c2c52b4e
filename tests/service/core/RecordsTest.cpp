/*
 * Feeds records with JSON of good and odd shapes and checks how they are judged: as errors, as
 * successes, as forced updates or as payment details. Settings supply the error texts and the
 * app's version that the replies are weighed against. One test also follows an error along its two
 * ways out, a posted notification and an alert, which the arguments of isNotError switch
 * separately.
 */
#include "platform/engine/storage/Settings.h"
#include "qorvex/formats/json/QXJson.h"
#include "qorvex/runtime/notifications/QXNotificationCenter.h"
#include "service/core/records/ZRCErrorData.h"
#include "service/core/records/ZRCSuccessData.h"
#include "service/core/records/ZRCVersionData.h"
#include "service/core/records/payment/ZRCPaymentInfoData.h"
#include "service/core/records/payment/ZRCPaymentItemData.h"
#include "service/core/records/payment/ZRCPaymentMethodData.h"
#include "tests/support/ServiceTest.h"

namespace service {
namespace {

using RecordsTest = support::ServiceTest;

Value json(const std::string& text) {
    return QXJson::valueFromString(text);
}

// Counts how often dataDidLoad runs, which tells whether a change of data counted as a load: init
// does, setDatas does not.
class CountingRecord : public ZRCData {
    QX_RECORD(CountingRecord, ZRCData)

public:
    QX_FIELD(Code, "code")

    ZRCData* dataDidLoad() override {
        ++loads;
        return this;
    }

    int loads = 0;
};

class ErrorObserver : public QXObject {
public:
    void errorPosted(Ref* error) { codes.push_back(kindCast<ZRCErrorData>(error)->getCode().asInt()); }

    std::vector<int> codes;
};

TEST_F(RecordsTest, EveryInitReplacesTheDataAndReportsItOnce) {
    CountingRecord* record = CountingRecord::Create()->init(R"({"code":{"code":7}})");
    // The new data is the map nested in the old, so it has to survive the old data being replaced.
    record->init(record->getCode().asMap());
    EXPECT_EQ(record->getCode(), Value(7));

    record->init("[1]");
    EXPECT_TRUE(record->getDatas().empty());
    EXPECT_TRUE(record->getCode().isNone());
    EXPECT_THAT(record->getDescription(), testing::HasSubstr("code"));

    record->setDatas({});
    EXPECT_EQ(record->loads, 3);
}

// The two judgements are not opposites: "{}" is neither an error nor a success. An error has to be
// an object, even an empty one, and a success code of 0 counts while an empty text does not.
TEST_F(RecordsTest, RepliesOfAnyShapeAreJudged) {
    const struct {
        const char* reply;
        bool isNotError;
        bool isSuccess;
    } cases[] = {
        {"not json", true, false},
        {"[]", true, false},
        {"{}", true, false},
        {R"({"error":"text","success":"text"})", true, false},
        {R"({"error":{}})", false, false},
        {R"({"success":{"code":0}})", true, true},
        {R"({"success":{"code":""}})", true, false},
    };
    for (const auto& [reply, isNotError, isSuccess] : cases) {
        EXPECT_EQ(ZRCErrorData::isNotError(json(reply)), isNotError) << reply;
        EXPECT_EQ(ZRCSuccessData::isSuccess(json(reply)), isSuccess) << reply;
    }
}

TEST_F(RecordsTest, AnErrorIsPostedOnRequestAndShownOnlyToItsFamily) {
    Settings::set("service.error_texts.100", json(R"([{"code":4,"error_subcode":1,"message":"Other"},
                                                      {"code":4,"error_subcode":2,"title":"T","message":"Banned"}])"));
    const auto observer = makeRef<ErrorObserver>();
    QXNotificationCenter::Instance()->addObserver(observer.get(), &ErrorObserver::errorPosted,
                                                  "ZRCErrorNotificationCenterKey");
    // The code is a text here and still matches the number 4 in the settings.
    const Value reply = json(R"({"error":{"code":"4","error_subcode":2}})");

    // Just the first call posts. The next three show nothing: 105 lies outside the family whose
    // texts are stored under 100, 114 lies inside it but the alert is switched off, and the last
    // reply has no subcode to match a text.
    ZRCErrorData::isNotError(reply, true, true);
    ZRCErrorData::isNotError(reply, true, false, 105);
    ZRCErrorData::isNotError(reply, false, false, 114);
    ZRCErrorData::isNotError(json(R"({"error":{"code":4}})"), true, false, 114);
    runFrames();
    EXPECT_THAT(observer->codes, testing::ElementsAre(4));
    EXPECT_FALSE(dialog());

    ZRCErrorData::isNotError(reply, true, false, 114);
    ASSERT_TRUE(runUntil([&] { return dialog().has_value(); }));
    EXPECT_EQ(dialog()->title, "T");
    EXPECT_EQ(dialog()->message, "Banned");
    tapText("확인");
}

// Read as a decimal, "1.10" is 1.1 and so older than "1.9", which forces the update; a comparison
// part by part would find 10 above 9 and let the app run. Equal versions force nothing.
TEST_F(RecordsTest, VersionsCompareAsDecimalNumbers) {
    const struct {
        const char* app;
        const char* server;
        bool mustUpdate;
    } cases[] = {
        {"1.0", R"({"version":"1.0","force_update":true})", false},
        {"1.0", R"({"version":"1.1","force_update":"false"})", false},
        {"1.0", R"({"version":"1.1"})", false},
        {"1.0", R"({"version":1.1,"force_update":1})", true},
        {"1.10", R"({"version":"1.9","force_update":true})", true},
        {"1.2.10", R"({"version":"1.2.9","force_update":true})", false},
    };
    for (const auto& [app, server, mustUpdate] : cases) {
        Settings::set("app.version_name", Value(app));
        EXPECT_EQ(ZRCVersionData::Create()->init(server)->isAppForceUpdate(), mustUpdate) << app << server;
    }
}

TEST_F(RecordsTest, PaymentInfoFindsTheFirstMethodAndListsItemsBackwards) {
    ZRCPaymentInfoData* info = ZRCPaymentInfoData::Create()->init(R"({
        "method": [{"payment_method_type":"A","bank_name":"first"}, {"bank_name":"untyped"},
                   {"payment_method_type":"A","bank_name":"second"}],
        "item": [{"title":"one"}, 5, {"title":"three"}]})");
    EXPECT_EQ(info->getPaymentMethod("A")->getBankName(), Value("first"));
    EXPECT_EQ(info->getPaymentMethod("")->getBankName(), Value("untyped"));
    EXPECT_EQ(info->getPaymentMethod("B"), nullptr);

    const auto items = info->getPaymentItems();
    // Frames run before the titles are read, so the list itself has to keep its records alive.
    runFrames();
    std::vector<std::string> titles;
    titles.reserve(items.size());
    for (const auto& item : items) titles.push_back(item->getTitle().asString());
    // The 5 is no object but keeps its place as a record without a title.
    EXPECT_THAT(titles, testing::ElementsAre("three", "", "one"));

    info = ZRCPaymentInfoData::Create()->init(R"({"item":"none"})");
    EXPECT_TRUE(info->getPaymentItems().empty());
    EXPECT_EQ(info->getPaymentMethod(""), nullptr);
}

}  // namespace
}  // namespace service
