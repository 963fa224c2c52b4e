/*
 * Checks the list of notices or questions and the detail screen that a row opens, with replies
 * from a loopback server. The type given to a screen selects the paths it asks and the id that a
 * row passes on. Replies are set before the screens are made, and finishLoading waits for each
 * screen before its texts are compared. The held replies are the exception: there the screens are
 * closed first.
 */
#include "service/ui/screens/ZRCServiceNoticeLayerController.h"
#include "tests/service/ui/screens/ServerScreenTest.h"

namespace service {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;
using Detail = ZRCServiceNoticeDetailLayerController;

constexpr char listPath[] = "/service/notices/list/";
constexpr char detailPath[] = "/service/notices/12/";
// Has an id for either kind, so one body serves both lists: a notice leads to 12 and a question to
// f3. The time is the first second of 2019 in UTC.
constexpr char oneEntry[] = R"({"data":[{"title":"A","notice_id":12,"faq_id":"f3","create_timestamp":1546300800}]})";
// The last second of 2019 in UTC. A time zone ahead of it would show the next day, so the
// fixture's UTC matters.
constexpr char oneDetail[] = R"({"data":{"title":"B","detail":"The text","create_timestamp":1577836799}})";

class NoticesTest : public ServerScreenTest {
protected:
    ZRCServiceNoticeLayerController* pushList(ZRCServiceNoticeType type = ZRCServiceNoticeType::Notice) {
        auto* list = ZRCServiceNoticeLayerController::Create()->init(type);
        list->setTitle("News");
        stack->pushLayerController(list, false);
        return list;
    }

    Detail* openRow(const std::string& text) {
        tapText(text);
        // Gives the new screen time to arrive on top of the stack.
        advance(1);
        // Null when the tap opened no detail screen.
        return kindCast<Detail>(stack->getTopLayerController());
    }
};

TEST_F(NoticesTest, ARowOpensTheEntryOfItsKind) {
    const struct {
        ZRCServiceNoticeType type;
        const char* list;
        const char* detail;
    } cases[] = {{ZRCServiceNoticeType::Notice, listPath, detailPath},
                 {ZRCServiceNoticeType::Faq, "/service/notices/faqs/list/", "/service/notices/faqs/f3/"}};
    for (const auto& [type, list, detail] : cases) {
        SCOPED_TRACE(list);
        server.reply(list, {.body = oneEntry});
        server.reply(detail, {.body = oneDetail});
        finishLoading(pushList(type));
        EXPECT_THAT(texts(), UnorderedElementsAre("News", "A", "2019-1-1"));

        finishLoading(openRow("A"));
        EXPECT_THAT(texts(), UnorderedElementsAre("News", "B", "2019-12-31", "The text"));

        stack->popLayerController(false);
        EXPECT_TRUE(shows("A"));
        // Coming back must show the entry that was already loaded, without a second request.
        EXPECT_EQ(server.requests(list).size(), 1u);
        EXPECT_EQ(server.requests(detail).size(), 1u);
        stack->popLayerController(false);
    }
}

TEST_F(NoticesTest, AnUnusableReplyLeavesBothScreensBlank) {
    // Both screens get the same reply, so a shape that suits one is wrong or empty for the other:
    // the list expects an array in data, the detail an object.
    const Reply replies[] = {{.body = R"({"data":[]})"},
                             {.body = R"({"data":{}})"},
                             {.body = ""},
                             errorPage(),
                             {.body = R"({"data":"no"})"},
                             {.body = "[1,2]"},
                             {.delivery = Delivery::Dropped}};
    for (const Reply& reply : replies) {
        SCOPED_TRACE(&reply - replies);
        server.reply(listPath, reply);
        server.reply(detailPath, reply);
        finishLoading(pushList());
        EXPECT_THAT(texts(), ElementsAre("News"));

        // Pushed directly, as a blank list has no row to tap. It gets no title here, yet the
        // list's title stays visible.
        Detail* detail = Detail::Create()->init(ZRCServiceNoticeType::Notice, Value(12));
        stack->pushLayerController(detail, false);
        finishLoading(detail);
        EXPECT_THAT(texts(), ElementsAre("News"));
        // Takes both screens away, so that the next reply meets new ones.
        stack->popToRootLayerController(false);
    }
}

TEST_F(NoticesTest, AnEntryThatIsNoObjectIsABlankRowThatStillOpens) {
    server.reply(listPath, {.body = R"({"data":[7]})"});
    finishLoading(pushList());
    // The number 7 has no title and no time. The date falls back to 0, the start of 1970, which is
    // the text left to tap.
    EXPECT_NE(openRow("1970-1-1"), nullptr);
}

TEST_F(NoticesTest, AnUnknownTypeSendsNothing) {
    // Checked right after the push, without waiting, so a load that had begun would still be seen.
    EXPECT_FALSE(pushList(ZRCServiceNoticeType{2})->isLoading());
    Detail* detail = Detail::Create()->init(ZRCServiceNoticeType{2}, Value(12));
    stack->pushLayerController(detail, false);
    EXPECT_FALSE(detail->isLoading());
}

TEST_F(NoticesTest, RepliesToClosedScreensReachNothing) {
    server.reply(listPath, {.body = oneEntry, .delivery = Delivery::Held});
    server.reply(detailPath, {.body = oneDetail, .delivery = Delivery::Held});
    // Weak references do not keep the screens alive, so they can show that closing destroyed them.
    const WeakRef list(pushList());
    stack->pushLayerController(Detail::Create()->init(ZRCServiceNoticeType::Notice, Value(12)), false);
    const WeakRef detail(stack->getTopLayerController());
    // Index 1 is the second request. Both have to reach the server before the screens close, or
    // there would be no late reply to release.
    server.awaitRequest(1);

    stack->popToRootLayerController(false);
    runFrames();
    ASSERT_TRUE(list.expired() && detail.expired());
    releaseLateReplies(listPath);
    releaseLateReplies(detailPath);
    EXPECT_FALSE(shows("A") || shows("B"));
}

}  // namespace
}  // namespace service
