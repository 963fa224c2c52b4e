#include <gmock/gmock.h>

#include <filesystem>
#include <regex>
#include <string>

#include "tests/support/Shell.h"
#include "tests/support/TestProcess.h"

namespace {

/// A second for the store's wait, and half a second for a busy machine; the sanitize build draws far slower. A command
/// that the wipe held past the rendering thread's second is refused anyway, which the test tells apart.
#ifdef LADDER_SANITIZE
constexpr int commandBound = 3000;
#else
constexpr int commandBound = 1500;
#endif

/// A store of 320 MB, half of it deleted, whose wipe is owed, as a sign-in that rewrote an account leaves it when a
/// reader stopped the wipe. The driver opens the community every half second from its start, and prints how long each
/// command took; then its input ends, which quits it.
constexpr char script[] = R"script(
    printf 'open community\n' | ladder-drive --data-dir store >/dev/null 2>&1 || exit 3
    sqlite3 store/cloud.sqlite "
        CREATE TABLE filler (bytes);
        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 80000)
        INSERT INTO filler SELECT randomblob(4000) FROM n;
        DELETE FROM filler WHERE rowid % 2 = 0;
        REPLACE INTO properties VALUES ('wipe_owed', '')" || exit 4
    milliseconds() { echo $(( ${EPOCHREALTIME/./} / 1000 )); }
    # The leak check of the sanitize build at the end has nothing to do with the store.
    coproc drive { LSAN_OPTIONS=detect_leaks=0 ladder-drive --data-dir store 2>&1; }
    for command in 1 2 3 4 5 6 7 8; do
        start=$(milliseconds)
        printf 'open community\nstats\n' >&"${drive[1]}"
        while read -r line <&"${drive[0]}"; do
            case $line in rss_kb*) break ;; ladder-drive:*) echo "said: $line" ;; esac
        done
        echo "took $(( $(milliseconds) - start ))"
        # The pace of the commands, which nothing else waits for.
        sleep 0.5
    done
    quit=$(milliseconds)
    pid=$drive_PID
    exec {drive[1]}>&-
    wait "$pid"
    echo "ended with $? after $(( $(milliseconds) - quit ))"
    sqlite3 store/cloud.sqlite "SELECT 'owed' FROM properties WHERE name = 'wipe_owed'"
)script";

// The wipe copies the log into the file and empties it, in tries that each keep writers out only briefly: the first
// commands of a start wait for it no longer than for any other write, and the quit neither waits for it nor leaves it
// owed.
TEST(LargeStoreWipeTest, TheCommunityOpensEveryHalfSecondWhileTheWipeRunsAndTheGameIsGoneSoonAfterItsQuit) {
    std::filesystem::current_path(support::temporaryDirectory());
    std::filesystem::create_directory("store");
    if (std::filesystem::space(".").available < (uintmax_t{1} << 30)) {
        GTEST_SKIP() << "Unchecked: the folder of the test has less than 1 GB of room for the store";
    }
    const auto run = support::runShell(script);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_THAT(run.output, testing::Not(testing::HasSubstr("said:"))) << "nothing refused";
    const std::regex took("took ([0-9]+)\n");
    int commands = 0;
    for (auto match = std::sregex_iterator(run.output.begin(), run.output.end(), took); match != std::sregex_iterator();
         ++match, ++commands) {
        EXPECT_LT(std::stoi((*match)[1]), commandBound) << "command " << commands + 1 << " of\n" << run.output;
    }
    EXPECT_EQ(commands, 8) << run.output;
    std::smatch ended;
    ASSERT_TRUE(std::regex_search(run.output, ended, std::regex("ended with 0 after ([0-9]+)\n"))) << run.output;
    EXPECT_LT(std::stoi(ended[1]), 2000) << run.output;
    // Done, not only gone.
    EXPECT_THAT(run.output, testing::Not(testing::HasSubstr("owed"))) << run.output;
}

}  // namespace
