/*
 * The game's screens are opened here as named pages, with sample lists and saved games supplied
 * where a page needs them. Most pages first go through showSetUp, which puts the app back on a
 * fresh set-up screen, so they don't depend on the page shown before. The table at the end ties
 * page names to functions without parameters, and the templates provide such a function for each
 * variant.
 */
#include "game/board/InGameLayerController.h"
#include "game/board/WBHelpLayerController.h"
#include "game/results/HistoryLayerController.h"
#include "game/results/ShareScreenShotLayer.h"
#include "game/results/WBResultLayer.h"
#include "game/settings/MHThemeLayerController.h"
#include "game/settings/SettingLayerController.h"
#include "game/setup/InGameSettingLayerController.h"
#include "game/setup/Lottery.h"
#include "game/setup/WBTableLayerController.h"
#include "game/shell/LayerParts.h"
#include "game/shell/RootController.h"
#include "game/shell/ThemeManager.h"
#include "game/storage/ResultHistory.h"
#include "qorvex/formats/locale/QXLocale.h"
#include "qorvex/foundation/values/QXDate.h"
#include "qorvex/runtime/QVApplication.h"
#include "qorvex/runtime/QXUserDefaults.h"
#include "qorvex/screens/navigation/QVNavigationBar.h"
#include "tools/drive/Page.h"

// Sample data is written only where the data directory has none, so a page never overwrites somebody's lists.
namespace {

using namespace game;
using Mode = InGameSettingLayerController::Mode;

const std::vector<std::string> sampleNames = {"Mina", "김하늘", "Leo 🦁", "Maximiliane Featherstonehaugh", "Sam"};
const std::vector<std::string> sampleOutcomes = {"Pays for lunch", "커피 사기 ☕",
                                                 "Does the washing-up for a whole week"};

void fillIfEmpty(const char* fileName, const std::vector<std::string>& titles) {
    const SavedList list(fileName);
    if (list.read().empty()) list.append(titles);
}

// One saved game is enough to stop the filling; otherwise three games are added, with 2, 3 and 5
// players.
void fillHistoryIfEmpty() {
    if (!ResultHistory::read().empty()) return;
    for (const size_t players : {2, 3, 5}) {
        GameResult result{{}, QXDate::Create()->timeIntervalSince1970()};
        for (size_t index = 0; index < players; ++index) {
            // The names are indexed directly, so a player count must not exceed the five samples.
            // The three outcomes wrap round: the player at index 3 gets outcome 0 again.
            result.pairs.push_back({sampleNames[index], sampleOutcomes[index % sampleOutcomes.size()]});
        }
        ResultHistory::append(result);
    }
}

/// Brings the app's own scene back, with a new set-up screen and nothing over it.
RootController* showSetUp(Mode mode = Mode::Quick) {
    RootController* root = RootController::Instance();
    // The new screen is created without a mode argument, so the mode is stored first, for it to
    // find in the user defaults. This overwrites the remembered mode, also when the caller leaves
    // it at Quick.
    QXUserDefaults::Instance()->setIntegerForKey("in.game.setting.user.key.last_game_mode", static_cast<int>(mode));
    drive::showApp();
    // Anything presented and any open drawer go first, without animation, so that the stack isn't
    // replaced in the middle of a transition.
    root->getRevealSideLayerController()->dismissLayerControllerAnimated(false);
    root->getRevealSideLayerController()->popLayerController(false);
    root->setLayerControllers(InGameSettingLayerController::Create(), false);
    return root;
}

// The caller has already built the screen when showSetUp resets the stack. The right-hand bar item
// is cleared before the push so that the set-up screen's item does not stay beside the new screen.
void push(QVLayerController* screen) {
    RootController* root = showSetUp();
    root->getNavigationBar()->setRightLayer(nullptr);
    root->pushLayerController(screen, false);
}

template <Mode mode>
void showSetUpWithLists() {
    // These numbered files are separate from player.plist and penalty.plist, which showEditor
    // fills.
    fillIfEmpty("player_0.plist", sampleNames);
    fillIfEmpty("penalty_0.plist", sampleOutcomes);
    showSetUp(mode);
}

InGameItemList itemsTitled(const std::vector<std::string>& titles) {
    InGameItemList items;
    for (const std::string& title : titles) {
        // emplace_back returns the item just added, so its count is set in place.
        items.emplace_back(InGameItemData::createWithTitle(title))->setCount(Value(1));
    }
    return items;
}

// The board gets one list of players and one of outcomes. The "board" page has five names but
// three sample outcomes, so it passes the number of names to drawOutcomes.
void showBoard(const InGameItemList& players, const InGameItemList& outcomes) {
    auto* data = InGameSettingData::Create();
    data->setPlayerGameItemList(players);
    data->setPenaltyGameItemList(outcomes);
    push(InGameLayerController::Create()->init(data));
}

template <int players>
void showNumberedBoard() {
    // Rounds a fifth of the players up, so there is at least one winner: 2 and 4 players give 1,
    // 10 give 2 and 100 give 20.
    showBoard(numberedPlayers(players), drawWinners((players + 4) / 5, players));
}

template <WBResultLayer::Type type>
void showSheet() {
    // The history is filled before the sheet opens, as the sheet is told just a type and gets no
    // results from here. A board for four lies beneath it.
    fillHistoryIfEmpty();
    showNumberedBoard<4>();
    WBResultLayer::Create()->init(type)->show();
}

template <WBTableLayerType type>
void showEditor() {
    fillIfEmpty("player.plist", sampleNames);
    fillIfEmpty("penalty.plist", sampleOutcomes);
    showSetUp();
    auto* editor = WBTableLayerController::Create()->initWithType(type);
    // The editor is shown by itself and not pushed on the app's stack, so it is given a backdrop
    // here.
    addBackdrop(editor->getLayer(), ThemeManager::Instance()->backgroundDarkColor->getColor4B());
    drive::showScreen(editor);
}

void showSharePage() {
    showSetUp();
    auto* page = ShareScreenShotLayer::Create()->init(
        ShareScreenShotLayerType::Result, {"Leo 🦁 - Pass", "김하늘 - 커피 사기 ☕", "Mina - Pays for lunch"});
    page->setResultDate(QXDate::Create());
    page->setTouchDepth(2);
    // The page goes straight into the key window, above the app's controllers. The picture is
    // saved last, when the date is set and the page is in place.
    QVApplication::Instance()->keyWindow()->addChild(page);
    page->saveScreenShotJpg();
}

void showEveryKindOfSetting() {
    using enum SettingLayerController::Row;
    auto* settings = SettingLayerController::Create();
    settings->setRows({Background, GameSpeed, Slider, Switch, Empty, SupportMail});
    push(settings);
}

const drive::Page pages[] = {
    {"setup-quick", [] { showSetUp(); }},
    {"setup-penalty", showSetUpWithLists<Mode::Penalty>},
    {"setup-input", showSetUpWithLists<Mode::Input>},
    {"side-menu",
     [] {
         // Calls the tap handler with the bar's left item as sender, so the menu opens by the
         // app's own path.
         RootController* root = showSetUp();
         root->buttonTapped(root->getNavigationBar()->getLeftLayer());
     }},
    {"board",
     [] { showBoard(itemsTitled(sampleNames), drawOutcomes(itemsTitled(sampleOutcomes), sampleNames.size())); }},
    {"board-2", showNumberedBoard<2>},
    {"board-10", showNumberedBoard<10>},
    {"board-100", showNumberedBoard<100>},
    {"result", showSheet<WBResultLayer::Type::Newest>},
    {"result-history", showSheet<WBResultLayer::Type::All>},
    {"share-page", showSharePage},
    {"history",
     [] {
         fillHistoryIfEmpty();
         push(HistoryLayerController::Create()->init(HistoryLayerController::Type::SavedGames));
     }},
    {"help",
     [] {
         // Help is presented over the app and not pushed; the dismissal in showSetUp takes it away
         // when another page opens.
         showSetUp()->getRevealSideLayerController()->presentLayerController(WBHelpLayerController::Create(), true);
     }},
    {"settings", [] { push(SettingLayerController::Create()); }},
    {"settings-rows", showEveryKindOfSetting},
    {"themes", [] { push(MHThemeLayerController::Create()); }},
    {"backgrounds",
     [] {
         auto* grid = MHThemeDetailLayerController::Create()->init(MHThemeType::Background);
         grid->setTitle(localized("BACKGROUND"));
         push(grid);
     }},
    {"player-editor", showEditor<WBTableLayerType::Player>},
    {"penalty-editor", showEditor<WBTableLayerType::Penalty>},
};

}  // namespace
