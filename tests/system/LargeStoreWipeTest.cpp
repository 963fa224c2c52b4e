#include <gmock/gmock.h>

#include <filesystem>
#include <iostream>
#include <optional>
#include <regex>
#include <string>

#include "tests/support/Shell.h"
#include "tests/support/TestProcess.h"

namespace {

/// A store of 320 MB, half of it deleted, whose wipe is owed, as a sign-in that rewrote an account leaves it when a
/// reader stopped the wipe; with EARLIER=1, as an earlier version made it, which did not zero what it deleted. The
/// driver opens the community every half second from its start, COMMANDS times, and with UNTIL_WIPED=1 on while the
/// wipe is owed, as long as a busy machine takes over it; then its input ends, which quits it.
constexpr char script[] = R"script(
    printf 'open community\n' | ladder-drive --data-dir store >/dev/null 2>&1 || exit 3
    sqlite3 store/cloud.sqlite "
        CREATE TABLE filler (bytes);
        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 80000)
        INSERT INTO filler SELECT randomblob(4000) FROM n;
        DELETE FROM filler WHERE rowid % 2 = 0;
        REPLACE INTO properties VALUES ('wipe_owed', '')" || exit 4
    [ "$EARLIER" = 1 ] && { sqlite3 store/cloud.sqlite "DELETE FROM properties WHERE name = 'deletes_zeroed'" || exit 5; }
    milliseconds() { echo $(( ${EPOCHREALTIME/./} / 1000 )); }
    # The leak check of the sanitize build at the end has nothing to do with the store.
    coproc drive { LSAN_OPTIONS=detect_leaks=0 ladder-drive --data-dir store 2>&1; }
    owed() { sqlite3 -cmd '.timeout 5000' store/cloud.sqlite "SELECT 'owed' FROM properties WHERE name = 'wipe_owed'"; }
    command=0
    while [ $command -lt "$COMMANDS" ] || { [ "$UNTIL_WIPED" = 1 ] && [ $command -lt 200 ] && [ -n "$(owed)" ]; }; do
        # The pace of the commands, which nothing else waits for.
        [ $command = 0 ] || sleep 0.5
        command=$((command + 1))
        printf 'open community\nstats\n' >&"${drive[1]}"
        while read -r line <&"${drive[0]}"; do
            case $line in rss_kb*) break ;; ladder-drive:*) echo "said: $line" ;; esac
        done
        echo "done"
    done
    quit=$(milliseconds)
    pid=$drive_PID
    exec {drive[1]}>&-
    wait "$pid"
    echo "ended with $? after $(( $(milliseconds) - quit ))"
    sqlite3 store/cloud.sqlite "SELECT 'owed' FROM properties WHERE name = 'wipe_owed';
        SELECT 'kept ' || count(*) FROM filler; PRAGMA quick_check"
)script";

/// Runs the script in the test's folder after the variables that it is given; nothing where the folder has no room
/// for the store, which it says in one line.
std::optional<drive::ChildProcess> playOnALargeStore(const std::string& variables) {
    std::filesystem::current_path(support::temporaryDirectory());
    std::filesystem::create_directory("store");
    if (std::filesystem::space(".").available < (uintmax_t{1} << 30)) {
        std::cout << "Unchecked: the folder of the test has less than 1 GB of room for the store\n";
        return std::nullopt;
    }
    return support::runShell(variables + script);
}

// The wipe copies the log into the file and empties it, in tries that each keep writers out only briefly: the first
// commands of a start wait for it no longer than for any other write, and the quit neither waits for it nor leaves it
// owed.
TEST(LargeStoreWipeTest, TheCommunityOpensEveryHalfSecondWhileTheWipeRunsAndTheGameIsGoneSoonAfterItsQuit) {
    const auto played = playOnALargeStore("EARLIER=0 COMMANDS=8 UNTIL_WIPED=1\n");
    if (!played) return;
    const drive::ChildProcess& run = *played;
    ASSERT_EQ(run.status, 0) << run.output;
    // That no command waited for the store longer than any other write does, a second, is what "nothing refused" says,
    // as the rendering thread's call gives up then; the rest of a command's time is the processor's, which takes as
    // long as the machine is busy.
    EXPECT_THAT(run.output, testing::Not(testing::HasSubstr("said:"))) << "nothing refused";
    const std::string done = "done\n";
    int commands = 0;
    for (size_t at = run.output.find(done); at != std::string::npos; at = run.output.find(done, at + 1)) ++commands;
    EXPECT_GE(commands, 8) << run.output;
    std::smatch ended;
    ASSERT_TRUE(std::regex_search(run.output, ended, std::regex("ended with 0 after ([0-9]+)\n"))) << run.output;
    EXPECT_LT(std::stoi(ended[1]), 2000) << run.output;
    // Done, not only gone.
    EXPECT_THAT(run.output, testing::Not(testing::HasSubstr("owed"))) << run.output;
    EXPECT_THAT(run.output, testing::HasSubstr("kept 40000\nok\n"));
}

// An earlier version's store is rewritten whole, which takes seconds on a large one. The quit stops the rewrite, or
// waits two seconds at most for the copy of its log, and the store is left whole, rewritten or still owing the wipe,
// which the next start finishes.
TEST(LargeStoreWipeTest, AQuitWhileAnEarlierVersionsStoreIsRewrittenEndsTheGameWithinTwoSecondsAndKeepsTheStore) {
    const auto played = playOnALargeStore("EARLIER=1 COMMANDS=1 UNTIL_WIPED=0\n");
    if (!played) return;
    const drive::ChildProcess& run = *played;
    ASSERT_EQ(run.status, 0) << run.output;
    std::smatch ended;
    ASSERT_TRUE(std::regex_search(run.output, ended, std::regex("ended with 0 after ([0-9]+)\n"))) << run.output;
    // The two seconds of the wait, where the quit finds the rewrite copying its log into the file, which nothing can
    // stop, and a second for a busy machine.
    EXPECT_LT(std::stoi(ended[1]), 3000) << run.output;
    EXPECT_THAT(run.output, testing::EndsWith("kept 40000\nok\n"));
}

}  // namespace
