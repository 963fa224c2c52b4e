/*
 * Runs the app twice on one data folder, to show that it survives damage to its saved files. The
 * first pass fills the folder and restarts the test; the second damages each file, uses the app
 * again, then compares what was set aside with the damaged bytes. The restart count tells the
 * passes apart.
 */
#include <map>

#include "community/data/stores/ZRNItemManager.h"
#include "platform/engine/base/Random.h"
#include "platform/engine/storage/FileUtils.h"
#include "platform/firebase/backend/LocalBackend.h"
#include "tests/game/GameTest.h"
#include "tools/drive/SampleCommunity.h"

namespace game {
namespace {

using firebase::LocalBackend;

enum class Damage { CutInHalf, CutNearTheEnd, Empty, Random };
// Indexed by a parameter's position in the suite's list of values, so both must keep the same
// order.
constexpr const char* damageNames[] = {"CutInHalf", "CutNearTheEnd", "Empty", "Random"};

std::string damaged(std::string bytes, Damage damage) {
    switch (damage) {
    case Damage::CutInHalf: return bytes.substr(0, bytes.size() / 2);
    // Of 1000 bytes, 1000 - 4 - 10 = 986 stay.
    case Damage::CutNearTheEnd: return bytes.substr(0, bytes.size() - 4 - bytes.size() / 100);
    case Damage::Empty: return "";
    // Keeps the length and replaces each byte.
    case Damage::Random: std::ranges::generate(bytes, [] { return static_cast<char>(randomNumber()); });
    }
    return bytes;
}

class DamagedFilesTest : public GameTest, public testing::WithParamInterface<Damage> {
protected:
    // The files must be damaged before the app starts, so useEverything() launches it instead.
    DamagedFilesTest() { launchesInSetUp = false; }

    /// Reads and saves every file that the app keeps.
    void useEverything() {
        launch();
        press("START");
        playToTheEnd();
        for (const char* page : {"setup-input", "player-editor", "penalty-editor"}) open(page);
        drive::signInAs();
        community::ZRNItemManager::Instance()->saveInGameData(3, drive::makeSet("Set", {"Entry"}));
        drive::waitForStore();
    }
};

TEST_P(DamagedFilesTest, TheAppStartsAndKeepsEachAside) {
    if (restartCount() == 0) {
        useEverything();
        // Moves what the write-ahead log holds into the database file, as the log itself is
        // skipped below.
        LocalBackend::run("PRAGMA wal_checkpoint(TRUNCATE)");
        return restart();
    }

    // Kept for the comparison at the end, since random damage can't be made again.
    std::map<std::string, std::string> files;
    for (const std::filesystem::path& path : std::filesystem::directory_iterator(dataDirectory())) {
        const std::string name = path.filename();
        const bool isCompanion = name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-lock");
        if (is_regular_file(path) && !isCompanion) files[name] = damaged(readFile(name), GetParam());
    }
    for (const char* name : {"player_0.plist", "penalty_0.plist", "player.plist", "penalty.plist", "result.plist",
                             "theme.plist", "user_defaults.json", "cloud.sqlite"}) {
        // A file that was never saved would otherwise go untested unnoticed.
        ASSERT_TRUE(files.contains(name)) << name;
    }
    for (const auto& [name, bytes] : files) writeFile(name, bytes);

    useEverything();
    for (const auto& [name, bytes] : files) {
        EXPECT_TRUE(FileUtils::getInstance()->readFile(dataDirectory() / (name + ".damaged")) == bytes) << name;
        EXPECT_NE(readFile(name), "") << name;
    }
    // Two games were played, but only the one after the damage counts.
    EXPECT_EQ(ResultHistory::read().size(), 1U);
    EXPECT_EQ(LocalBackend::run("SELECT uid FROM accounts").size(), 1U);
}

INSTANTIATE_TEST_SUITE_P(Every, DamagedFilesTest,
                         testing::Values(Damage::CutInHalf, Damage::CutNearTheEnd, Damage::Empty, Damage::Random),
                         [](const auto& info) { return damageNames[info.index]; });

}  // namespace
}  // namespace game
