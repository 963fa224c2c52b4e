#include <gmock/gmock.h>

#include "game/storage/ResultHistory.h"
#include "platform/engine/storage/FileUtils.h"
#include "tests/support/Shell.h"
#include "tests/support/TestProcess.h"
#include "tests/support/VirtualDisplay.h"

namespace game {
namespace {

// The set-up screen and the board both have their START at the top right, so it is clicked until a game has been saved.
constexpr char script[] = R"(
    ladder --size 320x480 --lang en --data-dir . &
    window=$(game_window) || { kill $!; exit 3; }
    until [ -e result.plist ] || [ $SECONDS -gt 120 ]; do
        xdotool mousemove --window "$window" 285 22 click --repeat 2 --delay 200 1 || break
    done
    kill $!
    wait $!
)";

TEST(WindowGameTest, ClicksPlayAWholeGameInTheRealProgram) {
    support::startVirtualDisplay();
    current_path(support::temporaryDirectory());
    const auto run = support::runShell(script);
    ASSERT_EQ(run.status, 0) << run.output;

    FileUtils::getInstance()->setWritablePath(support::temporaryDirectory());
    const std::vector<GameResult> games = ResultHistory::read();
    ASSERT_EQ(games.size(), 1U) << run.output;
    using Pairs = std::vector<GameResult::Pair>;
    EXPECT_THAT(games[0].pairs,
                testing::AnyOf(Pairs{{"1", "Picked!"}, {"2", "Pass"}}, Pairs{{"1", "Pass"}, {"2", "Picked!"}}));
}

}  // namespace
}  // namespace game
