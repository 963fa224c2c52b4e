#pragma once

#include <cstdlib>
#include <string>

#include "qorvex/formats/http/QXURLRequest.h"
#include "service/core/server/RunningRequest.h"
#include "service/ui/containers/ZRCNavigationController.h"
#include "tests/support/ServiceServerTest.h"
#include "tools/drive/Page.h"

namespace service {

/// A navigation stack with a blank first screen, in UTC, and a server for the screens that are put on it.
class ServerScreenTest : public support::ServiceServerTest {
protected:
    using Reply = drive::LoopbackServer::Reply;
    using Delivery = drive::LoopbackServer::Delivery;

    static Reply errorPage() { return {.status = 500, .body = "<html>Internal Server Error</html>"}; }

    void SetUp() override {
        setenv("TZ", "UTC0", 1);
        ServiceServerTest::SetUp();
        stack = ZRCNavigationController::Create()->init(QVLayerController::Create());
        drive::showScreen(stack);
        advance(1);
    }

    template <class Loader>
    void finishLoading(Loader* loader) {
        ASSERT_TRUE(runUntil([loader] { return !loader->isLoading(); }));
    }

    /// Lets the held replies of the path go, and gives them the time that a whole new request takes.
    void releaseLateReplies(const std::string& path) {
        server.release(path);
        RunningRequest probe;
        probe.start(QXURLRequest::Create()->init(server.url("/probe")), [](const Value&) {});
        ASSERT_TRUE(runUntil([&] { return !probe.isRunning(); }));
    }

    ZRCNavigationController* stack = nullptr;
};

}  // namespace service
