#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/Shell.h"
#include "tests/support/TestProcess.h"
#include "tests/support/VirtualDisplay.h"

namespace {

using testing::HasSubstr;

// Each game's window is found by its process, as every game's window has the same title. A game that is killed with
// SIGTERM quits as closing its window would.
constexpr char startFirst[] = R"script(
    start() {  # FOLDER NAME: starts a game, and waits for its window
        ladder --size 320x480 --lang en --data-dir "$1" >"$2.out" 2>"$2.err" &
        echo $! >"$2.pid"
        game_window --pid $! >"$2.window" || { echo "$2 shows no window"; exit 3; }
    }
    start shared first
)script";

std::string contentOf(const std::filesystem::path& file) {
    std::ostringstream content;
    content << std::ifstream(file).rdbuf();
    return content.str();
}

/// The shared folder as the game names it: resolved, as the folder of a temporary folder reached through a link is.
std::string sharedFolder() {
    return (std::filesystem::canonical(support::temporaryDirectory()) / "shared").string();
}

std::string lineOfASecondGame() {
    return sharedFolder() + " is in use by another game (process " +
           contentOf("first.pid").substr(0, contentOf("first.pid").find('\n')) +
           "): close it, or start this one with --data-dir\n";
}

class DataFolderTest : public testing::Test {
protected:
    DataFolderTest() {
        support::startVirtualDisplay();
        current_path(support::temporaryDirectory());
    }
};

TEST_F(DataFolderTest, ASecondGameOnTheFolderSaysSoInOneLineAndTheFirstPlaysOn) {
    // The second shows its notice in a window, which Escape answers. The first then plays a whole game, which it saves,
    // as the set-up screen and the board both have their START at the top right.
    const auto run = support::runShell(std::string(startFirst) + R"script(
        ladder --size 320x480 --lang en --data-dir shared >second.out 2>second.err &
        second=$!
        window=$(game_window --pid $second) || { kill $second; exit 4; }
        xdotool windowfocus --sync "$window" key Escape
        timeout 60 tail --pid=$second -s 0.1 -f /dev/null || kill $second
        wait $second
        echo "second ended with $?"

        until [ -e shared/result.plist ] || [ $SECONDS -gt 120 ]; do
            xdotool mousemove --window "$(cat first.window)" 285 22 click --repeat 2 --delay 200 1 || break
        done

        start elsewhere beside
        printf 'open community\n' | ladder-drive --data-dir shared >driver.out 2>driver.err
        echo "the driver ended with $?"
        kill "$(cat beside.pid)" "$(cat first.pid)"
        wait "$(cat beside.pid)"
        echo "beside ended with $?"
        wait "$(cat first.pid)"
        echo "first ended with $?"
    )script");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output,
              "second ended with 1\n"
              "the driver ended with 0\n"
              "beside ended with 0\n"
              "first ended with 0\n");
    EXPECT_EQ(contentOf("second.err"), "ladder: " + lineOfASecondGame());
    EXPECT_EQ(contentOf("second.out"), "");
    EXPECT_TRUE(std::filesystem::exists("shared/result.plist")) << "the first has saved a game";
    EXPECT_THAT(contentOf("driver.err"), testing::MatchesRegex("([VD]/[^\n]*\n)*")) << "only debug lines";
}

// The folder itself is held too, so its file is only the messenger.
TEST_F(DataFolderTest, ASecondGameIsRefusedWithTheFileRemovedByHand) {
    const auto run = support::runShell(std::string(startFirst) + R"script(
        rm shared/game.lock
        ladder --size 320x480 --lang en --data-dir shared >second.out 2>second.err &
        second=$!
        window=$(game_window --pid $second) || { kill $second; exit 4; }
        xdotool windowfocus --sync "$window" key Escape
        timeout 60 tail --pid=$second -s 0.1 -f /dev/null || kill $second
        wait $second
        echo "second ended with $?"
        kill "$(cat first.pid)"
        wait "$(cat first.pid)"
        echo "first ended with $?"
    )script");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, "second ended with 1\nfirst ended with 0\n");
    EXPECT_EQ(contentOf("second.err"), "ladder: " + sharedFolder() +
                                           " is in use by another game: close it, or start this one with --data-dir\n");
}

// The file stays behind, naming the killed game, but no longer holds the folder.
TEST_F(DataFolderTest, AKilledGameLeavesTheFolderToTheNext) {
    const auto run = support::runShell(std::string(startFirst) + R"script(
        kill -KILL "$(cat first.pid)"
        wait "$(cat first.pid)" 2>/dev/null  # bash would tell of the kill
        echo "first ended with $?"
        cmp -s shared/game.lock first.pid && echo "the file names it"
        start shared next
        kill "$(cat next.pid)"
        wait "$(cat next.pid)"
        echo "next ended with $?"
    )script");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, "first ended with 137\nthe file names it\nnext ended with 0\n");
    EXPECT_THAT(contentOf("next.err"), testing::Not(HasSubstr("in use")));
}

}  // namespace
