/*
 * Drives the screen where a game is set up as a player would, with taps, drags and typed text at
 * fixed points, then compares the screen, the dialogs and the saved files with what is expected.
 * Lists may also be written to their files beforehand, and the mode that shows them is then opened
 * or its table reloaded. Started games are read back from the ladder's columns by name and
 * outcome. Two tests run their body again after a restart, with the first run's files still there.
 * The last two leave the screen aside and check the fairness of the draw and the copying in a
 * game's record.
 */
#include <functional>
#include <map>

#include "community/data/ZRNNotificationName.h"
#include "community/data/records/ZRNItemData.h"
#include "game/setup/DataManager.h"
#include "game/setup/InGameSettingLayerController.h"
#include "game/setup/Lottery.h"
#include "platform/engine/base/AutoreleasePool.h"
#include "platform/engine/storage/UserDefault.h"
#include "qorvex/runtime/QXUserDefaults.h"
#include "qorvex/runtime/notifications/QXNotificationCenter.h"
#include "tests/game/GameTest.h"

namespace game {
namespace {

// In input mode.
constexpr Vec2 playerField{50, 310};
constexpr Vec2 penaltyField{210, 310};
// An offset from a field, not a point: {50, 310} leads to the button at {135, 310}, and {210, 310}
// to the one at {295, 310}.
constexpr Vec2 toAddButton{85, 0};
// Share and Reset lie 44 above the first row of players (273 against 229) and scroll along with
// it.
constexpr Vec2 playerShare{40, 273};
constexpr Vec2 playerReset{120, 273};
constexpr Vec2 firstPlayerDelete{135, 229};
constexpr Vec2 firstPenaltyPlus{252, 203};

class SetUpTest : public GameTest {
protected:
    // The title is typed without a line end, so it is the tap on the button that adds it.
    void add(Vec2 field, const std::string& title) {
        touch.tap(field);
        type(title);
        touch.tap(field + toAddButton);
    }

    // Writes past the screen: a mode that is already open shows the new entries only after
    // reloadTableData().
    static void fill(const std::string& fileName, const std::vector<std::pair<std::string, int>>& entries) {
        InGameItemList items;
        for (const auto& [title, count] : entries) {
            // Entries are neither merged nor checked here, so that tests can hand over repeated
            // titles and negative counts.
            items.emplace_back(InGameItemData::createWithTitle(title))->setCount(Value(count));
        }
        SavedList(fileName).write(items);
    }
};

TEST_F(SetUpTest, QuickModePlaysTheNumbersOnTheWheels) {
    EXPECT_TRUE(shows("Players (2)") && shows("Penalties (1)"));
    // The wheel at x 80 sets the players and the one at x 240 the penalties. A drag of 125 takes
    // the players from 2 to 5, and one of 85 the other way takes them back to 3.
    touch.drag({80, 150}, {80, 275}, 2);
    advance(2);
    touch.drag({240, 150}, {240, 360}, 2);
    advance(3);
    EXPECT_TRUE(shows("Players (5)") && shows("Penalties (4)"));
    // Only the player wheel is turned, yet the penalties must fall from 4 to 2 with it, so that
    // they stay below the number of players.
    touch.drag({80, 275}, {80, 190}, 2);
    advance(2);
    EXPECT_TRUE(shows("Players (3)") && shows("Penalties (2)"));

    press("START");
    EXPECT_THAT(onBoard(&LadderColumn::name), ElementsAre("1", "2", "3"));
    // Three columns and two penalties leave one column to pass.
    EXPECT_THAT(onBoard(&LadderColumn::outcome), UnorderedElementsAre("Picked!", "Picked!", "Pass"));
    playToTheEnd();
}

TEST_F(SetUpTest, PenaltyModeRepeatsEachOutcomeByItsCount) {
    press("Penalty");
    press("START");
    EXPECT_EQ(dialog()->message, "Choose at least one penalty.");
    answer("Done");

    // These come to three penalties: C's -4 adds none and takes none away from A and B. That is
    // still more than the players on the wheel before it is turned.
    fill("penalty_0.plist", {{"A", 2}, {"B", 1}, {"C", -4}});
    top<InGameSettingLayerController>()->reloadTableData();
    press("START");
    EXPECT_EQ(dialog()->message, "There are more penalties than players.");
    answer("Done");

    touch.drag({40, 150}, {40, 255}, 2);
    advance(2);
    press("START");
    // The wheel now stands at four players, so A twice and B once leave one Pass.
    EXPECT_THAT(onBoard(&LadderColumn::outcome), UnorderedElementsAre("A", "A", "B", "Pass"));
    playToTheEnd();
}

TEST_F(SetUpTest, InputModePlaysTheTickedPlayersAndOutlastsARestart) {
    // The body runs twice. The first run makes the lists and ends at restart(); the second has
    // only what was saved to go by.
    if (restartCount() == 0) {
        press("Custom");
        for (const char* name : {"P", "Q", "R"}) add(playerField, name);
        add(penaltyField, "X");
        // Pressing a listed name clears its tick, which is saved as a count of 0 so that the name
        // stays in the list.
        press("Q");
        EXPECT_THAT(listed("player_0.plist"), ElementsAre("P=1", "Q=0", "R=1"));
        return restart();
    }
    // Custom is not pressed again, so the mode must have been saved as well. Q is still listed but
    // does not count as a player.
    EXPECT_TRUE(shows("Players (2)"));
    press("START");
    EXPECT_THAT(onBoard(&LadderColumn::name), ElementsAre("P", "R"));
    EXPECT_THAT(onBoard(&LadderColumn::outcome), UnorderedElementsAre("X", "Pass"));
    playToTheEnd();
    press("Done");
    press("Settings");

    // Two taps take X from 1 to 3, which is more than the two ticked players.
    for (int step = 0; step < 2; ++step) touch.tap(firstPenaltyPlus);
    EXPECT_THAT(listed("penalty_0.plist"), ElementsAre("X=3"));
    press("START");
    EXPECT_EQ(dialog()->message, "There are more penalties than players.");
}

TEST_F(SetUpTest, WhatIsDoneToATitleIsDoneToItsRepeatsAndOtherKeysSurvive) {
    // Written by hand to hold what the game would not write itself: entries without a count, a
    // string among the dictionaries, and a key of its own on B.
    writeFile("player_0.plist", R"(<plist><array><dict><key>title</key><string>A</string></dict><string>stray</string>
        <dict><key>title</key><string>B</string><key>note</key><string>kept</string></dict>
        <dict><key>title</key><string>A</string></dict></array></plist>)");
    fill("penalty_0.plist", {{"X", 1}, {"X", 1}});
    press("Custom");

    touch.tap(firstPenaltyPlus);
    // One tap raises both entries titled X, so the total goes from 2 to 4, not to 3.
    EXPECT_THAT(listed("penalty_0.plist"), ElementsAre("X=2", "X=2"));
    EXPECT_TRUE(shows("Penalties (4)"));
    touch.tap(firstPlayerDelete);
    // Deleting the first A takes the second with it. B had no count and must not be given one by
    // the save.
    EXPECT_THAT(listed("player_0.plist"), ElementsAre("B="));
    EXPECT_THAT(readFile("player_0.plist"), testing::HasSubstr("kept"));
}

TEST_F(SetUpTest, ResetAsksFirstAndRecounts) {
    fill("player_0.plist", {{"A", 1}});
    press("Custom");
    press(playerReset);
    answer("Cancel");
    EXPECT_TRUE(shows("Players (1)"));
    press(playerReset);
    answer("RESET");
    EXPECT_TRUE(shows("Players (0)"));
    // The reset removes the file itself and does not leave an empty list in it.
    EXPECT_FALSE(exists(dataDirectory() / "player_0.plist"));

    press("Quick");
    // The quick mode goes back to its own numbers, whatever was done to the lists.
    EXPECT_TRUE(shows("Players (2)") && shows("Penalties (1)"));
}

TEST_F(SetUpTest, AResetThatCannotDeleteTheListIsToldOfAndTheListStays) {
    fill("player_0.plist", {{"A", 1}});
    const std::string list = readFile("player_0.plist");
    press("Custom");
    {
        const ReadOnlyFolder readOnly(dataDirectory());
        // Permissions do not bind a superuser, for whom the deletion would succeed and the test
        // would check nothing.
        ASSERT_TRUE(readOnly.holds());
        press(playerReset);
        answer("RESET");
        EXPECT_EQ(takeNotice(), unsavedNotice);
    }
    EXPECT_EQ(readFile("player_0.plist"), list);
    EXPECT_TRUE(shows("A") && shows("Players (1)"));
}

TEST_F(SetUpTest, EachListHasItsOwnSlotAndTheMenuCoversStart) {
    // Files are numbered from 0 and slots from 1, so Slot 7 is penalty_6.plist.
    fill("penalty_6.plist", {{"Seventh", 1}});
    press("Custom");
    press(Vec2(240, 348));
    press("Slot 7");  // which lies over the START bar
    EXPECT_TRUE(shows("Slot 1") && shows("Slot 7") && shows("Seventh"));
    // Only the penalties have moved to another slot; the players stay in their first one.
    EXPECT_EQ(top<InGameSettingLayerController>()->getPlayerFileName(), "player_0.plist");
}

TEST_F(SetUpTest, AScreenThatGoesRightAfterASlotIsChosenIsNotReloaded) {
    fill("penalty_2.plist", {{"Third", 1}});
    press("Custom");
    press(Vec2(240, 348));
    // Held weakly, so that the test can see the screen go without keeping it alive.
    const WeakRef first(top<InGameSettingLayerController>());
    touch.tap(centerOf("Slot 3"));
    // Replaces the screen straight after the tap, while work that the choice has put off may still
    // be waiting.
    RootController::Instance()->setLayerControllers(InGameSettingLayerController::Create(), false);
    runFrames();
    // If the old screen were still alive, the wait that follows would not show what happens to
    // work left behind by a screen that is gone.
    ASSERT_TRUE(first.expired());
    advance(0.1);
    // The new screen opens on Slot 3, so the choice was saved before the old one went.
    EXPECT_TRUE(shows("Slot 3") && shows("Third"));
}

TEST_F(SetUpTest, AControlThatHasScrolledOutOfItsTableTakesNoTap) {
    fill("player_0.plist", {{"A", 1}, {"B", 1}, {"C", 1}, {"D", 1}, {"E", 1}, {"F", 1}});
    press("Custom");
    touch.drag({60, 140}, {60, 215}, 2);
    advance(2);
    // Rows are 48 high, and A's is the one above B's.
    const float firstRow = centerOf("B").y + 48;
    // The first row started at about 229. Unless the drag has carried it this far, the taps would
    // not be aimed at controls outside the table.
    ASSERT_GT(firstRow, 293);
    // The points where Share and Reset now are: their own x, and 44 above the first row as before.
    // Reset would answer with a dialog.
    for (const float x : {40, 120}) touch.tap({x, firstRow + 44});
    EXPECT_FALSE(dialog());
    EXPECT_FALSE(shows("SAVE LIST"));
}

TEST_F(SetUpTest, AFullDiskCostsNeitherTheListNorTheTypedNameAndEveryChangeItRefusesIsToldOf) {
    fill("player_0.plist", {{"A", 1}});
    // The slot that the menu chooses.
    fill("penalty_6.plist", {{"X", 1}});
    const std::string list = readFile("player_0.plist");
    const std::string penalties = readFile("penalty_6.plist");
    const std::string defaults = readFile("user_defaults.json");
    // The order matters: Custom brings up the lists that the later steps touch, and Slot 7 must be
    // chosen before the tap on its X.
    const std::function<void()> changes[] = {
        [&] { press("Custom"); },
        [&] {
            press(Vec2(240, 348));
            press("Slot 7");
        },
        [&] { add(playerField, "B"); },
        [&] { touch.tap(firstPlayerDelete); },
        [&] { press("A"); },
        [&] { touch.tap(firstPenaltyPlus); },
    };
    {
        const FullDisk full;
        for (const auto& change : changes) {
            change();
            EXPECT_EQ(takeNotice(), unsavedNotice);
            // A refused change is told of once, with no second notice behind the first.
            EXPECT_FALSE(dialog());
        }
    }
    EXPECT_EQ(readFile("player_0.plist"), list);
    EXPECT_EQ(readFile("penalty_6.plist"), penalties);
    EXPECT_EQ(readFile("user_defaults.json"), defaults);
    // The mode and the slot stay in use until the app ends.
    EXPECT_TRUE(shows("A") && shows("B") && shows("Players (1)") && shows("Slot 7"));

    // The next save with room writes the slot that could not be saved along with its own change.
    press("Penalty");
    EXPECT_FALSE(dialog());
    // Drops what is held in memory, as the values would otherwise be right even if they had never
    // reached the file.
    UserDefault::getInstance()->reload();
    EXPECT_EQ(QXUserDefaults::Instance()->integerForKey("in.game.setting.user.key.last_game_mode"), 1);
    EXPECT_EQ(QXUserDefaults::Instance()->integerForKey("in.game.setting.user.key.last_penalty_save_number"), 6);
}

TEST_F(SetUpTest, RepairingADamagedModeIsNoChangeToTellOf) {
    QXUserDefaults::Instance()->setIntegerForKey("in.game.setting.user.key.last_game_mode", 7);
    // The damaged value has to be saved while there is still room, before the disk is full.
    QXUserDefaults::Instance()->synchronize();
    const FullDisk full;
    chooseFromMenu("New game");
    EXPECT_EQ(top<InGameSettingLayerController>()->getMode(), InGameSettingLayerController::Mode::Quick);
    EXPECT_FALSE(dialog());
}

TEST_F(SetUpTest, ADamagedListIsSetAsideAndADamagedModeIsQuick) {
    if (restartCount() == 0) {
        QXUserDefaults::Instance()->setIntegerForKey("in.game.setting.user.key.last_game_mode", -7);
        QXUserDefaults::Instance()->synchronize();
        // Cut off in the middle of a title, so it cannot be read as a list.
        writeFile("player_0.plist", "<plist><array><dict><key>title</key><string>Precious");
        return restart();
    }
    EXPECT_EQ(top<InGameSettingLayerController>()->getMode(), InGameSettingLayerController::Mode::Quick);
    press("Custom");
    add(playerField, "New");
    EXPECT_THAT(listed("player_0.plist"), ElementsAre("New=1"));
    // Adding a name saves a new list over the damaged one, whose content would be lost if it had
    // not been moved aside first.
    EXPECT_THAT(readFile("player_0.plist.damaged"), testing::HasSubstr("Precious"));
}

TEST_F(SetUpTest, ASharedListCoversStartUntilItIsTappedAway) {
    press("Custom");
    press(playerShare);
    press("Share as a picture");
    press(Vec2(160, 100));
    advance(1);
    // The tap has only put the picture away: a second later the setup screen is still on top and
    // no game has begun.
    EXPECT_TRUE(top<InGameSettingLayerController>());
    EXPECT_FALSE(dialog());
    EXPECT_EQ(timesRecorded("shareImageFile"), 1);
}

TEST_F(SetUpTest, AListPictureThatCannotBeWrittenIsToldOfAndLeavesStartInReach) {
    fill("player_0.plist", {{"A", 1}, {"B", 1}});
    fill("penalty_0.plist", {{"X", 1}});
    press("Custom");
    press(playerShare);
    {
        const FullDisk full;
        press("Share as a picture");
    }
    EXPECT_EQ(takeNotice(), unsavedNotice);
    advance(1);
    EXPECT_EQ(timesRecorded("shareImageFile"), 0);
    // Two players and one penalty make a valid game, so only something left lying over the bar
    // could keep it from starting.
    press("START");
    EXPECT_TRUE(top<InGameLayerController>());
}

TEST_F(SetUpTest, ADownloadedSetReplacesOrExtendsTheTargetList) {
    fill("penalty_0.plist", {{"Old", 2}});
    press("Custom");
    const RefPtr set = ZRNItemData::Create()->init(R"({"item_detail_list": [{"title": "A"}, {"title": "B"}]})");
    const auto post = [&](const char* name) { QXNotificationCenter::Instance()->postNotification(name, set); };

    // No target has been set yet, so the download must change nothing.
    post(ZRNNotificationName::downloadSet);
    EXPECT_THAT(listed("penalty_0.plist"), ElementsAre("Old=2"));
    top<InGameSettingLayerController>()->setDownloadTarget(InGameSettingLayerController::DownloadTarget::PenaltyList);
    post(ZRNNotificationName::downloadAdd);
    // Titles that come without a count are added with 1, after the entries already there.
    EXPECT_THAT(listed("penalty_0.plist"), ElementsAre("Old=2", "A=1", "B=1"));
    post(ZRNNotificationName::downloadSet);
    EXPECT_THAT(listed("penalty_0.plist"), ElementsAre("A=1", "B=1"));
    EXPECT_TRUE(shows("Penalties (2)"));

    {
        const FullDisk full;
        post(ZRNNotificationName::downloadAdd);
    }
    // The notice need not be up as soon as the post returns, so frames are run until it is.
    ASSERT_TRUE(runUntil([&] { return dialog().has_value(); }));
    EXPECT_EQ(dialog()->message, unsavedNotice);
    EXPECT_THAT(listed("penalty_0.plist"), ElementsAre("A=1", "B=1"));
}

// The ladder is independent of the shuffle and pairs columns one to one, so players are as equal as columns are.
TEST_F(SetUpTest, EveryColumnHasTheSameChanceOfEachOutcome) {
    // With this many games the standard deviation of a share is below 0.003, so chance alone
    // rarely reaches the tolerance of 0.01, while the uneven shuffle exceeds it clearly.
    constexpr int games = 30000;
    const InGameItemList four = itemsTitled({"A", "B", "C", "D"});
    for (InGameItemData* entry : four) entry->setCount(Value(1));
    // Swapping each place with any place would be off by up to 0.04 in the first case, and 0.037 in the second.
    const std::function<InGameItemList()> draws[] = {[&] { return drawOutcomes(four, 5); },
                                                     [] { return drawWinners(2, 3); }};

    for (const auto& draw : draws) {
        std::map<std::string, double> chance;
        const InGameItemList first = draw();
        // The expected chance is the title's share of one draw, as a draw changes only the order:
        // five different outcomes give 0.2 each, and a title that fills two of three places gives
        // 0.67.
        for (InGameItemData* outcome : first) chance[outcome->title()] += 1.0 / static_cast<double>(first.size());

        std::map<std::pair<size_t, std::string>, int> times;
        for (int game = 0; game < games; ++game) {
            const InGameItemList outcomes = draw();
            for (size_t column = 0; column < outcomes.size(); ++column) ++times[{column, outcomes[column]->title()}];
            // Otherwise the items of all the games would pile up in the pool until the test ends.
            AutoreleasePool::drain();
        }
        // A title that never came up in some column has no cell, and the loop below would pass
        // over it. Five columns with five titles must give 25 cells.
        ASSERT_EQ(times.size(), first.size() * chance.size());
        for (const auto& [cell, count] : times) {
            EXPECT_NEAR(1.0 * count / games, chance[cell.second], 0.01) << cell.first << cell.second;
        }
    }
}

TEST_F(SetUpTest, AGameRecordCopiesItsItemsBothWays) {
    auto* data = InGameSettingData::Create()->init(ValueMap());
    EXPECT_TRUE(data->getPlayerGameItemList().empty());
    // The record was made from an empty map, yet the key is there once the list has been asked
    // for.
    EXPECT_TRUE(data->getDatas().at("player_game_item").isVector());

    const InGameItemList given = itemsTitled({"A", "B"});
    data->setPlayerGameItemList(given);
    // Changes the caller's item after it was handed in; the next line changes one that was handed
    // out. Neither may reach the record.
    given[0]->setTitle(Value("changed before"));
    data->getPlayerGameItemList()[1]->setTitle(Value("changed after"));
    const InGameItemList taken = data->getPlayerGameItemList();
    ASSERT_EQ(taken.size(), 2U);
    EXPECT_EQ(taken[0]->title(), "A");
    EXPECT_EQ(taken[1]->title(), "B");

    data->getPenaltyGameItem().emplace_back();
    InGameItemData* blank = data->getPenaltyGameItemList().at(0);
    // Has to come before getTitle(), which adds the missing key to the map, as the last of these
    // three checks shows.
    EXPECT_TRUE(blank->getDatas().empty());
    EXPECT_TRUE(blank->getTitle().isNone());
    EXPECT_EQ(blank->getDatas().count("title"), 1U);

    DataManager::Instance()->setPlayerCount(-1);
    EXPECT_EQ(DataManager::Instance()->getRemaindingPlayerCount(), -1);
}

}  // namespace
}  // namespace game
