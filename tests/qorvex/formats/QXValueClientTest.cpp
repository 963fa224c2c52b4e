/*
 * Drives the shared client against a local HTTP server and notes every callback as a short text in
 * the order it arrives. A test sets up replies, sends requests on behalf of an owner or of nobody,
 * waits until nothing is pending, and compares the notes. The owner decides whether an answer is
 * still wanted: releasing it, or asking for a newer picture with it, silences earlier requests.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/graphics/Texture.h"
#include "platform/engine/network/HttpClient.h"
#include "platform/engine/storage/FileUtils.h"
#include "qorvex/formats/http/QXURLRequest.h"
#include "qorvex/formats/http/QXValueClient.h"
#include "qorvex/formats/http/QXValueRequest.h"
#include "qorvex/formats/json/QXJson.h"
#include "qorvex/foundation/values/QXImage.h"
#include "qorvex/foundation/values/QXValue.h"
#include "tests/support/EngineTest.h"
#include "tools/drive/LoopbackServer.h"

namespace qorvex {
namespace {

using drive::LoopbackServer;
using testing::ElementsAre;

class QXValueClientTest : public support::EngineTest {
protected:
    void send(const std::string& path, const Ref* sender) {
        client.send(QXValueRequest::Create()->init("GET", server.url(path)), sender, noteValue(), noteError());
    }

    void servePicture(const std::string& path, int width, int height) {
        Image picture;
        // Four or so bytes per pixel come from the constant, not from here, and each is set to
        // 255. The size is what the callbacks report, so pictures need different sizes to be told
        // apart.
        picture.initWithPixels(std::vector<uint8_t>(width * height * Image::bytesPerPixel, 255), width, height);
        const std::string file = dataDirectory() / "picture.png";
        ASSERT_TRUE(picture.saveToFile(file));
        // The reply gets the bytes read now, so the next picture may overwrite the same file.
        server.reply(path, {.body = FileUtils::getInstance()->readFile(file).value_or("")});
    }

    void awaitReplies() {
        // Requests that were silenced count as pending too, so a late answer has had its chance to
        // arrive before the notes are compared.
        ASSERT_TRUE(runUntil([] { return HttpClient::getInstance()->pendingCount() == 0; }));
    }

    QXValueClient::ValueCallback noteValue() {
        // The callbacks point into the fixture, so a test should not end while a request is open.
        return [this](const Value& value) {
            calls.push_back(value.isNone() ? "none" : QXJson::stringFromJsonValue(value));
        };
    }
    QXValueClient::ImageCallback noteImage() {
        return [this](QXImage* image) {
            const Texture& texture = *image->getTexture();
            calls.push_back(std::to_string(texture.getWidth()) + "x" + std::to_string(texture.getHeight()));
        };
    }
    QXValueClient::ErrorCallback noteError() {
        return [this](QXError*) { calls.emplace_back("error"); };
    }

    LoopbackServer server;
    QXValueClient& client = *QXValueClient::Instance();
    const RefPtr<QXObject> owner = makeRef<QXObject>();
    std::vector<std::string> calls;
};

TEST_F(QXValueClientTest, EachRequestGetsItsOwnAnswerAndIsThenForgotten) {
    server.reply("/one", {.body = "[1]"});
    server.reply("/two", {.body = "[2]"});
    server.reply("/text", {.body = "no JSON"});
    server.reply("/cut", {.body = "[3, 4]", .delivery = LoopbackServer::Delivery::CutOff});
    server.reply("/dropped", {.delivery = LoopbackServer::Delivery::Dropped});
    // Taken before the first request exists, so whatever the client keeps afterwards shows as a
    // higher count.
    const size_t objects = Ref::liveCount();
    send("/one", owner);
    send("/two", owner);
    send("/text", nullptr);
    send("/missing", nullptr);
    send("/cut", owner);
    send("/dropped", nullptr);
    client.send(QXValueRequest::Create()->init("GET", server.refusedUrl()), owner, noteValue(), noteError());
    awaitReplies();

    // A body that is not JSON still counts as answered and delivers an empty value. A missing
    // page, a body cut short, a dropped connection and a refused one are errors, and [3, 4] is not
    // delivered in part.
    EXPECT_THAT(calls, ElementsAre("[1]", "[2]", "none", "error", "error", "error", "error"));
    // Waits instead of comparing at once, since the last objects may be let go a little after the
    // final callback.
    EXPECT_TRUE(runUntil([&] { return Ref::liveCount() <= objects; }));
}

TEST_F(QXValueClientTest, OnlyAValueRequestCarriesItsHeaders) {
    auto* described = QXValueRequest::Create()->init("PUT", server.url("/"));
    described->setHeaders({"X:a"});
    client.send(described, owner, nullptr, nullptr);
    auto* request = QXURLRequest::Create()->init(server.url("/"));
    request->setHTTPMethod("DELETE");
    request->setHTTPHeader("X", QXValue::Create()->init("b"));
    request->addHTTPParameter("q", QXValue::Create()->init(1));
    // Method and address of this kind of request are sent, but not its header or its parameter:
    // the server sees "DELETE/", with neither "b" nor q. Null callbacks are allowed.
    client.send(request, owner, nullptr, nullptr);
    awaitReplies();

    std::vector<std::string> sent;
    for (const auto& each : server.requests()) sent.push_back(each.method + each.target + each.header("X"));
    EXPECT_THAT(sent, ElementsAre("PUT/a", "DELETE/"));
}

TEST_F(QXValueClientTest, ANewerPictureRequestIsAnsweredOnlyByItsOwnReply) {
    servePicture("/old", 1, 1);
    servePicture("/new", 4, 2);
    server.reply("/junk", {.body = "no picture"});
    client.image(server.url("/old"), owner, noteImage(), noteError());
    // Same owner as the request before, so /old must bring neither a picture nor an error.
    client.image(server.url("/new"), owner, noteImage(), noteError());
    // The request succeeds, but its bytes cannot be decoded as a picture, which is reported as an
    // error.
    client.image(server.url("/junk"), nullptr, noteImage(), noteError());
    awaitReplies();
    EXPECT_THAT(calls, ElementsAre("4x2", "error"));
}

TEST_F(QXValueClientTest, ACallbackMayReleaseItsOwnerAndAskAgain) {
    servePicture("/picture", 4, 2);
    const auto askAgain = [&, note = std::string("a note that the callback owns")](QXImage*) {
        // Releasing the owner drops the request whose callback is running. The note belongs to the
        // callback itself, so using it afterwards shows that the callback is kept alive until it
        // returns.
        client.releaseRequest(owner);
        // Asks with a plain callback, which ends the chain after one more picture.
        client.image(server.url("/picture"), owner, noteImage(), noteError());
        calls.push_back(note);
    };
    client.image(server.url("/picture"), owner, askAgain, noteError());
    awaitReplies();
    EXPECT_THAT(calls, ElementsAre("a note that the callback owns", "4x2"));
}

TEST_F(QXValueClientTest, ReleasingAnOwnerSilencesOnlyItsRequests) {
    server.reply("/held", {.body = "[1]", .delivery = LoopbackServer::Delivery::Held});
    server.reply("/other", {.body = "[2]"});
    send("/held", owner);
    client.image(server.url("/missing"), owner, noteImage(), noteError());
    // Belongs to no owner, so the release must not touch it. The empty method still gets an
    // answer.
    client.send(QXValueRequest::Create()->init("", server.url("/other")), nullptr, noteValue(), noteError(),
                /*immediate=*/true);
    client.releaseRequest(owner);
    // Waits for the first note and not for all replies, because /held has not been answered yet.
    ASSERT_TRUE(runUntil([&] { return !calls.empty(); }));

    // The held reply arrives after its owner was released, the case in which a callback could
    // still slip through.
    server.release("/held");
    awaitReplies();
    EXPECT_THAT(calls, ElementsAre("[2]"));
}

}  // namespace
}  // namespace qorvex
