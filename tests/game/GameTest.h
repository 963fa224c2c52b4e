/*
 * Gives the game's tests one fixture that drives the running app by touch and reads back what came
 * of it. The steps that press also let 0.6 s pass, so the next one meets a screen at rest, and
 * those that expect a dialog first run the app until it is there. Results are taken from the
 * visible texts, the open dialog, the files in the data directory and the journal of platform
 * calls.
 */
#pragma once

#include <gmock/gmock.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "game/board/InGameLayerController.h"
#include "game/board/LadderColumn.h"
#include "game/board/WBInGameScrollLayer.h"
#include "game/shell/RootController.h"
#include "game/storage/ResultHistory.h"
#include "game/storage/SavedList.h"
#include "tests/support/AppTest.h"
#include "tests/support/FullDisk.h"
#include "tests/support/ReadOnlyFolder.h"

namespace game {

using Titles = std::vector<std::string>;
using Pairs = std::vector<GameResult::Pair>;
using support::FullDisk;
using support::ReadOnlyFolder;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

// Tests compare the whole message with this text, so it has to match the app's wording to the
// letter.
inline constexpr char unsavedNotice[] = "The change could not be saved. The device may be out of storage space.";

/// The whole app at 320 x 480, with short ways to its screens and files.
class GameTest : public support::AppTest {
protected:
    static constexpr Vec2 menuButton{20, 460};
    // Both buttons sit at the same place in the bar: a press there opens the menu on the set-up
    // screen and goes back on a pushed one.
    static constexpr Vec2 backButton = menuButton;

    // Null when the top screen is of another kind, so this also serves to ask which screen is on
    // top.
    template <class Screen>
    static Screen* top() {
        return kindCast<Screen>(RootController::Instance()->getTopLayerController());
    }

    // Call it only while the game is the top screen, as the result of top is used unchecked.
    static WBInGameScrollLayer* board() { return top<InGameLayerController>()->getBoard(); }

    /// Taps, and lets whatever slides come to rest.
    void press(std::string_view text) {
        tapText(text);
        advance(0.6);
    }

    void press(Vec2 point) {
        touch.tap(point);
        advance(0.6);
    }

    void answer(std::string_view button) {
        ASSERT_TRUE(runUntil([&] { return dialog().has_value(); }));
        press(button);
    }

    /// Waits for the notice that the last step brings up, closes it and gives its message; empty when none comes.
    std::string takeNotice(const std::string& button = "Done") {
        if (!runUntil([&] { return dialog().has_value(); })) return {};
        // The message is copied before the press, which closes the dialog that holds it.
        std::string message = dialog()->message;
        press(button);
        return message;
    }

    void chooseFromMenu(std::string_view row) {
        press(menuButton);
        press(row);
    }

    Vec2 centerOf(std::string_view text) {
        for (const auto& visible : visibleTexts()) {
            // The first match counts if a text is on screen twice. A missing text is recorded as a
            // failure, and the test goes on with a default point.
            if (visible.text == text) return visible.center;
        }
        ADD_FAILURE() << text << " is not on screen";
        return {};
    }

    static InGameItemList itemsTitled(const Titles& titles) {
        InGameItemList items;
        for (const std::string& title : titles) items.emplace_back(InGameItemData::createWithTitle(title));
        return items;
    }

    /// A game with the outcomes in this very order.
    void openGame(const Titles& players, const Titles& outcomes) {
        auto* data = InGameSettingData::Create();
        data->setPlayerGameItemList(itemsTitled(players));
        data->setPenaltyGameItemList(itemsTitled(outcomes));
        RootController::Instance()->pushLayerController(InGameLayerController::Create()->init(data), false);
        advance(0.6);
    }

    static Titles onBoard(std::string (LadderColumn::*text)() const) {
        Titles texts;
        // The columns end at the first index that gives none. The member pointer chooses which
        // text of a column is read, such as &LadderColumn::outcome.
        for (int index = 0; board()->column(index); ++index) texts.push_back((board()->column(index)->*text)());
        return texts;
    }

    /// Starts every tracker, and waits for the result sheet.
    void playToTheEnd() {
        tapText("START");
        // The limit of 600 steps of one second makes a game that never ends fail the assertion
        // below instead of hanging the run.
        for (int second = 0; second < 600 && !shows("Result"); ++second) advance(1);
        advance(0.6);
        ASSERT_TRUE(shows("Result"));
    }

    /// "title=count" for each entry of a list's file.
    static Titles listed(const std::string& fileName) {
        Titles entries;
        for (InGameItemData* entry : SavedList(fileName).read()) {
            entries.push_back(entry->title().append("=").append(entry->getCount().asString()));
        }
        return entries;
    }

    std::string readFile(const std::string& name) const {
        // A file that does not exist reads as an empty string, just like an empty one.
        return (std::stringstream() << std::ifstream(dataDirectory() / name).rdbuf()).str();
    }

    void writeFile(const std::string& name, const std::string& bytes) const {
        // An existing file is overwritten. The stream is a temporary, so the file is closed, and
        // its bytes written, when the statement ends.
        std::ofstream(dataDirectory() / name) << bytes;
    }

    long timesRecorded(std::string_view call) {
        // Only the start of a line has to match, so a call is counted whatever arguments follow
        // its name.
        return std::ranges::count_if(journal(), [&](const std::string& line) { return line.starts_with(call); });
    }
};

}  // namespace game
