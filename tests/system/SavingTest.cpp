/*
 * Checks that saved data survives a kill in mid-write, a full disk and several writers at once.
 * Each save writes a numbered version whose text can be rebuilt from its number, so a read tells
 * which version a file holds, or that it is not whole. The kill test saves in a child process that
 * reports each finished save on its output, and compares those reports with what the files then
 * hold. The table of stores ties this together: a position in it is also the position in the
 * versions and the digit the child prints.
 */
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <iostream>
#include <thread>

#include "platform/engine/base/AutoreleasePool.h"
#include "platform/engine/base/Random.h"
#include "platform/engine/storage/FileUtils.h"
#include "platform/engine/storage/UserDefault.h"
#include "qorvex/runtime/QXUserDefaults.h"
#include "tests/game/GameTest.h"
#include "tests/support/SmallDisk.h"
#include "tests/system/Rounds.h"
#include "tools/drive/ChildProcess.h"

namespace game {
namespace {

using drive::ChildProcess;

// Versions start at 1, so this can stand for none of them.
constexpr int notWhole = -1;
// With 150 games appended, a whole history holds the newest 101.
constexpr int historyCapacity = 101;

/// Long enough to fill several blocks of a disk.
std::string textOf(int version) {
    return std::to_string(version).append(9000, '.');
}

// std::stoi reads the digits and stops at the first dot, then the whole text must equal the one
// rebuilt from that number. "12" with all its 9000 dots gives 12, and with one dot fewer notWhole.
// A text that starts with no number makes std::stoi throw.
int versionIn(const std::string& text) {
    return !text.empty() && text == textOf(std::stoi(text)) ? std::stoi(text) : notWhole;
}

/// One of the app's files, saved in numbered versions.
struct Store {
    const char* fileName;
    void (*save)(int version);
    // Gives the version the file holds, or notWhole.
    int (*read)();
};

// The child prints a position as one digit, so there can be ten entries at most.
constexpr Store stores[] = {
    {"player_0.plist",
     [](int version) {
         SavedList("player_0.plist").replace({"First", textOf(version)});
     },
     [] {
         const InGameItemList entries = SavedList("player_0.plist").read();
         return entries.size() == 2 ? versionIn(entries[1]->title()) : notWhole;
     }},
    {"result.plist",
     [](int version) {
         // One game is added per version, so versions must be saved without gaps for the count to
         // match.
         ResultHistory::append({{{"Name", std::string(200, '.')}}, version});
     },
     [] {
         const std::vector<GameResult> games = ResultHistory::read();
         const int newest = games.empty() ? notWhole : static_cast<int>(games.front().time);
         // The newest time must agree with the number of games: after version 3 there are three.
         // An empty history compares 0 with -1 and so is not whole.
         return std::ssize(games) == std::min(newest, historyCapacity) ? newest : notWhole;
     }},
    {"user_defaults.json",
     [](int version) {
         QXUserDefaults::Instance()->setStringForKey("version", textOf(version));
         QXUserDefaults::Instance()->synchronize();
     },
     [] {
         // The file may have been written by the child process, so memory must not answer for it.
         UserDefault::getInstance()->reload();
         return versionIn(QXUserDefaults::Instance()->stringForKey("version"));
     }},
};
using Versions = std::array<int, std::size(stores)>;

void killThisProcessWithin(std::chrono::microseconds limit) {
    // At least one microsecond, because a timer set to zero is disarmed and would never fire.
    const long delay = 1 + randomBelow(static_cast<uint32_t>(limit.count()));
    sigevent event{};
    event.sigev_notify = SIGEV_SIGNAL;
    event.sigev_signo = SIGKILL;
    timer_t timer{};
    // 1234567 microseconds become 1 second and 234567000 nanoseconds.
    const itimerspec when{.it_interval = {}, .it_value = {delay / 1000000, delay % 1000000 * 1000}};
    // Without the timer the saving would never end; this status fails the parent's check instead.
    if (timer_create(CLOCK_MONOTONIC, &event, &timer) != 0 || timer_settime(timer, 0, &when, nullptr) != 0) _exit(1);
}

/// Saves each file in turn, and prints its index whenever that has returned. The first turn tells how long one takes.
[[noreturn]] void saveUntilKilled(Versions versions) {
    const auto start = std::chrono::steady_clock::now();
    for (int turn = 0;; ++turn) {
        for (size_t index = 0; index < versions.size(); ++index) {
            stores[index].save(++versions[index]);
            // Flushed at once, since a kill discards what is still buffered and the parent would
            // count too few saves.
            std::cout << index << std::flush;
        }
        AutoreleasePool::drain();
        // The timer starts only after a full turn, so every file has been saved at least once and
        // the kill falls at a random point within about one more turn.
        if (turn == 0)
            killThisProcessWithin(duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start));
    }
}

class SavingTest : public GameTest {
protected:
    // The tests put their first versions in place before they launch the game.
    SavingTest() { launchesInSetUp = false; }

    Versions saveFirstVersions() {
        FileUtils::getInstance()->setWritablePath(dataDirectory());
        for (const Store& store : stores) store.save(1);
        return {1, 1, 1};
    }

    // An empty ending matches every file.
    Titles filesEndingIn(const std::string& ending) const {
        Titles names;
        for (const std::filesystem::path& file : std::filesystem::directory_iterator(dataDirectory())) {
            if (file.string().ends_with(ending)) names.push_back(file.filename());
        }
        return names;
    }
};

TEST_F(SavingTest, AKillLeavesEachFileOldOrNewAndNoPileOfLeftovers) {
    Versions versions = saveFirstVersions();
    const int kills = support::rounds(25);
    int killsInMidWrite = 0;
    for (int kill = 1; kill <= kills; ++kill) {
        // A seed of its own gives each round another delay, drawn the same way in every run.
        seedRandom(kill);
        const auto child = ChildProcess::run(ChildProcess::Output::Hidden, [&]() -> int { saveUntilKilled(versions); });
        ASSERT_EQ(child.status, 128 + SIGKILL) << child.output;

        for (size_t index = 0; index < versions.size(); ++index) {
            // From version 1, the output "01201" means two finished saves of file 0, so it holds
            // version 3, or 4 if the kill came after the next save took effect but before its
            // digit was printed.
            const auto finished = versions[index] + std::ranges::count(child.output, static_cast<char>('0' + index));
            // The next child goes on from what the file really holds, which keeps the history
            // without gaps.
            versions[index] = stores[index].read();
            ASSERT_THAT(versions[index], testing::AnyOf(finished, finished + 1)) << stores[index].fileName;
        }
        // One file more than the stores is allowed for the write that was cut short, however many
        // kills came before.
        ASSERT_LE(filesEndingIn("").size(), versions.size() + 1) << testing::PrintToString(filesEndingIn(""));
        killsInMidWrite += !filesEndingIn(".saving").empty();
        AutoreleasePool::drain();
    }
    std::cout << kills << " kills, " << killsInMidWrite << " of them while a file was being written\n";

    launch();
    press("Custom");
    EXPECT_TRUE(shows("First"));
}

TEST_F(SavingTest, AFullDiskCostsNothingThatWasSavedAndTheGameGoesOn) {
    const support::SmallDisk disk(dataDirectory(), "512k");
    const bool mayMount = disk.isMounted();
    std::cout << (mayMount ? "On a small disk of its own\n" : "With a limit on the size of files\n");
    saveFirstVersions();
    // One megabyte is more than the disk of 512k holds, so it fills up. The first versions are
    // saved before, so that there is something to lose.
    if (mayMount) writeFile("ballast", std::string(1 << 20, '.'));
    launch();

    std::optional<FullDisk> limit;
    if (!mayMount) limit.emplace();
    press("START");
    playToTheEnd();
    for (const Store& store : stores) {
        store.save(2);
        // The failed save must leave the earlier version readable.
        EXPECT_EQ(store.read(), 1) << store.fileName;
    }
    EXPECT_THAT(filesEndingIn(".saving"), testing::IsEmpty());

    // Whichever way the disk was filled, one of these two lines frees it and the other does
    // nothing.
    limit.reset();
    remove(dataDirectory() / "ballast");
    for (const Store& store : stores) {
        store.save(2);
        EXPECT_EQ(store.read(), 2) << store.fileName;
    }
    EXPECT_THAT(filesEndingIn(".damaged"), testing::IsEmpty());
}

TEST_F(SavingTest, RivalsForOneFileTakeTurns) {
    const std::string path = dataDirectory() / "file";
    // Declared after the path, so that the threads are joined before the path they refer to is
    // gone.
    std::vector<std::jthread> rivals;
    for (const int version : {1, 22, 333}) {
        rivals.emplace_back([&, version] {
            for (int round = 0; round < 20; ++round) {
                EXPECT_TRUE(FileUtils::replaceFile(path, textOf(version)));
                // Another thread may have replaced the file in between, so any whole version will
                // do.
                EXPECT_NE(versionIn(readFile("file")), notWhole);
            }
        });
    }
    // Joins the threads, so that the folder is listed only after the last write.
    rivals.clear();
    EXPECT_THAT(filesEndingIn(""), ElementsAre("file"));
}

}  // namespace
}  // namespace game
