/*
 * Drives the list of payment requests against a loopback server: a test sets a reply before the
 * action that asks for it, then checks the visible texts, the dialog and the requests that
 * arrived. showList puts up the screen and stores the plain pointer `list`, so it has to come
 * before reload. A cancellation goes from the row's button through a dialog to a request; its
 * success brings a second dialog and a new load of the list.
 */
#include <algorithm>

#include "service/ui/screens/ZRCPaymentRequestListLayer.h"
#include "service/ui/screens/ZRCPaymentRequestListLayerController.h"
#include "tests/service/ui/screens/ServerScreenTest.h"

namespace service {
namespace {

constexpr char listPath[] = "/service/payment/requests/detail/list";
constexpr char cancelPath[] = "/service/payment/requests/";
constexpr char placeholder[] = "신청 목록이 없습니다.";

class DepositListTest : public ServerScreenTest {
protected:
    /// One request for each status, numbered from 7.
    static Reply rows(std::initializer_list<std::string> statuses) {
        std::string list;
        // Different ids let a test tell which row a cancellation names. Without any status the
        // loop adds nothing and the data is an empty array, which serves as the reply without
        // rows.
        for (int id = 7; const std::string& status : statuses) {
            list += (list.empty() ? "" : ",") + (R"({"status":")" + status) + R"(","payment_request_id":)" +
                    std::to_string(id++) +
                    R"(,"title":"T","price":15000,"sender_name":"S","expired_timestamp":1546300800})";
        }
        return {.body = R"({"data":[)" + list + "]}"};
    }

    void showList(const Reply& reply, ZRCPaymentRequestListType type = ZRCPaymentRequestListType::Own) {
        server.reply(listPath, reply);
        auto* screen = ZRCPaymentRequestListLayerController::Create();
        list = ZRCPaymentRequestListLayer::Create()->init(type, {0, 0, 320, 436}, Value(42), "user");
        screen->getLayer()->addChild(list);
        stack->pushLayerController(screen, false);
        finishLoading(list);
    }

    void reload(const Reply& reply) {
        server.reply(listPath, reply);
        list->updateData();
        finishLoading(list);
    }

    // Rows lie 80 apart, so row 0 is tapped at y 371 and row 1 at 291. The position tells apart
    // rows whose buttons have the same title.
    void tapButtonOfRow(int row) { touch.tap({270, 371 - 80 * static_cast<float>(row)}); }

    void answer(const std::string& title) {
        // A failure here ends this helper alone; the calling test goes on.
        ASSERT_TRUE(dialog());
        tapText(title);
        runFrames();
    }

    ZRCPaymentRequestListLayer* list = nullptr;
};

TEST_F(DepositListTest, AWaitingRequestIsCancelledAfterAConfirmation) {
    showList(rows({"request"}));
    const auto load = server.requests(listPath).at(0);
    EXPECT_TRUE(isSigned(load));
    // The status adds nothing to the joined text: "42", "user" and an empty string.
    EXPECT_EQ(load.parameter("id") + load.parameter("id_type") + load.parameter("status"), "42user");
    EXPECT_THAT(texts(),
                testing::UnorderedElementsAre("신청 목록", "T", "취소",
                                              "보내는 사람 : S\n입금액 : 15,000 원\n입금 기간 : 2019년 1월 1일 까지"));

    tapText("취소");
    ASSERT_TRUE(dialog());
    EXPECT_EQ(dialog()->message, "T을 취소 하시겠습니까?");
    // Declines. The single cancellation counted further down shows that this answer sent none.
    answer("취소");
    EXPECT_FALSE(list->isLoading());

    // The answer concerns the request that was asked about, whatever the list shows by then.
    tapText("취소");
    // Replaces request 7 by request 99 while the dialog is open; the cancellation must still name
    // 7.
    reload({.body = R"({"data":[{"status":"request","payment_request_id":99}]})"});
    server.reply(cancelPath, {.body = "{}"});
    // Success loads the list again, so this reply has to be in place before the answer.
    server.reply(listPath, rows({"cancel"}));
    answer("신청 취소");
    finishLoading(list);

    const auto cancels = server.requests(cancelPath);
    ASSERT_EQ(cancels.size(), 1u);
    EXPECT_EQ(cancels[0].method, "POST");
    EXPECT_TRUE(isSigned(cancels[0]));
    EXPECT_EQ(cancels[0].parameter("status"), "cancel");
    EXPECT_EQ(cancels[0].parameter("payment_request_id"), "7");
    ASSERT_TRUE(dialog());
    EXPECT_EQ(dialog()->message, "신청이 취소되었습니다.");
    answer("확인");
    // The button of a cancelled row must not ask again.
    tapText("취소 완료");
    EXPECT_FALSE(dialog());
}

TEST_F(DepositListTest, AStatusListNamesEveryStatusAndCancelsNothing) {
    showList(rows({"request", "approve", "reject", "expired", "other"}), ZRCPaymentRequestListType::StatusOnly);
    std::vector<drive::VisibleText> buttons = visibleTexts();
    // Keeps the column of buttons, which are tapped at x 270, and drops the texts to its left.
    std::erase_if(buttons, [](const drive::VisibleText& label) { return label.center.x < 240; });
    // y grows upwards, so sorting by its negative puts the top row first: -371 comes before -291.
    std::ranges::sort(buttons, {}, [](const drive::VisibleText& label) { return -label.center.y; });
    std::string titles;
    for (const auto& button : buttons) titles += button.text + "/";
    // Five rows give four titles, as the status "other" has no label; an empty label would have
    // added another slash.
    EXPECT_EQ(titles, "결제 요청/승인 완료/리젝/기간 종료/");
    tapText("결제 요청");
    EXPECT_FALSE(dialog());
}

TEST_F(DepositListTest, ACancellationThatFailedIsNotReportedAsDone) {
    showList(rows({"request"}));
    const Reply replies[] = {
        errorPage(), {.body = R"({"error":{"code":1}})"}, {.body = "[]"}, {.delivery = Delivery::Dropped}};
    for (const Reply& reply : replies) {
        // The index of the reply, which works because the loop variable is a reference into the
        // array.
        SCOPED_TRACE(&reply - replies);
        server.reply(cancelPath, reply);
        tapText("취소");
        answer("신청 취소");
        finishLoading(list);
        EXPECT_FALSE(dialog());
    }
    EXPECT_GE(server.requests(cancelPath).size(), std::size(replies));
    // A failed cancellation does not load the list again: the first load stays the one request.
    EXPECT_EQ(server.requests(listPath).size(), 1u);
}

TEST_F(DepositListTest, RepliesWithoutRowsShowOnePlaceholderUntilRowsCome) {
    showList({.delivery = Delivery::Dropped});
    // With no reply at all the list makes no claim to be empty, unlike with the error page below,
    // which did arrive.
    EXPECT_FALSE(shows(placeholder));

    // Besides an empty array, these are an error page, an object in place of the array, and rows
    // beside an error, whose title must not appear.
    const Reply replies[] = {rows({}),
                             errorPage(),
                             {.body = R"({"data":{"title":"T"}})"},
                             {.body = R"({"error":{},"data":[{"title":"T"}]})"}};
    for (const Reply& reply : replies) {
        SCOPED_TRACE(&reply - replies);
        reload(reply);
        // Counted, because repeated loads without rows could each add a placeholder.
        EXPECT_EQ(std::ranges::count(texts(), placeholder), 1);
        EXPECT_FALSE(shows("T"));
    }
    reload(rows({"request"}));
    EXPECT_FALSE(shows(placeholder));
    reload(rows({}));
    // The row loaded before stays on show beside the placeholder.
    EXPECT_TRUE(shows(placeholder) && shows("T"));
}

TEST_F(DepositListTest, NeitherRepliesNorAnswersReachAClosedList) {
    showList(rows({"request", "request"}));
    server.reply(cancelPath, {.body = "{}", .delivery = Delivery::Held});
    server.reply(listPath, {.body = "{}", .delivery = Delivery::Held});
    for (int row = 0; row < 2; ++row) {
        tapButtonOfRow(row);
        answer("신청 취소");
        list->updateData();
        // The first load has index 0. Each pass adds a cancellation and a load, so the last
        // request has index 2 after row 0 and 4 after row 1.
        server.awaitRequest(2 * row + 2);
    }
    // Leaves a third dialog open, to be answered after its list is gone.
    tapButtonOfRow(0);

    const WeakRef shown(list);
    stack->popLayerController(false);
    runFrames();
    ASSERT_TRUE(shown.expired());
    answer("신청 취소");
    releaseLateReplies(cancelPath);
    releaseLateReplies(listPath);
    // A cancellation that succeeds would otherwise report itself in a dialog, as the first test
    // shows.
    EXPECT_FALSE(dialog());
    EXPECT_EQ(server.requests(cancelPath).size(), 2u);
}

}  // namespace
}  // namespace service
