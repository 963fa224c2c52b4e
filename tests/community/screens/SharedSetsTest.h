/*
 * Gives the tests of the community's screens a host app to start from and short ways to act on the
 * screens and read them. SetUp signs in, shows the host and settles; enter() then opens the
 * community through the service menu, and root(), list() and listed() look at what came up. Most
 * actions settle afterwards, so a check can follow at once. The host's notes and the store's
 * contents are what a test can compare besides the screen.
 */
#pragma once

#include <string>
#include <vector>

#include "community/data/ZRNNotificationName.h"
#include "community/data/stores/ZRNDatabaseManager.h"
#include "community/screens/root/ZRNMenuActivityAction.h"
#include "community/screens/root/ZRNPlusNativationController.h"
#include "community/screens/sets/SetListScreen.h"
#include "qorvex/foundation/values/QXDate.h"
#include "qorvex/runtime/notifications/QXNotificationCenter.h"
#include "tests/support/CommunityTest.h"
#include "tools/drive/Page.h"

namespace community {

/// The app that hosts the community. It notes what it is told.
class HostScreen : public QVLayerController {
public:
    HostScreen() {
        auto* center = QXNotificationCenter::Instance();
        center->addObserver(this, &HostScreen::didShow, ZRNNotificationName::didShow);
        center->addObserver(this, &HostScreen::didHide, ZRNNotificationName::hidden);
        center->addObserver(this, &HostScreen::didDownloadSet, ZRNNotificationName::downloadSet);
        center->addObserver(this, &HostScreen::didDownloadAdd, ZRNNotificationName::downloadAdd);
    }
    // The observers are registered with this object's address, so they must go before it does.
    ~HostScreen() override { QXNotificationCenter::Instance()->removeAllObservers(this); }

    // Notes in the order of arrival, such as "shown" or "hidden". It is public so that tests can
    // read it and add notes of their own.
    std::vector<std::string> heard;

private:
    void didShow(Ref*) { heard.emplace_back("shown"); }
    void didHide(Ref*) { heard.emplace_back("hidden"); }
    void didDownloadSet(Ref* set) { noteDownload("set", set); }
    void didDownloadAdd(Ref* set) { noteDownload("add", set); }

    // Appends the titles of the set's items to the note: a downloaded set with items A and B is
    // heard as "set A B". The notification must carry a ZRNItemData, since the cast result is used
    // directly.
    void noteDownload(std::string note, Ref* set) {
        for (const auto& entry : kindCast<ZRNItemData>(set)->getItemDetailDataList()) {
            note += " " + entry->getTitle().asString();
        }
        heard.push_back(note);
    }
};

/// A host screen over an empty backend, with "u1" signed in.
class SharedSetsTest : public support::CommunityTest {
protected:
    // Fixed points, with y counted from the bottom, for the 320-point wide layout. They do not
    // follow a test that opens at another size.
    static constexpr Vec2 leftBarButton{22, 458};
    static constexpr Vec2 rightBarButton{298, 458};
    static constexpr Vec2 titleField{200, 376};
    static constexpr Vec2 searchField{140, 376};
    static constexpr Vec2 searchButton{300, 376};

    void SetUp() override {
        CommunityTest::SetUp();
        drive::signInAs("u1");
        hostScreen = makeRef<HostScreen>();
        drive::showScreen(hostScreen);
        settle();
    }

    /// Lets the store answer and every slide end.
    void settle() {
        // The first wait lets answers start their slides, and 0.6 seconds lets those end. The
        // second covers requests made in the meantime, and the last frames bring their answers to
        // the screen.
        drive::waitForStore();
        advance(0.6);
        drive::waitForStore();
        runFrames();
    }

    // For a check or a second touch in the middle of a slide, call tapText or touch.tap instead,
    // which do not settle.
    void tap(std::string_view text) {
        tapText(text);
        settle();
    }
    void tap(Vec2 point) {
        touch.tap(point);
        settle();
    }

    void typeAt(Vec2 point, std::string_view text) {
        touch.tap(point);
        type(text);
    }

    /// Picks the service menu's entry with this value.
    void enter(int value, Ref* object = nullptr) {
        // The sheet has this one entry, so its label can be the same for every value. When nobody
        // is signed in, the login sheet comes up and root() stays null.
        const EntranceSheet::Items entries{EntranceSheet::makeEntry("Enter", value)};
        ZRNMenuActivityAction::Create()->init(hostScreen, entries, object, nullptr, nullptr)->show();
        settle();
        tap("Enter");
    }

    /// Answers the notice that is open, and gives its message. Every notice of the community is dismissed with one
    /// word.
    std::string takeNotice() {
        const auto notice = dialog();
        // An empty string therefore means that no notice was open, which tests use to check that
        // none came.
        if (!notice) return {};
        EXPECT_THAT(notice->buttons, testing::ElementsAre("OK")) << notice->message;
        tap("OK");
        return notice->message;
    }

    void pickPlace(const std::string& latitude, const std::string& longitude) {
        type(latitude + "\n" + longitude + "\n");
        settle();
    }

    // Null while the host presents nothing or something of another kind.
    ZRNPlusNativationController* root() const {
        return kindCast<ZRNPlusNativationController>(hostScreen->getModalLayerController());
    }
    // Needs an open root; the result is null when the top screen is not a list.
    SetListScreen* list() const { return kindCast<SetListScreen>(root()->getTopLayerController()); }
    std::vector<std::string> listed() const { return column(list()->getSets()); }

    static int year() { return QXDate::Create()->getYear(); }

    /// Uploads a set as the signed-in user.
    static void store(ZRNItemData* set, int likes = 0) {
        // The count goes under this year's key and must be set before the upload. With 0 no key is
        // written, so the set counts as one without votes.
        if (likes != 0) set->getDatas()[ZRNItemData::likeCountKey(year())] = Value(likes);
        ZRNDatabaseManager::Instance()->uploadItemData(set, nullptr, nullptr);
        drive::waitForStore();
    }

    static RefVector<ZRNItemData> stored(const std::string& title) {
        RefVector<ZRNItemData> found;
        ZRNDatabaseManager::Instance()->searchItemTitle(title, nullptr, [&](auto sets, QXError*) { found = sets; });
        drive::waitForStore();
        // The callback refers to the local found, so it must not stay registered once this
        // returns. The null matches the one given to the search.
        ZRNDatabaseManager::Instance()->removeBlock(nullptr);
        return found;
    }

    RefPtr<HostScreen> hostScreen;
};

}  // namespace community
