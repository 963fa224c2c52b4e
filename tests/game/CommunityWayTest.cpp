/*
 * Drives the community screens by touch from the set-up screen and checks what a visit leaves
 * behind: the screen on top, the banner, the shared sets and the list files. Each tap here ends in
 * settle, so a check that follows sees the store's answer and a screen at rest. Sign-in comes up
 * on a test's first way into the community, and later visits in the same test go straight in.
 * Lists go out through the share button or shareToCommunity and come back through Download, or
 * through the notification that the last test posts itself.
 */
#include "community/data/ZRNNotificationName.h"
#include "community/data/stores/ZRNDatabaseManager.h"
#include "community/screens/root/ZRNPlusNativationController.h"
#include "game/setup/InGameSettingLayerController.h"
#include "qorvex/runtime/notifications/QXNotificationCenter.h"
#include "tests/game/GameTest.h"
#include "tools/drive/SampleCommunity.h"

namespace game {
namespace {

using testing::HasSubstr;
using testing::IsSupersetOf;

// Points of the 320 x 480 window, with y counted upwards from the bottom edge, so 458 is close to
// the top.
constexpr Vec2 closeButton{22, 458};
constexpr Vec2 uploadButton{298, 458};
constexpr Vec2 titleField{200, 376};
// In penalty mode.
constexpr Vec2 penaltyShare{140, 273};

/// The set-up screen, and the community that it opens, over the local store.
class CommunityWayTest : public GameTest {
protected:
    /// Lets the store answer and every slide end.
    void settle() {
        // An answer can start a slide, and a screen that has slid in can ask the store again. The
        // first wait is for the answer, 0.6 s for the slide, the second wait for what was asked
        // meanwhile, and the frames at the end bring that onto the screen.
        drive::waitForStore();
        advance(0.6);
        drive::waitForStore();
        runFrames();
    }

    // Unlike press of the base class, which only lets time pass, this also waits for the store.
    void tap(std::string_view text) {
        tapText(text);
        settle();
    }

    void tap(Vec2 point) {
        touch.tap(point);
        settle();
    }

    /// Closes the notice that is open with its one button, and gives its message.
    std::string dismissNotice() {
        // With no notice the result is an empty string, so the caller's comparison with the
        // expected message fails there. The notice is copied first because the tap closes the
        // dialog it comes from. One with several buttons stays open, as there is no single answer
        // to it.
        if (!runUntil([&] { return dialog().has_value(); })) return {};
        const auto notice = *dialog();
        if (notice.buttons.size() == 1) tap(notice.buttons.front());
        return notice.message;
    }

    /// Google on the sign-in sheet, and the account of this computer that it offers.
    void signIn() {
        // A failed ASSERT leaves only this helper, not the test. The callers therefore assert the
        // community screen right afterwards.
        ASSERT_TRUE(shows("Google"));
        tap("Google");
        ASSERT_TRUE(runUntil([&] { return dialog().has_value(); }));
        EXPECT_THAT(dialog()->message, HasSubstr("only on this computer"));
        tap("Continue");
    }

    // Null when the set-up screen is not on top, or when its modal layer is not the community. The
    // tests use that as the sign that the community is closed.
    static ZRNPlusNativationController* community() {
        auto* setUp = top<InGameSettingLayerController>();
        return setUp ? kindCast<ZRNPlusNativationController>(setUp->getModalLayerController()) : nullptr;
    }

    // The word "none" lets a failed comparison name the state instead of reaching through a null
    // controller.
    static std::string communityScreen() {
        return community() ? community()->getTopLayerController()->className() : "none";
    }

    // The latest of the two calls in the journal decides: showBanner followed by hideBanner gives
    // false. With neither in the journal the banner counts as shown.
    bool isBannerShown() {
        const auto calls = journal();
        const auto last = std::find_if(calls.rbegin(), calls.rend(), [](const std::string& call) {
            return call == "showBanner" || call == "hideBanner";
        });
        return last == calls.rend() || *last == "showBanner";
    }

    // The entries keep the order given, which the ElementsAre checks on the files rely on.
    static void fill(const std::string& fileName, const std::vector<std::pair<std::string, int>>& entries) {
        InGameItemList items;
        for (const auto& [title, count] : entries) {
            items.emplace_back(InGameItemData::createWithTitle(title))->setCount(Value(count));
        }
        ASSERT_TRUE(SavedList(fileName).write(items));
    }

    /// "title=count" for each entry of the shared sets of that title.
    static Titles sharedEntries(const std::string& title) {
        Titles entries;
        ZRNDatabaseManager::Instance()->searchItemTitle(title, nullptr, [&](auto sets, QXError*) {
            for (const auto& set : sets) {
                for (const auto& entry : set->getItemDetailDataList()) {
                    entries.push_back(entry->getTitle().asString() + "=" + entry->getCount().asString());
                }
            }
        });
        // The callback writes into a local variable. The wait lets it run before the entries are
        // returned, and the block is then removed so that it cannot run later on a variable that
        // is gone.
        drive::waitForStore();
        ZRNDatabaseManager::Instance()->removeBlock(nullptr);
        return entries;
    }
};

TEST_F(CommunityWayTest, TheSideMenuOpensTheCommunityWhoseCloseButtonGoesBackToTheSetUpScreenAsItWas) {
    fill("penalty_0.plist", {{"A", 2}, {"B", 1}});
    press("Penalty");
    // Held weakly, so the test does not itself keep the screen alive. Comparing with it after the
    // close shows that the same screen is back and not a new one.
    const WeakRef setUp(top<InGameSettingLayerController>());

    chooseFromMenu("Community");
    EXPECT_THAT(texts(), IsSupersetOf({"Like ranking", "Search sets", "My sets"}));
    tap("Search sets");
    signIn();
    ASSERT_EQ(communityScreen(), "ZRNSearchController");
    EXPECT_FALSE(isBannerShown());

    tap(closeButton);
    EXPECT_FALSE(community());
    EXPECT_EQ(top<InGameSettingLayerController>(), setUp.lock().get());
    EXPECT_TRUE(isBannerShown());
    // The title adds up the counts, 2 for A and 1 for B, and not the number of rows.
    EXPECT_THAT(texts(), IsSupersetOf({"Penalties (3)", "A", "B"}));
    EXPECT_EQ(setUp.lock()->getMode(), InGameSettingLayerController::Mode::Penalty);

    // Signed in, the way in asks no more.
    chooseFromMenu("Community");
    tap("Like ranking");
    EXPECT_FALSE(shows("Google"));
    EXPECT_EQ(communityScreen(), "ZRNPlusMainController");
    EXPECT_EQ(top<InGameSettingLayerController>(), setUp.lock().get());
}

TEST_F(CommunityWayTest, AListSharedToTheCommunityIsTakenBackIntoAShownListAndPlayed) {
    fill("penalty_0.plist", {{"A", 2}, {"B", 1}});
    press("Penalty");
    tap(penaltyShare);
    tap("Share to the community");
    signIn();
    ASSERT_EQ(communityScreen(), "ZRNItemDetailController");
    EXPECT_THAT(texts(), IsSupersetOf({"A", "B"}));
    touch.tap(titleField);
    type("Our penalties");
    tap(uploadButton);
    EXPECT_EQ(dismissNotice(), "Upload completed.");
    settle();
    EXPECT_FALSE(community());
    EXPECT_THAT(sharedEntries("Our penalties"), ElementsAre("A=2", "B=1"));

    // From quick mode, a set that replaces the outcome list brings that list into view, and plays.
    fill("penalty_0.plist", {{"Z", 1}});
    // Z is on file at this point, so the exact match after Edit also shows that the old entry was
    // replaced.
    press("Quick");
    chooseFromMenu("Community");
    tap("My sets");
    tap("Our penalties");
    ASSERT_EQ(communityScreen(), "ZRNItemDetailController");
    tap("Download");
    tap("Edit");
    EXPECT_FALSE(community());
    EXPECT_EQ(top<InGameSettingLayerController>()->getMode(), InGameSettingLayerController::Mode::Penalty);
    // Counts do not come back with a set: A was shared with 2, yet both entries arrive with 1, and
    // the title says 2 where it would have said 3.
    EXPECT_THAT(listed("penalty_0.plist"), ElementsAre("A=1", "B=1"));
    EXPECT_THAT(texts(), IsSupersetOf({"Penalties (2)", "A", "B"}));

    // Added, it lands after what was there.
    chooseFromMenu("Community");
    tap("My sets");
    tap("Our penalties");
    tap("Download");
    tap("Add");
    EXPECT_THAT(listed("penalty_0.plist"), ElementsAre("A=1", "B=1", "A=1", "B=1"));

    touch.drag({40, 150}, {40, 360}, 2);
    advance(3);
    // This START leaves the set-up screen for the board; the one in playToTheEnd starts the
    // trackers there.
    press("START");
    // Each expected text needs a column of its own, so two columns with A and two with B must be
    // there.
    EXPECT_THAT(onBoard(&LadderColumn::outcome), IsSupersetOf({"A", "A", "B", "B"}));
    playToTheEnd();
}

// A player list shared from custom mode is the list that a set taken in the same visit goes into.
TEST_F(CommunityWayTest, ASetTakenWhileSharingThePlayerListGoesIntoThePlayerList) {
    fill("player_0.plist", {{"Ana", 1}, {"Bob", 1}});
    fill("penalty_0.plist", {{"X", 1}});
    press("Custom");
    auto* setUp = top<InGameSettingLayerController>();
    setUp->shareToCommunity(InGameSettingLayerController::DownloadTarget::PlayerList);
    settle();
    signIn();
    ASSERT_EQ(communityScreen(), "ZRNItemDetailController");
    EXPECT_THAT(texts(), IsSupersetOf({"Ana", "Bob"}));
    EXPECT_EQ(setUp->getDownloadTarget(), InGameSettingLayerController::DownloadTarget::PlayerList);

    auto* set = ZRNItemData::Create()->init(R"({"item_detail_list": [{"title": "Cleo"}]})");
    // Posted directly, without a tap on Download. The file is read on the next line with no wait,
    // so the set must be stored by the time the post returns. Cleo has no count in the JSON and is
    // stored with 1.
    QXNotificationCenter::Instance()->postNotification(ZRNNotificationName::downloadAdd, set);
    EXPECT_THAT(listed("player_0.plist"), ElementsAre("Ana=1", "Bob=1", "Cleo=1"));
    // The penalty list must stay as it was, which shows that the target chosen when sharing
    // decides where the set goes.
    EXPECT_THAT(listed("penalty_0.plist"), ElementsAre("X=1"));
}

}  // namespace
}  // namespace game
