/*
 * Sends the requests made by the builder to the fixture's server and compares what arrives with
 * the expected method, address, body and signature. A test takes a request from builder() and
 * hands it to send(), which runs the loop until a callback has answered; the arrived request is
 * then read from server.requests(). The parameter and log tests send nothing and look at the built
 * text instead. The tag test goes through asyncSend() and counts on awaitReplies(), because some
 * of its callbacks must never run.
 */
#include <optional>

#include "platform/engine/network/HttpClient.h"
#include "qorvex/formats/http/QXJSONRequest.h"
#include "qorvex/formats/http/QXURLRequest.h"
#include "qorvex/formats/http/QXValueRequest.h"
#include "qorvex/foundation/values/QXDate.h"
#include "qorvex/runtime/QXDebug.h"
#include "service/core/ZRCGlobal.h"
#include "service/core/records/ZRCReportData.h"
#include "service/core/records/payment/ZRCPaymentRequestData.h"
#include "service/core/server/ZRCURLRequest.h"
#include "tests/support/ServiceServerTest.h"

namespace service {
namespace {

using testing::HasSubstr;
using testing::Not;

class ZRCURLRequestTest : public support::ServiceServerTest {
protected:
    static ZRCURLRequest* builder() { return ZRCURLRequest::Create(); }

    /// As the screens send; false when the failure callback ran.
    bool send(QXURLRequest* request) {
        // Empty means that no callback has run yet, which a plain bool could not tell from a
        // failure.
        std::optional<bool> succeeded;
        QXJSONRequest::Create()->init(
            request, [&](const Value&) { succeeded = true; }, [&](QXError*) { succeeded = false; });
        // The callbacks write to a local variable, so the wait has to come before the return.
        // Without an answer the expectation fails and value_or() below yields false.
        EXPECT_TRUE(runUntil([&] { return succeeded.has_value(); }));
        return succeeded.value_or(false);
    }

    // Waits on the client's pending count rather than on callbacks, so it also covers requests
    // whose callback has been dropped.
    void awaitReplies() {
        ASSERT_TRUE(runUntil([] { return HttpClient::getInstance()->pendingCount() == 0; }));
    }
};

TEST_F(ZRCURLRequestTest, EveryEndpointArrivesEscapedAndSignedWhereItShouldBe) {
    // Both texts hold characters that need escaping: the space becomes %20 and the ampersand %26,
    // so "6 & 7" is expected as 6%20%26%207.
    Settings::set("device.model", Value("Desk top"));
    Settings::set("device.system_version", Value("6 & 7"));
    const Value odd("a&b=c #/%");
    const std::string escaped = "a%26b%3Dc%20%23%2F%25";
    // The timestamped lines are compared with this text, so the builders in the table must read
    // the same time as this line does.
    const std::string now = QXDate::Create()->timeIntervalSince1970String();
    const std::string tail = "service_code=1007&timestamp=" + now;
    const std::string device = "device_model=Desk%20top&";
    // Parameters arrive sorted by name. The device text is split here because device_token and id,
    // when present, sort between device_model and id_type.
    const std::string deviceTail =
        "id_type=user&language=en&os=android&os_version=6%20%26%207&service_code=1007&status=active&udid=" +
        ZRCGlobal::Instance()->udid();

    auto* payment = ZRCPaymentRequestData::Create()->init(
        R"({"id":"u 1","id_type":"user","payment_item_id":3,"sender_name":"김"})");
    // The record names its own device_model, yet the expected line carries the one from the
    // settings: the device's value wins over "other".
    auto* report = ZRCReportData::Create()->init(R"({"user_id":"u&","message":"a b","device_model":"other"})");

    // One row for each call, with the exact line the server must see. A null id and an empty token
    // leave their parameters out altogether, and the path segment ".." is sent as %2E%2E so that
    // it cannot be taken for the parent directory. The rows marked as signed are the ones that
    // carry a timestamp.
    const struct {
        RefPtr<QXURLRequest> request;
        std::string line;
        bool isSigned = false;
    } cases[] = {
        {builder()->initService(), "GET /service/init/app/?os=android&service_code=1007"},
        {builder()->setUserDevice(Value(), ""), "POST /service/users/device/?app_version=1.0&" + device + deviceTail},
        {builder()->setUserDevice(odd, "t+"), "POST /service/users/device/?app_version=1.0&" + device +
                                                  "device_token=t%2B&id=" + escaped + "&" + deviceTail},
        {builder()->serviceNoticeList(), "GET /service/notices/list/?service_code=1007"},
        {builder()->serviceNoticeDetail(Value(12)), "GET /service/notices/12/"},
        {builder()->serviceNoticeDetail(Value("..")), "GET /service/notices/%2E%2E/"},
        {builder()->serviceFaqList(), "GET /service/notices/faqs/list/?service_code=1007"},
        {builder()->serviceFaqDetail(odd), "GET /service/notices/faqs/" + escaped + "/?service_code=1007"},
        {builder()->paymentInfo(),
         "GET /service/payment/info/?app_version=1.0&country_code=EN&os=android&service_code=1007"},
        {builder()->paymentReqeustDetailList(odd, "user", ""),
         "GET /service/payment/requests/detail/list?id=" + escaped + "&id_type=user&" + tail, true},
        {builder()->sendPaymentReqeust(payment),
         "POST /service/payment/requests/?id=u%201&id_type=user&payment_item_id=3&sender_name=%EA%B9%80"
         "&service_code=1007&status=request&timestamp=" +
             now,
         true},
        {builder()->cancelPaymentReqeust(Value(9)),
         "POST /service/payment/requests/?payment_request_id=9&service_code=1007&status=cancel&timestamp=" + now, true},
        {builder()->reportUser(Value(1), odd, "x y"),
         "POST /service/report/user/?message=x%20y&report_user_id=" + escaped + "&send_user_id=1&service_code=1007"},
        {builder()->report(report),
         "POST /service/report/?" + device + "message=a%20b&service_code=1007&service_version=1.0&user_id=u%26"},
        {builder()->phoneNumberCert("+82 10"), "POST /service/sms/phone/cert/?phone_number=%2B82%2010&" + tail, true},
        {builder()->phoneNumberConfirm("1", "2&3"),
         "POST /service/sms/phone/confirm/?cert_number=2%263&phone_number=1&" + tail, true},
        {builder()->getTerms(), "GET /service/terms/json/all/?country_code=en&service_code=1007"},
    };
    for (const auto& expected : cases) {
        // Stops at the first failure, since the last entry in the server's list would otherwise
        // belong to an earlier row.
        ASSERT_TRUE(send(expected.request)) << expected.line;
        const auto received = server.requests().back();
        EXPECT_EQ(received.method + " " + received.target, expected.line);
        // POST requests carry their parameters in the address too, so the body stays empty.
        EXPECT_EQ(received.body, "") << expected.line;
        EXPECT_EQ(isSigned(received), expected.isSigned) << expected.line;
    }
    EXPECT_EQ(server.requests("/service/sms/phone/cert/").at(0).header("hmac_version"),
              "cab651af9e0070e41b63ba7f15aaa56217347d69295166178f3faa683b908bed");
}

TEST_F(ZRCURLRequestTest, OnlyTheEscapingOperationsEscapeAndTheSafeOnesSkipEmptyTexts) {
    ZRCURLRequest* request = builder();
    EXPECT_EQ(request->createParamString(), "");
    // A second value for the same name replaces the first, so "a" ends as x/y, and addParam()
    // leaves the slash unescaped.
    request->addParam("a", Value("first"));
    request->addParam("a", Value("x/y"));
    // Null and empty text are skipped, but the number 0 is a real value and stays.
    request->safeAddParam({{"b", Value(0)}, {"c", Value()}, {"d", Value("")}, {"gone", Value(1)}});
    request->safeAddParamPercentEscapesUsingEncoding({{"e", Value("x/y")}, {"f", Value("")}});
    // What is stored under "g" is the signature of the text, not the text itself.
    request->addParamHmacSHA256("g", "text");
    request->removeParam("gone");
    EXPECT_EQ(request->createParamString(), "?a=x/y&b=0&e=x%2Fy&g=" + referenceSignature("text"));
}

TEST_F(ZRCURLRequestTest, WithoutTheKeyOrTheBaseUrlARequestFailsAndReachesNoServer) {
    Settings::set("service.signing_key", Value(""));
    EXPECT_FALSE(send(builder()->phoneNumberCert("1")));
    ZRCURLRequest* withDigest = builder();
    withDigest->addParamHmacSHA256("digest", "text");
    // getTerms() is not signed on its own, as the endpoint table shows, so the digest parameter
    // added above is what makes this request depend on the key.
    EXPECT_FALSE(send(withDigest->getTerms()));

    Settings::set("service.base_url", Value(""));
    // The notice list needs no signature, so this failure comes from the base address and not from
    // the key changed earlier.
    EXPECT_FALSE(send(builder()->serviceNoticeList()));
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(ZRCURLRequestTest, TheLogHoldsTheAddressWithoutItsSecrets) {
    // Has to come before the builders run: nothing is sent here, so the log entries are written
    // while the requests are built.
    QXDebug::Instance()->prepareDebugState(QXDebugState::On);
    builder()->phoneNumberConfirm("01055556666", "cert-4711");
    // The id looks like printf conversions. It must reach the log as plain escaped text, %25s%25n,
    // and not be used as a format.
    builder()->setUserDevice(Value("%s%n"), "push-token");

    const std::string log = Value(QXDebug::Instance()->getDebugLogs()).getDescription();
    EXPECT_THAT(log, HasSubstr("/service/sms/phone/confirm/?cert_number=***&phone_number=***&"));
    EXPECT_THAT(log, HasSubstr("id=%25s%25n"));
    EXPECT_THAT(log, Not(HasSubstr("push-token")));
}

TEST_F(ZRCURLRequestTest, ATagAnswersOnlyForItsLatestRequest) {
    server.reply("/item", {.body = "[7]"});
    std::vector<std::string> answered;
    const auto sendTagged = [&](const std::string& method, const std::string& tag) {
        ZRCURLRequest* request = builder();
        request->setDomain(server.url());
        request->setPath("/item");
        request->addServiceCodeParam();
        QXValueRequest* valueRequest = request->createValueRequest(method);
        request->setHTTPHeaderHamcSecurity(valueRequest);
        // The method is copied because the reply comes after sendTagged() has returned; the vector
        // outlives the replies and is captured by reference.
        const auto onReply = [&answered, method](HttpClient*, HttpResponse* response) {
            answered.push_back(method);
            EXPECT_EQ(ZRCURLRequest::jsonValue(response), Value(ValueVector{Value(7)}));
        };
        ZRCURLRequest::asyncSend(valueRequest, onReply, tag);
    };
    sendTagged("POST", "one");
    // Takes over the tag "one" while POST is still under way. POST reaches the server all the
    // same, but its callback no longer runs.
    sendTagged("PUT", "one");
    sendTagged("DELETE", "two");
    sendTagged("PATCH", "three");
    // Drops the callback for "two" after sending, so DELETE arrives without being answered here.
    ZRCURLRequest::releaseRequest("two");
    awaitReplies();

    EXPECT_THAT(answered, testing::ElementsAre("PUT", "PATCH"));
    std::vector<std::string> methods;
    for (const auto& request : server.requests()) {
        methods.push_back(request.method);
        EXPECT_TRUE(isSigned(request));
    }
    // PATCH arrives as GET, while the callback above still reports the name it was given.
    EXPECT_THAT(methods, testing::ElementsAre("POST", "PUT", "DELETE", "GET"));
}

}  // namespace
}  // namespace service
