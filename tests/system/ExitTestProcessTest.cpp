#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <latch>
#include <mutex>
#include <regex>
#include <semaphore>
#include <sstream>
#include <thread>

#include "tests/support/Shell.h"
#include "tests/support/TestProcess.h"

namespace {

// Far longer than the other thread takes to let go, however busy the machine.
constexpr auto lockPatience = std::chrono::seconds(30);

/// Another thread holds a lock when the exit test begins, as any thread of the JVM, the HTTP client or a loopback
/// server may hold the allocator's lock at any moment.
class LockedByAnotherThreadTest : public testing::Test {
protected:
    LockedByAnotherThreadTest() { holding.wait(); }
    ~LockedByAnotherThreadTest() override { asked.release(); }

    std::timed_mutex lock;
    std::latch holding{1};
    // Not a condition variable, whose own lock a copy of the process could find held as well.
    std::binary_semaphore asked{0};
    std::jthread neighbour{[this] {
        const std::lock_guard held(lock);
        holding.count_down();
        asked.acquire();
    }};
};

// A copy of the process as it was would find the lock held by a thread that the copy lacks, and wait for ever.
TEST_F(LockedByAnotherThreadTest, TheProcessThatIsToEndCanTakeTheLock) {
    const auto takeTheLock = [this] {
        asked.release();
        _exit(lock.try_lock_for(lockPatience) ? 0 : 1);
    };
    EXPECT_EXIT(takeTheLock(), testing::ExitedWithCode(0), "");
}

TEST(ExitTestProcessTest, TheProcessThatIsToEndHasTheTestsDirectoryAndRestarts) {
    if (support::restartCount() == 0) return support::restart();
    const auto leaveAMark = [] {
        std::ofstream(support::temporaryDirectory() / "mark") << support::restartCount();
        _exit(0);
    };
    EXPECT_EXIT(leaveAMark(), testing::ExitedWithCode(0), "");
    std::ostringstream mark;
    mark << std::ifstream(support::temporaryDirectory() / "mark").rdbuf();
    EXPECT_EQ(mark.str(), "1");
}

// Set in the copy of this program in which the next test hangs.
constexpr char hangingVariable[] = "LADDER_TEST_HANGS";

// The copy's test hangs within a fraction of a second of its start, so a limit of 10 s, which it is taken to pass at
// 8.5 s, leaves room for a busy machine; and a copy that is not ended by then has surely missed its time.
TEST(TimeLimitTest, AHangingTestTellsWhereItIsAndLeavesNoFolderBehind) {
    if (std::getenv(hangingVariable)) {
        std::ofstream(support::temporaryDirectory() / "left") << "not yet removed";
        std::cout << "In " << support::temporaryDirectory().string() << std::endl;
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        std::jthread reader([&] {
            pthread_setname_np(pthread_self(), "reader");
            char byte = 0;
            std::ignore = read(ends[0], &byte, 1);
        });
        const pid_t child = fork();
        if (child == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            raise(SIGSTOP);
            _exit(0);
        }
        // Never told of a child that has only stopped.
        waitpid(child, nullptr, 0);
        return;
    }

    const std::string program = std::filesystem::read_symlink("/proc/self/exe");
    const auto copy = support::runShell(std::string(hangingVariable) + "=1 LADDER_TEST_TIME_LIMIT=10 timeout 60 '" +
                                        program + "' --gtest_filter=TimeLimitTest.*");
    const std::string& output = copy.output;
    EXPECT_EQ(copy.status, EXIT_FAILURE) << output;
    EXPECT_THAT(output,
                testing::ContainsRegex("TIMEOUT.*TimeLimitTest.AHangingTestTellsWhereItIsAndLeavesNoFolderBehind "
                                       "has run for [0-9]+ s of the 10 s"));
    // The test's thread waits for its child, which is stopped, while another waits to read.
    std::smatch reader;
    ASSERT_TRUE(std::regex_search(output, reader, std::regex("Thread ([0-9]+) reader: waiting"))) << output;
    EXPECT_THAT(output, testing::ContainsRegex("Thread [0-9]+ [^\n]*: stopped"));
    EXPECT_THAT(output, testing::HasSubstr("Stack of thread " + reader[1].str() + ":\n"));
    EXPECT_THAT(output,
                testing::HasSubstr("TimeLimitTest_AHangingTestTellsWhereItIsAndLeavesNoFolderBehind_Test::TestBody"));
    EXPECT_THAT(output, testing::HasSubstr("End of thread " + reader[1].str() + ".\n"));

    std::smatch folder;
    ASSERT_TRUE(std::regex_search(output, folder, std::regex("In ([^\n]+)\n"))) << output;
    EXPECT_FALSE(std::filesystem::exists(folder[1].str())) << folder[1];
}

}  // namespace
