/*
 * Runs the app's first exchange with its server against a loopback server, and checks the
 * callbacks, the alerts and the addresses that come out of it. A test lays down a canned reply,
 * starts the handshake and waits until no request is pending; replies and failures then hold what
 * the callbacks reported. Further tests cover error texts fetched from the server named in the
 * reply, and the test server that replaces the addresses while debugging. Loops over several cases
 * close the alert each time, since one left open would be read as the next one's.
 */
#include <iostream>

#include "platform/engine/network/HttpClient.h"
#include "qorvex/formats/json/QXJson.h"
#include "qorvex/runtime/QXDebug.h"
#include "service/core/ZRCGlobal.h"
#include "service/core/records/ZRCErrorData.h"
#include "service/core/server/ZRCURLRequest.h"
#include "tests/support/ServiceServerTest.h"

namespace service {
namespace {

constexpr char handshakePath[] = "/service/init/app/";
constexpr char networkMessage[] = "The network condition is unstable.";
constexpr char updateDemand[] = R"({"version":{"version":"2.0","force_update":true}})";

class HandshakeTest : public support::ServiceServerTest {
protected:
    static ZRCGlobal& global() { return *ZRCGlobal::Instance(); }

    void startHandshake() {
        global().initService([this](ValueMap reply) { replies.push_back(std::move(reply)); },
                             [this](QXError*) { ++failures; });
    }

    void awaitReplies() {
        // A failed ASSERT leaves just this helper, and the test goes on. The frames afterwards
        // give an alert raised by the reply the chance to appear.
        ASSERT_TRUE(runUntil([] { return HttpClient::getInstance()->pendingCount() == 0; }));
        runFrames();
    }

    void shakeHands(const drive::LoopbackServer::Reply& reply) {
        server.reply(handshakePath, reply);
        startHandshake();
        awaitReplies();
    }

    /// The message of the alert, which it closes; empty when there is none.
    std::string takeAlert() {
        // Copied before the tap, because the alert is gone by the time its message is returned.
        const auto shown = dialog();
        if (!shown) return "";
        tapText("Done");
        runFrames();
        return shown->message;
    }

    std::vector<ValueMap> replies;
    int failures = 0;
};

TEST_F(HandshakeTest, SucceedsOnceHoweverOftenItIsStarted) {
    EXPECT_TRUE(server.requests().empty());
    server.reply(handshakePath, {.body = R"({"image_url":"http://h/i/","root_path":"r"})"});
    startHandshake();
    // The second start comes while the first is under way and yields no reply of its own. The
    // three starts in this test make two requests.
    startHandshake();
    awaitReplies();

    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].size(), 2u);
    EXPECT_EQ(ZRCURLRequest::urlImage(), "http://h/i/");
    EXPECT_EQ(ZRCURLRequest::urlRootPath(), "r");
    EXPECT_FALSE(dialog());

    startHandshake();
    awaitReplies();
    EXPECT_EQ(server.requests().size(), 2u);

    // A fixed root path wins over the "r" that the server sent, once a service is prepared.
    Settings::set("service.fixed_root_path", Value("fixed"));
    ZRCConfiguration::Instance()->prepareService(203);
    EXPECT_EQ(ZRCURLRequest::urlRootPath(), "fixed");
}

TEST_F(HandshakeTest, AFailureIsShownAndLeavesItOpenToTryAgain) {
    const struct {
        drive::LoopbackServer::Reply reply;
        int failures;
    } cases[] = {
        {{.status = 500, .body = "{}"}, 1},
        {{.delivery = drive::LoopbackServer::Delivery::Dropped}, 1},
        {{.body = R"({"error":{"code":1}})"}, 1},
        {{.body = "[]"}, 0},
    };
    // A reply that is no object, "[]", shows the alert without a call to the failure callback; the
    // other three cases do both.
    for (const auto& expected : cases) {
        failures = 0;
        shakeHands(expected.reply);
        EXPECT_EQ(failures, expected.failures) << expected.reply.body;
        EXPECT_EQ(takeAlert(), networkMessage) << expected.reply.body;
    }

    Settings::set("service.base_url", Value(""));
    shakeHands({.body = "{}"});
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(takeAlert(), networkMessage);
    EXPECT_TRUE(replies.empty());
    EXPECT_FALSE(global().isInitService());
}

TEST_F(HandshakeTest, TheFailureCallbackMayTryAgain) {
    server.reply(handshakePath, {.status = 503});
    // The captured text lives inside this callback. Starting again hands over new callbacks while
    // the old one is still running, so the old one must stay alive until it returns, or captured
    // would be read after its destruction.
    global().initService({}, [this, captured = std::string("still here")](QXError*) {
        server.reply(handshakePath, {.body = "{}"});
        startHandshake();
        EXPECT_EQ(captured, "still here");
    });
    awaitReplies();
    EXPECT_EQ(replies.size(), 1u);
}

TEST_F(HandshakeTest, AForcedUpdateShowsOnlyItsAlert) {
    shakeHands({.body = updateDemand});
    ASSERT_TRUE(dialog());
    EXPECT_EQ(dialog()->message, "The latest version can be used after the update.");
    EXPECT_THAT(dialog()->buttons, testing::ElementsAre("Update"));
    // Neither callback runs, so a caller that waits for one of them goes on waiting during a
    // forced update.
    EXPECT_TRUE(replies.empty());
    EXPECT_EQ(failures, 0);
    EXPECT_FALSE(global().isInitService());
}

/// Only the process that is to end needs the app, so it launches for itself.
class ForcedUpdateTest : public HandshakeTest {
protected:
    ForcedUpdateTest() { launchesInSetUp = false; }
};

TEST_F(ForcedUpdateTest, OnlyItsButtonOpensTheStoreAndEndsTheApp) {
    server.reply(handshakePath, {.body = updateDemand});
    // EXPECT_EXIT runs this in a child process whose memory the test cannot read, so findings go
    // to stderr, where the pattern looks for them. The text written after back() shows that the
    // back key does not dismiss the alert.
    const auto update = [this] {
        launch();
        watchOpened([](const std::string& link) { std::cerr << link << '\n'; });
        startHandshake();
        awaitReplies();
        back();
        runFrames(2);
        if (dialog()) std::cerr << "still shown, then ";
        tapText("Update");
        runFrames();
    };
    EXPECT_EXIT(update(), testing::ExitedWithCode(0), "still shown, then .*details.id=com.qorvex.ladder");
}

TEST_F(HandshakeTest, ErrorTextsComeFromTheServerThatItNamed) {
    drive::LoopbackServer named;
    shakeHands({.body = R"({"base_url":")" + named.url() + R"("})"});
    Settings::set("service.error_texts.300",
                  QXJson::valueFromString(R"([{"code":4,"error_subcode":2,"ask_server":true}])"));

    // The percent sign has to come through unchanged and not be taken as a format. The empty
    // message also stands for no alert, as takeAlert returns the same for both.
    const std::pair<drive::LoopbackServer::Reply, const char*> cases[] = {
        {{.body = R"({"data":{"error_message":"100% wrong"}})"}, "100% wrong"},
        {{.body = R"({"data":{}})"}, ""},
        {{.status = 500}, networkMessage},
    };
    for (const auto& [reply, message] : cases) {
        named.reply("/api/errors/", reply);
        ZRCErrorData::isNotError(QXJson::valueFromString(R"({"error":{"code":4,"error_subcode":2}})"), true, false,
                                 300);
        awaitReplies();
        EXPECT_EQ(takeAlert(), message);
    }
    EXPECT_EQ(named.requests().at(0).query(), "code=4&country_code=en&error_subcode=2");
    EXPECT_EQ(failures, 0);
}

struct TestServerCase {
    ZRCServiceCode code;
    QXDebugState state;
    const char* debugValues;
    // Root path, base, socket and image address, joined by bars.
    const char* addresses;

    friend void PrintTo(const TestServerCase& testCase, std::ostream* stream) { *stream << testCase.code; }
};

class TestServerTest : public HandshakeTest, public testing::WithParamInterface<TestServerCase> {};

// Codes 100 and 140 take the shared values, 1007 and 104 the others. For 140 the debug host x
// replaces the base address, while the socket keeps the host "as" and the image address is built
// from "a". For 104 the group has no root path, and that part stays empty although the server sent
// "r".
TEST_P(TestServerTest, ReplacesTheAddressesOnlyWhileDebugging) {
    Settings::set("service.test_server", QXJson::valueFromString(R"({
        "shared": {"root_path":"shared", "server_host":"a", "socket_host":"as", "image_url":"http://ai/"},
        "others": {"server_host":"b", "socket_host":"bs"}})"));
    Settings::set("service.apps.1007.test_root_path", Value("ladder"));
    ZRCConfiguration::Instance()->prepareService(GetParam().code);
    QXDebug::Instance()->prepareDebugState(GetParam().state);
    QXDebug::Instance()->setDebugValue("zrc.user.debug.key.is_test_server", Value(true));
    for (const auto& [name, value] : QXJson::valueFromString(GetParam().debugValues).asMap()) {
        QXDebug::Instance()->setDebugValue("zrc.user.debug.key." + name, value);
    }

    shakeHands({.body = R"({"root_path":"r","base_url":"b","socket_url":"s","image_url":"i"})"});
    EXPECT_EQ(ZRCURLRequest::urlRootPath() + "|" + ZRCURLRequest::urlBase() + "|" + ZRCURLRequest::urlSoket() + "|" +
                  ZRCURLRequest::urlImage(),
              GetParam().addresses);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, TestServerTest,
    testing::Values(TestServerCase{1002, QXDebugState::Off, "{}", "r|b|s|i"},
                    TestServerCase{1007, QXDebugState::On, "{}", "ladder|http://b|http://bs:3000|"},
                    TestServerCase{100, QXDebugState::On, "{}", "shared|http://a|http://as:3000|http://ai/"},
                    TestServerCase{140, QXDebugState::On, R"({"is_test_server_image":true,"server_host":"x"})",
                                   "shared|http://x|http://as:3000|http://a/api/images/"},
                    TestServerCase{104, QXDebugState::On, R"({"server_socket_url":"y","server_image_url":"z"})",
                                   "|http://b|http://y:3000|http://z/api/images/"}));

}  // namespace
}  // namespace service
