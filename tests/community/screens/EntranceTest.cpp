/*
 * Drives the community from the host screen's menu to the root controller and back out, and checks
 * what is open on the way. A test picks an entry with enter(), which leads either to the login
 * sheet or to a root controller presented over hostScreen. The outcome is read from the root's
 * stack, from pixels of the bottom menu and from the notes that the host collects in heard. The
 * fixture signs in u1 beforehand, so a test that wants the login sheet has to sign out before it
 * enters.
 */
#include <algorithm>
#include <chrono>
#include <functional>

#include "community/data/ZRNAdManager.h"
#include "community/screens/root/ZRNGlobalMenuLayer.h"
#include "qorvex/firebase/auth/QXFirebaseAuth.h"
#include "tests/community/screens/SharedSetsTest.h"
#include "tests/support/BusyStore.h"
#include "tests/support/FullDisk.h"

namespace community {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;

class EntranceTest : public SharedSetsTest {
protected:
    // Searches the journal from its end, so the latest of the two calls decides: hideBanner
    // followed by showBanner gives true. One of them must be in the journal already, because the
    // found entry is read straight away.
    bool isBannerShown() {
        const auto calls = journal();
        return *std::find_if(calls.rbegin(), calls.rend(), [](const std::string& call) {
            return call == "showBanner" || call == "hideBanner";
        }) == "showBanner";
    }

    /// Which of the four entries have the selected background.
    std::string selectedEntries() {
        std::string marks;
        // The samples lie 80 points apart, one in each quarter of the 320-point menu. With the
        // second entry alone selected the result is "-x--"; a menu without a selection gives
        // "----".
        for (const float x : {4.f, 84.f, 164.f, 244.f}) marks += pixel({x, 38}) == Color{7, 8, 9} ? 'x' : '-';
        return marks;
    }

    // Needs an open root with a screen on its stack. Where the stack may be empty, ask
    // getTopLayerController() itself.
    std::string topScreen() const { return root()->getTopLayerController()->className(); }
};

TEST_F(EntranceTest, OnlyASuccessfulSignInOpensTheCommunity) {
    ZRNAdManager::Instance()->prepareAd();
    ASSERT_TRUE(QXFirebaseAuth::Instance()->signOut());
    enter(ZRNMenuValue::search);
    EXPECT_THAT(texts(), IsSupersetOf({"Zentrib Plus Login", "Google"}));

    tap("Google");
    // This ends Google's part of the sign-in; the login sheet stays open, so its Google button can
    // be tapped again below.
    tap("Cancel");
    EXPECT_FALSE(root());
    EXPECT_TRUE(isBannerShown());
    // A reply of success that leaves nobody signed in.
    QXFirebaseAuth::Instance()->didSignIn();
    settle();
    EXPECT_FALSE(root());
    EXPECT_TRUE(shows("Google"));

    tap("Google");
    tap("Continue");
    ASSERT_TRUE(root());
    EXPECT_FALSE(shows("Google"));
    EXPECT_FALSE(isBannerShown());
    EXPECT_EQ(topScreen(), "ZRNSearchController");
    EXPECT_EQ(selectedEntries(), "-x--");
    EXPECT_EQ(root()->getGlobalMenu()->getFrame(), Rect(0, 0, 320, 44));

    // A further report of success while the community is open must not present it again. The
    // single "shown" in heard at the end proves that.
    QXFirebaseAuth::Instance()->didSignIn();
    // touch.tap does not settle, so the next check falls before the closing slide has ended, when
    // the banner must still be hidden.
    touch.tap(leftBarButton);
    EXPECT_FALSE(isBannerShown());
    settle();
    EXPECT_FALSE(root());
    EXPECT_TRUE(isBannerShown());
    EXPECT_THAT(hostScreen->heard, ElementsAre("shown", "hidden"));
}

TEST_F(EntranceTest, ASignInThatEndsAfterItsSheetHasClosedOpensNothing) {
    ASSERT_TRUE(QXFirebaseAuth::Instance()->signOut());
    enter(ZRNMenuValue::main);
    tap("Google");
    tap("Cancel");

    // Closes the login sheet without settling, so that the first didSignIn arrives during its
    // slide and the second after it. Neither may open the community, although u1 is signed in by
    // then.
    tapText("Cancel");
    drive::signInAs("u1");
    QXFirebaseAuth::Instance()->didSignIn();
    settle();
    QXFirebaseAuth::Instance()->didSignIn();
    settle();
    EXPECT_THAT(hostScreen->heard, IsEmpty());
}

// The values 10000 to 10004 each open a screen, and 9999 and 10005 check both edges of that range.
// 10003 leads to the same screen as 10000, and the detail screen belongs to no menu entry, hence
// "----".
TEST_F(EntranceTest, EachValueOpensItsScreen) {
    const struct {
        int value;
        const char* screen;
        const char* selected;
    } cases[] = {
        {10000, "ZRNPlusMainController", "x---"},
        {10001, "ZRNSearchController", "-x--"},
        {10002, "ZRNMyItemController", "--x-"},
        {10003, "ZRNPlusMainController", "x---"},
        {10004, "ZRNItemDetailController", "----"},
        {9999, nullptr, nullptr},
        {10005, nullptr, nullptr},
    };
    for (const auto& [value, screen, selected] : cases) {
        SCOPED_TRACE(value);
        enter(value, drive::makeSet("Lunch"));
        ASSERT_EQ(root() != nullptr, screen != nullptr);
        // Without a root there is no stack or menu to ask, and nothing to close.
        if (!screen) continue;
        EXPECT_EQ(topScreen(), screen);
        EXPECT_EQ(selectedEntries(), selected);
        // Closes the community, so that the next value starts from the host screen again.
        tap(leftBarButton);
    }
}

TEST_F(EntranceTest, ADoubleTapOnAnEntryCountsOnceAndIsReportedAfterThePresentation) {
    const auto report = [this](auto*, auto*) { hostScreen->heard.emplace_back("chosen"); };
    auto* menu = ZRNMenuActivityAction::Create();
    auto* entry = EntranceSheet::makeEntry("Enter", ZRNMenuValue::main);
    menu->init(hostScreen, {entry}, nullptr, report, nullptr)->show();
    // Calls the handler directly, twice in a row with no frame between, as a quick double tap
    // would. The order in heard shows that the report follows the presentation.
    menu->onSuccessData(entry);
    menu->onSuccessData(entry);
    EXPECT_THAT(hostScreen->heard, ElementsAre("shown", "chosen"));
}

TEST_F(EntranceTest, ABadTypeOrObjectLeavesTheStackEmpty) {
    using Type = ZRNPlusNativationControllerType;
    // An unknown type, an upload without an object, and an upload whose object is a screen and not
    // a set.
    const std::pair<Type, Ref*> cases[] = {{Type{7}, nullptr}, {Type::Upload, nullptr}, {Type::Upload, hostScreen}};
    for (const auto& [type, object] : cases) {
        // Presents the controller directly, since the service menu would not pass on such a pair
        // of type and object.
        hostScreen->presentLayerController(ZRNPlusNativationController::Create()->init(type, object), true);
        settle();
        EXPECT_FALSE(root()->getTopLayerController());
        EXPECT_EQ(selectedEntries(), type == Type::Upload ? "----" : "x---");
        root()->dismissLayerController();
        settle();
    }
}

TEST_F(EntranceTest, TheMenuReplacesTheStackAndMakesWayForPushedScreens) {
    enter(ZRNMenuValue::main);
    // A weak reference does not keep the screen alive, so it expires only if the menu really lets
    // go of the old stack. MAIN is tapped while its own screen is showing, so even the selected
    // entry must start afresh.
    const WeakRef first = root()->getTopLayerController();
    tap("MAIN");
    EXPECT_TRUE(first.expired());

    tap("...");
    EXPECT_EQ(selectedEntries(), "---x");
    EXPECT_THAT(texts(), IsSupersetOf({"MORE", "Zentrib Plus\nver 1.005"}));
    for (const char* row : {"Setting", "Zentrib Plus App"}) {
        tap(row);
        // The menu is 44 points high, so at -44 it lies just below the screen's edge, and at 0 it
        // is back in full view.
        EXPECT_EQ(root()->getGlobalMenu()->getPositionY(), -44) << row;
        tap(leftBarButton);
        EXPECT_EQ(root()->getGlobalMenu()->getPositionY(), 0) << row;
        EXPECT_EQ(topScreen(), "ZRNPlusMoreController");
    }
}

TEST_F(EntranceTest, SigningOutClosesSilentlyAndTheNextEntryAsksAgain) {
    enter(ZRNMenuValue::myItems);
    tap("...");
    tap("Setting");
    tap("Sign Out");
    EXPECT_FALSE(root());
    EXPECT_EQ(takeNotice(), "Sign Out");
    // Signing out must not send "hidden", unlike the back button, which does.
    EXPECT_THAT(hostScreen->heard, ElementsAre("shown"));

    enter(ZRNMenuValue::myItems);
    EXPECT_FALSE(root());
    EXPECT_TRUE(shows("Google"));
}

// Another process that keeps writing, as on a full disk: the user is still signed in, and may try again.
TEST_F(EntranceTest, ASignOutThatCannotBeStoredIsToldOfAndTheSettingsStay) {
    enter(ZRNMenuValue::myItems);
    tap("...");
    tap("Setting");
    // Each failure lasts only as long as its lambda, so the store works again before the notice is
    // read. tapText keeps the settling out of the measured time.
    const std::function<void()> refusedTaps[] = {
        [this] {
            const support::FullDisk fullDisk;
            tapText("Sign Out");
        },
        [this] {
            const support::BusyStore busy;
            const auto start = std::chrono::steady_clock::now();
            tapText("Sign Out");
            // The frame waits a second at most for the store; 1.8 s leaves a busy machine most of a second.
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1800));
        },
    };
    for (size_t index = 0; index < std::size(refusedTaps); ++index) {
        SCOPED_TRACE(index);
        refusedTaps[index]();
        settle();
        EXPECT_EQ(takeNotice(), "The change could not be saved. The device may be out of storage space.");
        ASSERT_TRUE(root());
        EXPECT_EQ(topScreen(), "ZRNSettingController");
        EXPECT_NE(QXFirebaseAuth::Instance()->currentAuthUser(), nullptr);
    }

    // The same button now succeeds, which shows that the refused attempts left nothing behind that
    // blocks a later one.
    tap("Sign Out");
    EXPECT_FALSE(root());
    EXPECT_EQ(takeNotice(), "Sign Out");
    EXPECT_EQ(QXFirebaseAuth::Instance()->currentAuthUser(), nullptr);
}

}  // namespace
}  // namespace community
