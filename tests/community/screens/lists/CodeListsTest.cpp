/*
 * Runs the popular, feed and history list screens against documents written to a local store and
 * compares the rows they show. A test stores its sets and counters, presents a screen, calls
 * settle() to let the replies in, and then reads the rows, the busy overlay and the list of sets
 * handed back. Presenting runs no frame, so what is checked before settle() is the state while a
 * request is still on its way. The clock is fixed in SetUp, and the dates in the expected rows
 * depend on it.
 */
#include <functional>

#include "community/data/stores/ZRNItemManager.h"
#include "community/screens/lists/ZRNItemFeedLayerController.h"
#include "community/screens/lists/ZRNItemHistoryLayerController.h"
#include "community/screens/lists/ZRNItemPopularLayerController.h"
#include "platform/engine/base/Clock.h"
#include "platform/firebase/backend/LocalBackend.h"
#include "qorvex/foundation/values/QXDate.h"
#include "qorvex/runtime/QVApplication.h"
#include "qorvex/runtime/QXUserDefaults.h"
#include "qorvex/ui/overlays/QVActivityIndicator.h"
#include "tests/community/screens/lists/ListScreenTest.h"

namespace community {
namespace {

using testing::AllOf;
using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;
using testing::SizeIs;

// Noon keeps the dates easy to work out: today - 86400 is noon of the day before, which a row
// shows as 2021/3/6.
const double today = static_cast<double>(QXDate::timeIntervalFromDateFormat("%F %R", "2021-03-07 12:00"));

class CodeListsTest : public ListScreenTest {
protected:
    // The three segment labels are set because the history tests find the segments by their text.
    // The clock is set before a test stores anything, so saved items and default timestamps fall
    // on the same day.
    void SetUp() override {
        ListScreenTest::SetUp();
        Clock::set(today);
        auto* strings = ZRNLocalString::Instance();
        strings->setUserString(ZRNUserString::firstHistorySegment, "Down");
        strings->setUserString(ZRNUserString::secondHistorySegment, "Up");
        strings->setUserString(ZRNUserString::thirdHistorySegment, "Top");
    }

    // The entries are A and B in every set, so a detail screen opened from a list can be
    // recognised by "1.", "A", "2.", "B".
    static ZRNItemData* makeSet(const std::string& code, const std::string& title) {
        ZRNItemData* set = drive::makeSet(title, {"A", "B"});
        set->setShareCode(Value(code));
        return set;
    }

    // Waits for the store after the write, so that a screen presented next finds the document
    // there.
    static void store(const std::string& path, const ValueMap& values) {
        QXFirebaseFirestore::Instance()->addDocumentWithData(path, QXFirebaseFirestore::fieldsWithValues(values),
                                                             nullptr);
        drive::waitForStore();
    }

    // The timestamp is a Value so that a test can pass one far out of range, such as 1e300. The
    // feed test relies on "en" being the language that is listed; a set stored with "ko" is left
    // out.
    static void storeSet(const std::string& code, const std::string& title, Value timestamp = Value(today),
                         const char* language = "en") {
        ZRNItemData* set = makeSet(code, title);
        set->setTimestamp(std::move(timestamp));
        set->setLanguage(Value(language));
        store("SC1007_game", set->getDatas());
    }

    // The path holds 2021_3, the month on the fixed clock. The 2020 and 7 that presentPopular()
    // passes are expected in the heading, while the rows come from this path.
    static void storeCounter(int count, const char* code, const char* title) {
        store("SC1007_share_code_count_2021_3_EN",
              {{"count", Value(count)}, {"share_code", Value(code)}, {"title", Value(title)}});
    }

    // The callback from keep() adds the chosen set to handedBack, where a test can see what the
    // hosting app would receive.
    auto* presentPopular() { return present(ZRNItemPopularLayerController::Create()->init(keep(), 2020, 7)); }
    auto* presentFeed() { return present(ZRNItemFeedLayerController::Create()->init(keep())); }
    auto* presentHistory() { return present(ZRNItemHistoryLayerController::Create()->init(keep())); }

    /// Lifts the finger with no frame afterwards, so that the download is still on its way.
    void startDownload(std::string_view row) {
        touch.down(buttonOfRow(row));
        touch.up();
    }

    // Searches the whole tree below the node, depth first, and stops at the first indicator. The
    // node itself is not tested.
    static bool hasSpinner(const Node* node) {
        return std::ranges::any_of(node->getChildren(), [](const Node* child) {
            return isKindOf<QVActivityIndicator>(child) || hasSpinner(child);
        });
    }

    // Looks through the key window and not just the screen's layer, so it also finds an overlay
    // that outlives the screen or belongs to someone else.
    static bool isBusy() { return hasSpinner(QVApplication::Instance()->keyWindow()); }

    // Valid only while the screens are open: once the stack is freed, lock() has nothing to
    // return.
    std::string topTitle() { return stack.lock()->getTopLayerController()->getTitle(); }
};

TEST_F(CodeListsTest, APopularCodeIsDownloadedOpenedAndHandedBack) {
    // Stored with the smaller count first, while the rows are expected with 12 above 3, so the
    // order must come from the count. The empty title drops the " / " part: "[3] 77".
    storeCounter(3, "77", "");
    storeCounter(12, "482", "Picnic");
    storeSet("482", "Picnic");
    auto* screen = presentPopular();
    EXPECT_TRUE(hasSpinner(screen->getLayer()));
    settle();
    EXPECT_FALSE(isBusy());
    EXPECT_TRUE(shows("2020 (Year) / 7 (Month)"));
    EXPECT_THAT(rowsOf(screen), ElementsAre("[12] 482 / Picnic", "[3] 77"));

    // Code 77 has a counter but no stored set, so the download finds nothing; the overlay must go
    // and the list must stay on top.
    startDownload("[3] 77");
    settle();
    EXPECT_FALSE(isBusy());
    EXPECT_EQ(stack.lock()->getTopLayerController(), screen) << "no set has that code";

    startDownload("[12] 482 / Picnic");
    EXPECT_TRUE(isBusy());
    settle();
    EXPECT_FALSE(isBusy());
    EXPECT_EQ(topTitle(), "Picnic");
    EXPECT_THAT(texts(), IsSupersetOf({"1.", "A", "2.", "B", "482"}));

    // Two taps on "Use" with no settle() between them must hand the set back once. Handing it back
    // also closes the screens, which is why the stack has expired.
    tapText("Use");
    pick("Use");
    EXPECT_THAT(column(handedBack, "share_code"), ElementsAre("482"));
    EXPECT_TRUE(stack.expired());
}

TEST_F(CodeListsTest, TheBusyOverlayGoesWhenNoReplyComes) {
    storeCounter(1, "482", "");
    storeSet("482", "Picnic");
    auto* screen = presentPopular();
    settle();

    startDownload("[1] 482");
    // With the screen's block removed no reply reaches it, so only the time limit can end the
    // overlay. It is still up after 10 seconds and gone after 16, so the limit lies between the
    // two.
    ZRNFirebaseManager::Instance()->removeBlock(screen);
    advance(10);
    EXPECT_TRUE(isBusy());
    advance(6);
    EXPECT_FALSE(isBusy());

    startDownload("[1] 482");
    EXPECT_TRUE(isBusy());
    // Closes the screen while its overlay is up, which must take the overlay down as well.
    closeAtOnce();
    settle();
    EXPECT_FALSE(isBusy());
    // Runs past the time limit with the screen already freed, so that a timer left behind would
    // show itself here.
    advance(20);
}

TEST_F(CodeListsTest, ClosingLeavesAnotherOwnersOverlayUp) {
    presentPopular();
    // This overlay is put up by the test and not by the screen, so closing the screen must not
    // take it down.
    QVApplication::Instance()->showIndicator();
    closeAtOnce();
    settle();
    EXPECT_TRUE(isBusy());
}

TEST_F(CodeListsTest, TheFeedListsThisLanguageAndLeavesOutWhatIsMissing) {
    storeSet("482", "Picnic");
    // A row joins code, title and date, and leaves out a part it lacks: no title gives "5 /
    // 2021/3/6". The timestamp 1e300 has no date to show, yet it still sorts as the newest.
    storeSet("5", "", Value(today - 86400));
    storeSet("6", "Huge", Value(1e300));
    storeSet("7", "소풍", Value(today), "ko");
    auto* screen = presentFeed();
    // Asks again before the first reply has arrived; the rows must still be listed once and not
    // twice.
    screen->updateData();
    settle();
    EXPECT_THAT(rowsOf(screen), ElementsAre("6 / Huge", "482 / Picnic / 2021/3/7", "5 / 2021/3/6"));

    // The position is kept because the second tap has to land on the same spot while the detail
    // screen is already coming in. One tap on the left bar button then leads back to the feed,
    // which shows that no second detail screen was opened.
    const Vec2 button = buttonOfRow("5 / 2021/3/6");
    touch.down(button);
    touch.up();
    EXPECT_EQ(topTitle(), "5") << "at once, with no download";
    touch.tap(button);
    settle();

    touch.tap(leftBarButton);
    settle();
    EXPECT_EQ(stack.lock()->getTopLayerController(), screen);
    touch.tap(leftBarButton);
    settle();
    EXPECT_TRUE(stack.expired());
    EXPECT_THAT(handedBack, IsEmpty());
}

// The popular codes and the feed each say why they show nothing while the store cannot read its index, and stop the
// spinner; asked again once it can, they list their rows.
TEST_F(CodeListsTest, AListThatCannotBeReadSaysSoAndStopsItsSpinner) {
    storeSet("482", "Picnic");
    storeCounter(3, "482", "Picnic");
    constexpr char cannotRead[] = "The list could not be read. Try again later.";
    // std::function with the common base as its result lets screens of two different types share
    // one loop.
    const std::pair<std::function<CloudListScreen*()>, const char*> lists[] = {
        {[this] { return presentPopular(); }, "[3] 482 / Picnic"},
        {[this] { return presentFeed(); }, "482 / Picnic / 2021/3/7"},
    };
    for (const auto& [presentList, row] : lists) {
        SCOPED_TRACE(row);
        // With the index table renamed, reading the list fails. The name is put back further down,
        // before the second request; the checks between are EXPECTs, so a failed one does not end
        // the test before that.
        firebase::LocalBackend::run("ALTER TABLE document_index RENAME TO document_index_away");
        CloudListScreen* screen = presentList();
        settle();
        EXPECT_TRUE(shows(cannotRead));
        EXPECT_FALSE(isBusy());
        EXPECT_THAT(rowsOf(screen), IsEmpty());

        firebase::LocalBackend::run("ALTER TABLE document_index_away RENAME TO document_index");
        screen->updateData();
        settle();
        EXPECT_FALSE(shows(cannotRead));
        EXPECT_THAT(rowsOf(screen), ElementsAre(row));
        // Closes this screen, so the next one starts in a stack of its own.
        touch.tap(leftBarButton);
        settle();
    }
}

TEST_F(CodeListsTest, EachSegmentShowsItsHistory) {
    auto* history = ZRNItemManager::Instance();
    history->saveItemHistoryData(ZRNItemHistoryType::Upload, makeSet("1", "P"));
    history->saveItemHistoryData(ZRNItemHistoryType::Upload, makeSet("2", "Q"));
    history->saveItemHistoryData(ZRNItemHistoryType::Popular, makeSet("987", ""));
    auto* screen = presentHistory();
    settle();
    // The screen opens on the first segment, which holds the downloads, and none has been saved.
    EXPECT_THAT(rowsOf(screen), IsEmpty());
    pick("Top");
    EXPECT_THAT(rowsOf(screen), ElementsAre("(2021/3/7) 987"));
    pick("Up");
    // The set saved last comes first: 2 was saved after 1.
    EXPECT_THAT(rowsOf(screen), ElementsAre("(2021/3/7) 2 / Q", "(2021/3/7) 1 / P"));

    pick("(2021/3/7) 1 / P");
    EXPECT_FALSE(shows("Use")) << "only the button opens a row";
    touch.tap(buttonOfRow("(2021/3/7) 1 / P"));
    settle();
    pick("Use");
    EXPECT_THAT(column(handedBack), ElementsAre("P"));
}

TEST_F(CodeListsTest, DownloadsShowFirstAndABadTimestampReadsAsTheEpoch) {
    ValueVector sets;
    // None of the four can be turned into a usable date: a null value, a number far below the
    // range, and two strings that a number parser may read as infinity and as not a number.
    for (const Value& timestamp : {Value(), Value(-1e300), Value("inf"), Value("nan")}) {
        sets.emplace_back(ValueMap{{"share_code", Value("9")}, {"timestamp", timestamp}});
    }
    // Writes the stored list directly under its key, since saveItemHistoryData() takes a set and
    // not a raw timestamp.
    QXUserDefaults::Instance()->setValue("user.key.item_history_data_download", Value(sets));
    auto* screen = presentHistory();
    settle();
    // West of Greenwich the epoch falls on the day before.
    EXPECT_THAT(rowsOf(screen), AllOf(SizeIs(4), Each(testing::AnyOf("(1970/1/1) 9", "(1969/12/31) 9"))));
}

TEST_F(CodeListsTest, ClosingAtAnyMomentIsSafe) {
    storeCounter(1, "482", "");
    storeSet("482", "Picnic");
    // The history needs a download, as its first segment is the one open when the loop takes the
    // row at index 0.
    ZRNItemManager::Instance()->saveItemHistoryData(ZRNItemHistoryType::Download, makeSet("482", "Picnic"));
    const std::function<CommunityScreen*()> openers[] = {
        [this] { return presentPopular(); }, [this] { return presentFeed(); }, [this] { return presentHistory(); }};

    for (const auto& open : openers) {
        open();
        // The first round closes the screen before any reply or frame, and the rounds after it
        // close during or after the opening of a row.
        closeAtOnce();
        settle();
        // With 0 frames nothing has been answered yet; the larger counts move the closing further
        // into the download or the slide. The feed opens its row without a download, so there only
        // the slide is interrupted.
        for (const int frames : {0, 1, 5, 30}) {
            CommunityScreen* screen = open();
            settle();
            startDownload(rowsOf(screen).at(0));
            runFrames(frames);
            closeAtOnce();
            settle();
            EXPECT_THAT(texts(), IsEmpty());
            EXPECT_FALSE(isBusy());
        }
    }
}

}  // namespace
}  // namespace community
