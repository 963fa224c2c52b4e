#include <functional>
#include <stdexcept>

#include "community/data/stores/ZRNDatabaseManager.h"
#include "community/screens/editing/ZRNItemDetailController.h"
#include "community/screens/editing/ZRNItemTagController.h"
#include "community/screens/more/ZRNSettingController.h"
#include "community/screens/root/ZRNGlobalMenuLayer.h"
#include "community/screens/root/ZRNMenuActivityAction.h"
#include "community/screens/root/ZRNPlusNativationController.h"
#include "community/screens/sets/ZRNLikeCountPickerLayer.h"
#include "qorvex/firebase/auth/QXFirebaseAuth.h"
#include "service/core/text/ZRCLocalString.h"
#include "tools/drive/HostScreen.h"
#include "tools/drive/Page.h"
#include "tools/drive/SampleCommunity.h"

namespace drive {
namespace {

using namespace community;
using RootType = ZRNPlusNativationControllerType;

void fromHost(HostScreen::Opener work) {
    fillSampleCommunity();
    HostScreen::show([work = std::move(work)](QVLayerController* host) {
        work(host);
        waitForStore();
    });
}

/// The first set of the signed-in user.
RefPtr<ZRNItemData> ownSet() {
    RefPtr<ZRNItemData> set;
    auto* store = ZRNDatabaseManager::Instance();
    store->myItemList(nullptr, [&](const auto& sets, QXError*) { set = sets.empty() ? nullptr : sets.front(); });
    waitForStore();
    store->removeBlock(nullptr);
    return set;
}

/// What the upload screen shows: the user's first set, or, for an account that holds none, a list of the set-up
/// screen's as the game shares one.
RefPtr<ZRNItemData> setToUpload() {
    RefPtr<ZRNItemData> set = ownSet();
    return set ? set : RefPtr<ZRNItemData>(makeSet("", {"A", "B", "C"}));
}

void showCommunity(RootType type, std::function<void(ZRNPlusNativationController&)> navigate = {}) {
    fromHost([type, navigate = std::move(navigate)](QVLayerController* host) {
        // "Open again" comes here too, perhaps after signing out inside the community.
        signInPlayer();
        auto* root =
            ZRNPlusNativationController::Create()->init(type, type == RootType::Upload ? setToUpload() : ownSet());
        host->presentLayerController(root, false);
        if (navigate) navigate(*root);
    });
}

void pushOver(ZRNPlusNativationController& root, QVLayerController* screen) {
    root.pushLayerController(screen, false);
    root.hideGlobalMenu();
}

void selectMore(ZRNPlusNativationController& root) {
    root.getGlobalMenu()->onButton(root.getGlobalMenu()->getChildByTag(ZRNGlobalMenuType::More));
}

void showServiceMenu() {
    fromHost([](QVLayerController* host) {
        const auto entry = EntranceSheet::makeEntry;
        const EntranceSheet::Items entries{
            entry(ZRCLocalString::main(), ZRNMenuValue::main),
            entry(ZRCLocalString::search(), ZRNMenuValue::search),
            entry("MY", ZRNMenuValue::myItems),
            entry(ZRCLocalString::BUTTON_upload(), ZRNMenuValue::upload),
        };
        ZRNMenuActivityAction::Create()->init(host, entries, makeSet("", {"A", "B", "C"}), nullptr, nullptr)->show();
    });
}
DRIVE_PAGE("community", showServiceMenu);

void showServiceMenuSignedOut() {
    showServiceMenu();
    if (!QXFirebaseAuth::Instance()->signOut()) throw std::runtime_error("the sign-out could not be stored");
}
DRIVE_PAGE("community-signed-out", showServiceMenuSignedOut);

void showRanking() {
    showCommunity(RootType::Main);
}
DRIVE_PAGE("community-ranking", showRanking);

void showLikePicker() {
    showCommunity(RootType::Main,
                  [](auto&) { ZRNLikeCountPickerLayer::Create()->init(5, "isGreaterThan", nullptr)->show(); });
}
DRIVE_PAGE("community-like-picker", showLikePicker);

void showSearch() {
    showCommunity(RootType::Search);
}
DRIVE_PAGE("community-search", showSearch);

void showMySets() {
    showCommunity(RootType::My);
}
DRIVE_PAGE("community-my", showMySets);

void showMore() {
    showCommunity(RootType::Main, selectMore);
}
DRIVE_PAGE("community-more", showMore);

void showCommunitySettings() {
    showCommunity(RootType::Main, [](auto& root) {
        selectMore(root);
        pushOver(root, ZRNSettingController::Create());
    });
}
DRIVE_PAGE("community-settings", showCommunitySettings);

template <ZRNItemDetailType type>
void pushDetail(ZRNPlusNativationController& root) {
    pushOver(root, ZRNItemDetailController::Create()->init(ownSet(), type));
}

void showDetail() {
    showCommunity(RootType::My, pushDetail<ZRNItemDetailType::View>);
}
DRIVE_PAGE("community-detail", showDetail);

void showEdit() {
    showCommunity(RootType::My, pushDetail<ZRNItemDetailType::Edit>);
}
DRIVE_PAGE("community-edit", showEdit);

void showUpload() {
    showCommunity(RootType::Upload);
}
DRIVE_PAGE("community-upload", showUpload);

void showTags() {
    showCommunity(RootType::Upload, [](auto& root) {
        const ValueVector tags = setToUpload()->getTags();
        pushOver(root, ZRNItemTagController::Create()->init(tags, ZRNItemTagControllerType::Editable, nullptr));
    });
}
DRIVE_PAGE("community-tags", showTags);

}  // namespace
}  // namespace drive
