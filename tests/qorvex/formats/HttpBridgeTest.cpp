#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/base/RenderingThread.h"
#include "platform/engine/jni/JavaMethod.h"
#include "qorvex/formats/http/QXJSONRequest.h"
#include "qorvex/formats/http/QXURLRequest.h"
#include "qorvex/formats/http/QXURLResponse.h"
#include "qorvex/formats/json/QXJson.h"
#include "qorvex/foundation/text/QXString.h"
#include "qorvex/foundation/values/QXData.h"
#include "qorvex/foundation/values/QXError.h"
#include "qorvex/foundation/values/QXNumber.h"
#include "qorvex/foundation/values/QXValue.h"
#include "tests/support/FrameworkTest.h"
#include "tools/drive/LoopbackServer.h"

namespace qorvex {
namespace {

using drive::LoopbackServer;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using enum LoopbackServer::Delivery;

class Recorder : public QXURLConnectionDelegate {
public:
    void connectionDidReceiveResponse(QXRequest*, QXURLResponse* response) override {
        note(std::to_string(response->getStatusCode()) + response->getHeader("X-Note"));
    }
    void connectionDidReceiveData(QXRequest*, const char* bytes, size_t length) override {
        EXPECT_TRUE(isRenderingThread());
        EXPECT_LE(length, 8192U);
        body.append(bytes, length);
    }
    void connectionDidFinishLoading(QXRequest*) override { note("finished"); }
    void connectionDidFailWithError(QXRequest*, QXError* error) override {
        note("failed " + std::to_string(error->code()));
    }

    std::vector<std::string> events;
    std::string body;

private:
    void note(const std::string& event) {
        EXPECT_TRUE(isRenderingThread());
        events.push_back(event);
    }
};

class HttpBridgeTest : public support::FrameworkTest {
protected:
    static QXURLRequest* requestFor(const std::string& url) { return QXURLRequest::Create()->init(url); }

    /// The request is the last thing that a transfer holds, so no event can follow its end.
    void runUntilGone(const WeakRef<Ref>& object) {
        ASSERT_TRUE(runUntil([&] { return object.expired(); }));
    }

    Recorder transfer(QXURLRequest* request) {
        Recorder recorder;
        request->asyncExec(&recorder);
        runUntilGone(request);
        return recorder;
    }

    LoopbackServer server;
};

TEST_F(HttpBridgeTest, ALongReplyArrivesWholeInChunksAndLeavesNothingBehind) {
    std::string body(20000, '\0');
    for (size_t index = 0; index < body.size(); ++index) body[index] = static_cast<char>(index % 251);
    server.reply("/long", {.body = body, .headers = {{"X-Note", " noted"}}});
    const size_t objects = Ref::liveCount();

    auto* request = requestFor(server.url("/long"));
    request->addHTTPParameter("q", QXNumber::createWithInt(1));
    request->addHTTPHeader("X", QXValue::Create()->init("a"));
    request->addHTTPHeader("X", QXValue::Create()->init("b"));
    EXPECT_THAT(request->allHTTPHeader(), ElementsAre("X:a,b"));
    const Recorder recorder = transfer(request);

    EXPECT_THAT(recorder.events, ElementsAre("200noted", "finished"));
    EXPECT_EQ(recorder.body, body);
    EXPECT_EQ(server.awaitRequest().target, "/long?q=1");
    EXPECT_EQ(server.awaitRequest().header("X"), "a,b");
    EXPECT_EQ(server.awaitRequest().header("Content-Length"), "");
    EXPECT_TRUE(runUntil([&] { return Ref::liveCount() <= objects; }));
}

TEST_F(HttpBridgeTest, TheTargetGoesOutAsItWasGiven) {
    for (const char* target : {"/a//b/", "//a/b?c=//d", "/a/../%7e%2f?k=a+b/==&&e"}) {
        transfer(requestFor(server.url(target) + "#fragment"));
        EXPECT_EQ(server.requests().back().target, target);
    }
}

TEST_F(HttpBridgeTest, TheMethodDecidesWhereParametersGo) {
    const std::string form = "number=5&text=a%3D%EA%B0%80";
    const struct {
        std::string method, sentMethod, target, body;
    } cases[] = {
        {"", "GET", "/?old=1&data=raw&number=5&text=a=%EA%B0%80", ""},
        {"DELETE", "DELETE", "/?old=1&data=raw&number=5&text=a=%EA%B0%80", ""},
        {"POST", "POST", "/?old=1", form},
        {"PUT", "PUT", "/?old=1", form},
        {"post", "GET", "/?old=1", form},
    };
    for (const auto& [method, sentMethod, target, body] : cases) {
        auto* request = requestFor(server.url("/?old=1"));
        request->setHTTPMethod(method);
        request->addHTTPParameter("text", QXString::create("a=가"));
        request->addHTTPParameter("number", QXNumber::createWithInt(5));
        request->addHTTPParameter("data", QXData::Create()->init("raw", 3));
        transfer(request);

        const LoopbackServer::Request sent = server.requests().back();
        EXPECT_EQ(std::tie(sent.method, sent.target, sent.body), std::tie(sentMethod, target, body)) << method;
    }
}

TEST_F(HttpBridgeTest, AMultipartFormCarriesBytesAndTextsUnchanged) {
    const std::string bytes("\0\xff\r\n\x80", 5);
    auto* request = requestFor(server.url("/"));
    request->setHTTPMethod("POST");
    request->setMultipartFormData(true);
    request->addHTTPParameter("photo", QXData::Create()->init(bytes.data(), bytes.size()));
    request->addHTTPParameter("title", QXValue::Create()->init("사다리 🎲"));
    transfer(request);

    const LoopbackServer::Request sent = server.awaitRequest();
    EXPECT_THAT(sent.header("Content-Type"), HasSubstr("multipart/form-data; boundary="));
    EXPECT_THAT(sent.body, HasSubstr("name=\"photo\"; filename="));
    EXPECT_THAT(sent.body, HasSubstr("\r\n\r\n" + bytes + "\r\n--"));
    EXPECT_THAT(sent.body, HasSubstr("\r\n\r\n사다리 🎲\r\n--"));
}

TEST_F(HttpBridgeTest, EveryTransferEndsInOneFinishOrOneFailure) {
    server.reply("/empty", {.status = 204});
    server.reply("/error", {.status = 500, .body = "sorry"});
    server.reply("/cut", {.body = "half and half", .delivery = CutOff});
    server.reply("/dropped", {.delivery = Dropped});
    const struct {
        std::string url, status, end;
    } cases[] = {
        {server.url("/empty"), "204", "finished"},
        {server.url("/error"), "500", "finished"},
        {server.url("/cut"), "200", "failed 0"},
        {server.url("/dropped"), "500", "failed 0"},
        {server.refusedUrl("/"), "500", "failed 0"},
        {server.url("/a blank"), "500", "failed 0"},
        {"http://127.0.0.1:99999/", "500", "failed 0"},
        {"file:///etc/passwd", "500", "failed 0"},
        {"", "500", "failed 0"},
    };
    for (const auto& [url, status, end] : cases) {
        EXPECT_THAT(transfer(requestFor(url)).events, ElementsAre(status, end)) << url;
    }
    EXPECT_EQ(server.requests("/dropped").size(), 1U);
}

TEST_F(HttpBridgeTest, AServerThatStaysSilentFailsAtTheTimeout) {
    server.reply("/", {.delivery = Held});
    auto* request = requestFor(server.url("/"));
    request->setTimeoutInterval(20);
    EXPECT_THAT(transfer(request).events, ElementsAre("500", "failed 0"));
}

TEST_F(HttpBridgeTest, OnlyATrustedCertificateForTheRightHostIsAccepted) {
    const auto start = jni::Method::findStatic("com/qorvex/testing/TlsServer", "start", "(Ljava/lang/String;)I");
    const auto trust = jni::Method::findStatic("com/qorvex/testing/TlsServer", "trustCertificate", "()V");
    const std::string port = std::to_string(start.call<int>(dataDirectory().string()));

    EXPECT_THAT(transfer(requestFor("https://localhost:" + port)).events, ElementsAre("500", "failed 0"));
    trust.call();
    EXPECT_THAT(transfer(requestFor("https://localhost:" + port)).events, ElementsAre("204", "finished"));
    EXPECT_THAT(transfer(requestFor("https://127.0.0.1:" + port)).events, ElementsAre("500", "failed 0"));
}

TEST_F(HttpBridgeTest, CancellingInTheMiddleOfTheBodyDeliversNothingMore) {
    server.reply("/", {.body = "firstlater", .delivery = Stalled});
    Recorder recorder;
    auto* request = requestFor(server.url("/"));
    const WeakRef<Ref> watched = request;
    request->asyncExec(&recorder);
    ASSERT_TRUE(runUntil([&] { return recorder.body == "first"; }));

    request->cancel();
    server.release("/");
    runUntilGone(watched);
    EXPECT_THAT(recorder.events, ElementsAre("200"));
    EXPECT_EQ(recorder.body, "first");
}

TEST_F(HttpBridgeTest, ABlockingTransferGivesTheWholeBodyOrStatus500) {
    const std::string body(200000, 'x');
    server.reply("/whole", {.status = 201, .body = body});
    server.reply("/cut", {.body = body, .delivery = CutOff});

    const QXURLResponse* whole = requestFor(server.url("/whole"))->syncExec();
    EXPECT_EQ(whole->getStatusCode(), 201);
    EXPECT_EQ(whole->getBody(), body);
    for (const std::string& url : {server.url("/cut"), server.refusedUrl()}) {
        const QXURLResponse* failed = requestFor(url)->syncExec();
        EXPECT_EQ(failed->getStatusCode(), 500) << url;
        EXPECT_EQ(failed->getBodyLength(), 0U) << url;
    }
}

class OneShotRequestTest : public HttpBridgeTest {
protected:
    QXHTTPRequest::ErrorCallback noteError() {
        return [this](QXError*) { calls.emplace_back("error"); };
    }

    QXHTTPRequest* loadText(const std::string& url) {
        const auto noteText = [this](Ref* body) { calls.push_back(kindCast<QXValue>(body)->asString()); };
        return QXHTTPRequest::Create()->init(requestFor(url), noteText, noteError());
    }

    std::vector<std::string> calls;
};

TEST_F(OneShotRequestTest, CallsBackOnceAndThenGoesAway) {
    server.reply("/json", {.status = 404, .body = R"({"error": 1})"});
    server.reply("/cut", {.body = "half and half", .delivery = CutOff});
    const auto noteObject = [&](Ref* object) {
        calls.push_back(object ? QXJson::stringFromJsonObject(object) : "null");
    };
    const auto noteValue = [&](const Value& value) { calls.push_back(value["error"].asString()); };

    runUntilGone(loadText(server.url("/json")));
    runUntilGone(loadText(server.url("/cut")));
    runUntilGone(QXJSONRequest::Create()->init(requestFor(server.url("/json")), noteObject, noteError()));
    runUntilGone(QXJSONRequest::Create()->init(requestFor(server.url("/nothing")), noteObject, noteError()));
    runUntilGone(QXJSONRequest::Create()->init(requestFor(server.url("/json")), noteValue, noteError()));
    runUntilGone(QXJSONRequest::Create()->init(requestFor(server.refusedUrl()), noteValue, noteError()));
    EXPECT_THAT(calls, ElementsAre(R"({"error": 1})", "error", R"({"error":1})", "null", "1", "error"));

    runUntilGone(QXHTTPRequest::Create()->init(requestFor(server.url("/json")), nullptr, nullptr));
    runUntilGone(QXHTTPRequest::Create()->init(requestFor(server.url("/cut")), nullptr, nullptr));
}

TEST_F(OneShotRequestTest, CancellingFreesItWithoutACallback) {
    server.reply("/", {.body = "late", .delivery = Held});
    const size_t objects = Ref::liveCount();
    QXHTTPRequest* request = loadText(server.url("/"));
    const WeakRef<Ref> watched = request;
    runFrames();
    server.awaitRequest();

    request->cancel();
    request->cancel();
    runFrames();
    EXPECT_TRUE(watched.expired());

    server.release("/");
    EXPECT_TRUE(runUntil([&] { return Ref::liveCount() <= objects; }));
    EXPECT_THAT(calls, IsEmpty());

    QXJSONRequest* neverStarted = QXJSONRequest::Create();
    const WeakRef<Ref> watchedIdle = neverStarted;
    neverStarted->cancel();
    runFrames();
    EXPECT_TRUE(watchedIdle.expired());
}

TEST_F(OneShotRequestTest, AHolderMayCancelInOrAfterTheCallback) {
    RefPtr<QXHTTPRequest> held = QXHTTPRequest::Create();
    held->init(
        requestFor(server.url("/")), [&](Ref*) { held->cancel(); }, noteError());
    ASSERT_TRUE(runUntil([&] { return held->getReferenceCount() == 1; }));
    held->cancel();
    runFrames();
    EXPECT_EQ(held->getReferenceCount(), 1U);
}

}  // namespace
}  // namespace qorvex
