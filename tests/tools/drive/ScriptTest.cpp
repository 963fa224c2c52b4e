#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "platform/engine/graphics/Image.h"
#include "platform/engine/storage/FileUtils.h"
#include "tests/support/AppTest.h"
#include "tests/support/FullDisk.h"
#include "tests/support/PrivateMounts.h"
#include "tests/support/Shell.h"
#include "tools/drive/Monkey.h"
#include "tools/drive/Page.h"
#include "tools/drive/Script.h"

namespace drive {
namespace {

using namespace engine;
using testing::ContainsRegex;
using testing::HasSubstr;
using testing::Not;

class ScriptTest : public support::EngineTest {
protected:
    std::string run(const std::string& commands) {
        std::istringstream input(commands);
        std::ostringstream output;
        Script(*this, output, complaints).run(input);
        return output.str();
    }

    std::ostringstream complaints;
};

TEST_F(ScriptTest, PlaysTheEnginePage) {
    const std::string start = run("open engine\ntexts");
    EXPECT_THAT(start, HasSubstr("\"Show a dialog\" 160 436\n"));
    EXPECT_THAT(start, HasSubstr("\"Clipped\""));
    EXPECT_THAT(start, Not(HasSubstr("Clipped away")));
    EXPECT_NE(run("wait 0.5\ntexts"), start) << "a label moves";
    EXPECT_EQ(run("await \"Show a dialog\""), "") << "a text in sight is awaited no longer";

    run(R"(tap "Type here"  # gives the field the keyboard

           type "가\"😀x\b"
           drag 5 5 160 436 0.2)");
    EXPECT_EQ(dialog().value().message, "You typed: 가\"😀");
    EXPECT_THAT(run("back\ntexts"), HasSubstr(R"("가\"😀")"));
    run("tap 160 436\ntap \"Clear\"");
    EXPECT_TRUE(shows("Type here"));
}

TEST_F(ScriptTest, AScreenshotCountsFromTheTopAndAPixelFromTheBottom) {
    const std::string file = dataDirectory() / "shot.png";
    run("open engine\nshot \"" + file + '"');
    Image shot;
    ASSERT_TRUE(shot.initWithFile(file));
    EXPECT_EQ(shot.getPixel(20, 455), (Color{52, 112, 235}));
    EXPECT_EQ(pixel({20, 24}), (Color{52, 112, 235}));
    EXPECT_EQ(pixel({20, 23}), (Color{240, 240, 240}));
}

TEST_F(ScriptTest, AFailureNamesItsLine) {
    for (const char* command :
         {"jump", "tap 1", "tap 1 nan", "tap \"Nowhere\"", "type \"open", "wait -1", "back 2", "open nothing",
          "shot /dev/null/shot.png", "tap 321 5", "drag 5 5 5 -1 1", "monkey 1.5", "await"}) {
        EXPECT_THAT([&] { run(std::string("wait 0\n") + command); },
                    testing::ThrowsMessage<std::runtime_error>(testing::StartsWith("line 2: ")))
            << command;
    }
}

TEST(LadderDriveTest, RepeatsARunWithTheSameSeedAndStopsAtAFailure) {
    const auto play = [](const std::string& seed) {
        return support::runShell(R"(printf 'open engine\nmonkey 200\ntexts\n' | ladder-drive 2>/dev/null --seed )" +
                                 seed);
    };
    const ChildProcess first = play("7");
    EXPECT_EQ(first.status, 0);
    EXPECT_EQ(play("7").output, first.output);
    EXPECT_NE(play("8").output, first.output);

    const ChildProcess failed = support::runShell(R"(printf 'stats\njump\nscreens\n' | ladder-drive)");
    EXPECT_EQ(failed.status, 1);
    EXPECT_THAT(failed.output, ContainsRegex("objects [1-9][0-9]*\nrss_kb [1-9][0-9]*\nladder-drive: line 2: .*\"\n$"));
}

// What the help gives as the defaults is what a run without options has.
TEST(LadderDriveTest, TheHelpTellsTheDefaultsThatARunHas) {
    current_path(support::temporaryDirectory());
    const ChildProcess help = support::runShell("ladder-drive --help");
    EXPECT_THAT(help.output, HasSubstr("--size WxH       the screen's size in pixels (default: 540x960)\n"));
    EXPECT_THAT(help.output, HasSubstr("(default: a temporary one, removed at the end)\n"));
    EXPECT_THAT(help.output, Not(ContainsRegex("XDG|display\\)|540x960,")));

    const ChildProcess run = support::runShell(
        "printf 'open community\nshot shot.png\n' | XDG_DATA_HOME=$PWD/data HOME=$PWD ladder-drive 2>&1");
    EXPECT_EQ(run.status, 0) << run.output;
    Image shot;
    ASSERT_TRUE(shot.initWithFile(std::filesystem::absolute("shot.png")));
    EXPECT_EQ(shot.getWidth(), 540);
    EXPECT_EQ(shot.getHeight(), 960);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1) << "only the screenshot";
}

// The store's first write signs the sample user in, which a full disk refuses, and each amount of room that is left
// fails a different write of the store's opening or of the sign-in: a small disk of its own where the test may mount
// one, and a limit on the size of files elsewhere.
TEST(LadderDriveTest, TellsAPageThatCannotOpenAndGoesOn) {
    current_path(support::temporaryDirectory());
    std::filesystem::create_directories("disk");
    std::ofstream("commands") << "open community\nopen engine\ntexts\n";
    // Not into files, which a limit on their size would cut short.
    const std::string play = "ladder-drive --data-dir disk <commands";
    const support::PrivateMounts mounts({"disk"});
    const bool mayMount = mounts.unavailable().empty();
    if (!mayMount) std::cout << "With a limit on the size of files, as " << mounts.unavailable() << '\n';
    // Kilobytes left at the start: none, two that stop the store's opening each with its own error, and one past it.
    // Each run mounts a small disk of its own.
    const std::vector<int> rooms = mayMount ? std::vector{0, 12, 16, 120} : std::vector{0};
    for (const int room : rooms) {
        std::optional<support::FullDisk> limit;
        if (!mayMount) limit.emplace();
        const ChildProcess run = mayMount ? mounts.runShell(
                                                "mount -t tmpfs -o size=512k small disk && "
                                                "avail=$(df -B1 --output=avail disk | tail -n 1) && "
                                                "head -c $((avail - " +
                                                std::to_string(room * 1024) + ")) /dev/zero >disk/ballast; " + play)
                                          : support::runShell(play);
        limit.reset();

        EXPECT_EQ(run.status, 0) << room << " KB: " << run.output;
        EXPECT_THAT(run.output,
                    ContainsRegex("(^|\n)ladder-drive: line 1: the page \"community\" cannot open: [^\n]+\n"))
            << room << " KB";
        EXPECT_THAT(run.output, Not(HasSubstr("line 2"))) << room << " KB";
        EXPECT_THAT(run.output, HasSubstr("\"Show a dialog\"")) << room << " KB";
    }
}

// "Open again" signs the sample user in again, which a full disk or another process's lock refuses: the driver goes on,
// and the button opens the app once the store takes writes again.
class HostScreenTest : public support::AppTest {};

TEST_F(HostScreenTest, OpenAgainThatTheStoreRefusesLeavesTheButtonToTryAgain) {
    const std::string store = FileUtils::getInstance()->getWritablePath() + "cloud.sqlite";
    const struct {
        const char* name;
        std::function<void(const std::function<void()>&)> under;
    } cases[]{
        {"a full disk",
         [](const auto& act) {
             const support::FullDisk full;
             act();
         }},
        {"a lock held elsewhere",
         [&](const auto& act) {
             sqlite3* other = nullptr;
             sqlite3_open(store.c_str(), &other);
             EXPECT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
             act();
             sqlite3_close(other);
         }},
    };
    open("community-settings");
    for (const auto& [name, under] : cases) {
        tapText("Sign Out");
        advance(1);
        tapText("OK");
        advance(1);
        under([&] { EXPECT_NO_THROW(tapText("Open again")) << name; });
        advance(1);
        EXPECT_TRUE(shows("Open again")) << name;
        tapText("Open again");
        advance(1);
        EXPECT_TRUE(shows("Setting")) << name;
    }

    // A user who taps the button, over and over, sees it pressed.
    tapText("Sign Out");
    advance(1);
    tapText("OK");
    advance(1);
    const support::FullDisk full;
    Monkey monkey(*this, 1);
    monkey.patience = std::chrono::seconds(1);
    EXPECT_NO_THROW(monkey.play(120));
    EXPECT_TRUE(shows("Open again"));
}

class PageTest : public support::AppTest, public testing::WithParamInterface<std::tuple<std::string, std::string>> {
protected:
    PageTest() { options.language = std::get<1>(GetParam()); }
};

TEST_P(PageTest, ShowsSomething) {
    const std::string& page = std::get<0>(GetParam());
    advance(1);
    const std::vector<Color> firstScreen = pixels({{}, windowSize()});

    open(page);
    const std::vector<Color> screen = pixels({{}, windowSize()});
    EXPECT_LT(std::ranges::count(screen, screen.front()), std::ssize(screen));
    // The app starts on that page, which shows that nothing but a page changes the picture.
    EXPECT_EQ(screen == firstScreen, page == "setup-quick");
}

std::string nameOfCase(const testing::TestParamInfo<PageTest::ParamType>& info) {
    std::string name = std::get<0>(info.param) + '_' + std::get<1>(info.param);
    std::ranges::replace_if(
        name, [](unsigned char c) { return !std::isalnum(c); }, '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Every, PageTest,
                         testing::Combine(testing::ValuesIn(Page::names()), testing::Values("en", "ko")), nameOfCase);

}  // namespace
}  // namespace drive
