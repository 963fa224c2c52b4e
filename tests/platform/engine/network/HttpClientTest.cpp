/*
 * Sends requests to a server on the loopback interface and checks what arrives there and what
 * comes back. requestFor gives a request a callback that collects its response on the rendering
 * thread, and finish runs the engine until the client has nothing pending. The client is a shared
 * instance, while the server and the collected replies belong to one test.
 */
#include "platform/engine/base/RenderingThread.h"
#include "platform/engine/base/WeakRef.h"
#include "platform/engine/network/HttpClient.h"
#include "tests/support/EngineTest.h"
#include "tools/drive/LoopbackServer.h"

namespace engine {
namespace {

using drive::LoopbackServer;
using Delivery = LoopbackServer::Delivery;

class HttpClientTest : public support::EngineTest {
protected:
    RefPtr<HttpRequest> requestFor(const std::string& url) {
        auto request = makeRef<HttpRequest>();
        request->setUrl(url);
        request->setResponseCallback([this](HttpClient*, HttpResponse* response) {
            EXPECT_TRUE(isRenderingThread());
            replies.emplace_back(response);
        });
        return request;
    }

    void finish() {
        // A failed assertion here leaves only this function; the test itself goes on.
        ASSERT_TRUE(runUntil([this] { return client.pendingCount() == 0; }));
    }

    HttpClient& client = *HttpClient::getInstance();
    LoopbackServer server;
    std::vector<RefPtr<HttpResponse>> replies;
};

TEST_F(HttpClientTest, SendsMethodTargetHeadersAndBodyAsGiven) {
    using Type = HttpRequest::Type;
    const std::string bytes("a\0b", 3);
    const struct {
        Type type;
        const char* method;
        std::string body;
    } cases[] = {
        {Type::Get, "GET", ""}, {Type::Post, "POST", ""}, {Type::Put, "PUT", bytes}, {Type::Delete, "DELETE", ""}};
    // The dot segments, the mixed-case escapes and the brackets must reach the server untouched,
    // so any tidying of the URL would show.
    const std::string target = "/a/../b?q=%ea%B0%80&r=a+b,[c]";
    server.reply("/a/../b", {.body = bytes});

    for (const auto& [type, method, body] : cases) {
        const auto request = requestFor(server.url(target));
        request->setRequestType(type);
        // A header with an empty value is still sent, and a line break within a value must not
        // start another header.
        request->setHeaders({"hmac_version:1,2", "blank:", "evil:1\r\ninjected:1"});
        request->setRequestData(body);
        client.send(request);
        finish();

        const auto received = server.requests().back();
        EXPECT_EQ(received.method, method);
        EXPECT_EQ(received.target, target);
        EXPECT_EQ(received.body, body);
        EXPECT_EQ(received.header("hmac_version"), "1,2");
        EXPECT_TRUE(received.headers.contains("blank"));
        EXPECT_FALSE(received.headers.contains("injected"));
        EXPECT_TRUE(replies.back()->isSucceed());
        EXPECT_EQ(replies.back()->getResponseData(), bytes);
        EXPECT_EQ(replies.back()->getHttpRequest(), request.get());
    }
}

TEST_F(HttpClientTest, EveryFailureIsOneLaterReply) {
    // The running program's own file surely exists, so a failure to fetch it cannot come from a
    // missing file.
    const std::string file = "file://" + std::filesystem::read_symlink("/proc/self/exe").string();
    server.reply("/ok", {});
    server.reply("/cut", {.body = "0123456789", .delivery = Delivery::CutOff});
    server.reply("/local", {.status = 302, .headers = {{"Location", file}}});
    const std::string hostless = server.url("/ok").insert(std::size("http:/"), "/");
    const struct {
        std::string url;
        int status;
    } cases[] = {{server.url("/missing"), 404},
                 {server.url("/cut"), 200},
                 {server.url("/local"), 302},
                 {server.refusedUrl(), 0},
                 {"", 0},
                 {"/service/init/app/", 0},
                 {hostless, 0},
                 {file, 0}};

    for (const auto& [url, status] : cases) {
        replies.clear();
        client.sendImmediate(requestFor(url));
        // Even a URL that cannot be sent at all is not answered within the call.
        EXPECT_TRUE(replies.empty());
        finish();
        ASSERT_EQ(replies.size(), 1u) << url;
        EXPECT_FALSE(replies[0]->isSucceed()) << url;
        EXPECT_EQ(replies[0]->getResponseCode(), status) << url;
    }
}

TEST_F(HttpClientTest, OnlyImmediateRequestsOvertakeTheQueue) {
    server.reply("/slow", {.body = "slow", .delivery = Delivery::Held});
    server.reply("/queued", {.body = "queued"});
    server.reply("/now", {.body = "now"});
    client.send(requestFor(server.url("/slow")));
    client.send(requestFor(server.url("/queued")));
    client.sendImmediate(requestFor(server.url("/now")));

    // While "/slow" is held, "/queued" has to wait behind it, so the first reply can only be the
    // immediate one. Releasing "/slow" earlier would leave the order to chance.
    ASSERT_TRUE(runUntil([this] { return !replies.empty(); }));
    server.release("/slow");
    finish();

    std::string order;
    for (const auto& reply : replies) order += reply->getResponseData() + " ";
    EXPECT_EQ(order, "now slow queued ");
}

TEST_F(HttpClientTest, AClearedCallbackIsSkippedAndTheRequestFreed) {
    auto request = requestFor(server.url("/"));
    const WeakRef<HttpRequest> weak = request;
    client.send(request);
    // Cleared after sending, so the client has to look at the callback when it delivers, not when
    // it accepts the request.
    request->setResponseCallback(nullptr);
    request.reset();
    // The client's own reference keeps the request alive until it is done.
    EXPECT_FALSE(weak.expired());

    finish();
    EXPECT_TRUE(replies.empty());
    EXPECT_TRUE(weak.expired());
}

}  // namespace
}  // namespace engine
