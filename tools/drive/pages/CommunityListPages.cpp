/*
 * Registers pages that show the community's list screens and the entry editor, filled with sample
 * data. Each page makes its controller and passes it to `showList`, which fills the store, sets
 * the texts and puts the screen up. The editor pages share `showEditor` and differ in the editor's
 * type or in the service under which it was made.
 */
#include "community/data/ZRNLocalString.h"
#include "community/screens/lists/ZRNItemDetailListLayerController.h"
#include "community/screens/lists/ZRNItemFeedLayerController.h"
#include "community/screens/lists/ZRNItemHistoryLayerController.h"
#include "community/screens/lists/ZRNItemPopularLayerController.h"
#include "platform/engine/app/Application.h"
#include "qorvex/foundation/values/QXDate.h"
#include "service/core/ZRCConfiguration.h"
#include "tools/drive/Page.h"
#include "tools/drive/SampleCommunity.h"

namespace drive {
namespace {

using namespace community;
using Editor = ZRNItemDetailListLayerController;

constexpr ZRCServiceCode serviceWithTwoLists = 504;

// Follows the same rule as the samples, so a page's own texts and its data are in one language.
std::string choose(const char* korean, const char* english) {
    return Application::getCurrentLanguageCode() == "ko" ? korean : english;
}

/// Does what a hosting app would: supplies the texts, and gives the screen its title.
void showList(QVLayerController* screen, const std::string& title) {
    // Leaves "u1" signed in, or a server's own player, before the screen is shown.
    fillSampleCommunity();
    auto* strings = ZRNLocalString::Instance();
    strings->setUserString(ZRNUserString::editorButton, choose("이 목록 사용", "Use this list"));
    strings->setUserString(ZRNUserString::appTitle, choose("사다리 타기", "Ladder Game"));
    strings->setUserString(ZRNUserString::shareCodeCaption, choose("공유 코드", "Share code"));
    strings->setUserString(ZRNUserString::firstHistorySegment, choose("다운로드", "Downloaded"));
    strings->setUserString(ZRNUserString::secondHistorySegment, choose("업로드", "Uploaded"));
    strings->setUserString(ZRNUserString::thirdHistorySegment, choose("인기", "Popular"));
    strings->setUserString(ZRNUserString::appIconFile, "res/app_Icon_256.png");

    // A title that the screen has set for itself is kept.
    if (screen->getTitle().empty()) screen->setTitle(title);
    // Put off rather than called here, so that it runs once the screen is up and also waits for
    // the requests that the screen makes as it opens.
    screen->getLayer()->performAfter(0, waitForStore);
    showServiceScreen(screen);
}

void showPopularCodes() {
    const QXDate* today = QXDate::Create();
    showList(ZRNItemPopularLayerController::Create()->init(nullptr, today->getYear(), today->getMonth()),
             choose("인기 코드", "Popular codes"));
}

void showFeed() {
    showList(ZRNItemFeedLayerController::Create()->init(nullptr), choose("새 소식", "Feed"));
}

void showHistory() {
    showList(ZRNItemHistoryLayerController::Create()->init(nullptr), choose("기록", "History"));
}

void showEditor(Editor* editor, Editor::Type type) {
    // Built in memory for the editor; this function does not publish it.
    ZRNItemData* set = makeSet(choose("점심 메뉴", "Lunch menu"),
                               {choose("국수", "Noodles"), choose("피자", "Pizza"), choose("샐러드", "Salad")});
    // The user code of "u1", so the set belongs to the user whom the local fill signs in.
    set->setUserCode(Value("1681"));
    set->setShareCode(Value("84625"));
    // The editor is initialised here but created by the caller, which lets `showTwoLists` create
    // it under another service.
    showList(editor->init(type, set, nullptr), set->getTitle().asString());
}

void showOwnEntries() {
    showEditor(Editor::Create(), Editor::Type::Owner);
}

void showOtherUsersEntries() {
    showEditor(Editor::Create(), Editor::Type::OtherUser);
}

void showSharedEntries() {
    showEditor(Editor::Create(), Editor::Type::Viewing);
}

/// The editor reads the service code only as it is made.
void showTwoLists() {
    ZRCConfiguration::Instance()->prepareService(serviceWithTwoLists);
    Editor* editor = Editor::Create();
    // Put back before anything else runs. `prepareCommunity` would not do it, as it leaves a
    // service that is already set alone.
    ZRCConfiguration::Instance()->prepareService(ladderServiceCode);
    showEditor(editor, Editor::Type::Owner);
}

// The names are what the `open` command of a script takes.
DRIVE_PAGE("popular-codes", showPopularCodes);
DRIVE_PAGE("set-feed", showFeed);
DRIVE_PAGE("set-history", showHistory);
DRIVE_PAGE("entries-own", showOwnEntries);
DRIVE_PAGE("entries-other-user", showOtherUsersEntries);
DRIVE_PAGE("entries-shared", showSharedEntries);
DRIVE_PAGE("entries-two-lists", showTwoLists);

}  // namespace
}  // namespace drive
