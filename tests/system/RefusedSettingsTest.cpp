#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/Shell.h"
#include "tests/support/TestProcess.h"
#include "tests/support/VirtualDisplay.h"

namespace {

/// Its lines but the debug lines of a debug build.
std::string contentOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string content;
    for (std::string line; std::getline(in, line);) {
        if (!line.starts_with("D/") && !line.starts_with("V/")) content += line + '\n';
    }
    return content;
}

constexpr char weakerLine[] =
    "community.server.uri has parameters (sslmode=require) where it may have only sslmode=verify-full, and they could "
    "ask for less than a verified TLS connection\n";

// Settings that name a server by a URI that could ask for less than verified TLS: the game shows its notice in a
// window of its own, which Escape answers, says why in one line, and ends without playing, on its data folder or
// anywhere; so does the driver, which has no window.
TEST(RefusedSettingsTest, TheGameSaysWhyInOneLineAndADialogAndPlaysNothing) {
    support::startVirtualDisplay();
    current_path(support::temporaryDirectory());
    std::ofstream("weaker.json")
        << R"({"community": {"server": {"uri": "postgresql://127.0.0.1:5433/ladder?sslmode=require", )"
           R"("authority": "ca.crt"}}})";
    const auto run = support::runShell(R"script(
        mkdir data
        ladder --size 320x480 --lang en --data-dir data --settings weaker.json >game.out 2>game.err &
        game=$!
        window=$(game_window --pid $game) || { kill $game; exit 4; }
        xdotool windowfocus --sync "$window" key Escape
        timeout 60 tail --pid=$game -s 0.1 -f /dev/null || kill $game
        wait $game
        echo "the game ended with $?"
        printf 'open community\n' | ladder-drive --data-dir data --settings weaker.json >driver.out 2>driver.err
        echo "the driver ended with $?"
        ls data
    )script");
    EXPECT_EQ(run.status, 0) << run.output;
    // Only the hold of the folder, which comes before the settings are read.
    EXPECT_EQ(run.output, "the game ended with 1\nthe driver ended with 1\ngame.lock\n");
    EXPECT_EQ(contentOf("game.err"), std::string("ladder: ") + weakerLine);
    EXPECT_EQ(contentOf("game.out"), "");
    EXPECT_EQ(contentOf("driver.err"), std::string("ladder-drive: ") + weakerLine);
}

}  // namespace
