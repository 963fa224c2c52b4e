#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <latch>
#include <mutex>
#include <optional>
#include <regex>
#include <semaphore>
#include <sstream>
#include <thread>

#include "tests/support/Shell.h"
#include "tests/support/TestProcess.h"
#include "tools/drive/ChildProcess.h"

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

// Set in the copy of this program in which the next tests hang.
constexpr char hangingVariable[] = "LADDER_TEST_HANGS";

/// Starts a process whose parent ends at once, and which ignores a request to end, as a daemon that a test starts may;
/// gives its number.
pid_t startAnOrphan() {
    int ends[2];
    if (pipe(ends) != 0) return 0;
    const pid_t parent = fork();
    if (parent == 0) {
        if (fork() == 0) {
            std::signal(SIGTERM, SIG_IGN);
            std::signal(SIGINT, SIG_IGN);
            // Not the test's output, whose end the test's parent awaits.
            const int nowhere = open("/dev/null", O_WRONLY);
            dup2(nowhere, STDOUT_FILENO);
            dup2(nowhere, STDERR_FILENO);
            const pid_t self = getpid();
            std::ignore = write(ends[1], &self, sizeof self);
            for (;;) pause();
        }
        _exit(0);
    }
    waitpid(parent, nullptr, 0);
    pid_t orphan = 0;
    std::ignore = read(ends[0], &orphan, sizeof orphan);
    close(ends[0]);
    close(ends[1]);
    return orphan;
}

/// What the hanging copy tells: where its folder is, and the processes that it started.
struct Hang {
    std::string folder;
    pid_t stopped = 0;
    pid_t orphan = 0;
};

/// In the copy: leaves a file in the test's folder, starts a child that stops and a process whose parent ends, tells
/// them, and waits for the stopped child, which never ends.
void hangWithAStoppedChildAndAnOrphan() {
    std::ofstream(support::temporaryDirectory() / "left") << "not yet removed";
    const pid_t stopped = fork();
    if (stopped == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        raise(SIGSTOP);
        _exit(0);
    }
    const pid_t orphan = startAnOrphan();
    std::cout << "In " << support::temporaryDirectory().string() << ", started " << stopped << " and " << orphan
              << std::endl;
    // Never told of a child that has only stopped.
    waitpid(stopped, nullptr, 0);
}

std::optional<Hang> hangIn(const std::string& output) {
    std::smatch match;
    if (!std::regex_search(output, match, std::regex("In ([^\n]+), started ([0-9]+) and ([0-9]+)\n"))) return {};
    return Hang{match[1], std::stoi(match[2]), std::stoi(match[3])};
}

/// Whether the process has ended and been waited for.
bool isGone(pid_t process) {
    return kill(process, 0) != 0 && errno == ESRCH;
}

// The copy's test hangs within a fraction of a second of its start, so a limit of 10 s, which it is taken to pass at
// 8.5 s, leaves room for a busy machine; and a copy that is not ended by then has surely missed its time.
TEST(TimeLimitTest, AHangingTestTellsWhereItIsAndLeavesNoFolderBehind) {
    if (std::getenv(hangingVariable)) {
        std::jthread reader([] {
            pthread_setname_np(pthread_self(), "reader");
            int ends[2];
            char byte = 0;
            if (pipe(ends) == 0) std::ignore = read(ends[0], &byte, 1);
        });
        return hangWithAStoppedChildAndAnOrphan();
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

    const std::optional<Hang> hang = hangIn(output);
    ASSERT_TRUE(hang) << output;
    EXPECT_FALSE(std::filesystem::exists(hang->folder)) << hang->folder;
    // Listed, and ended, although its parent had ended and it ignores a request to end.
    EXPECT_THAT(output, testing::HasSubstr("Process " + std::to_string(hang->orphan) + ", "));
    EXPECT_TRUE(isGone(hang->orphan)) << hang->orphan;
}

/// In the copy: starts a process that keeps the test's output open and ignores a request to end, and one that, asked
/// to end, starts another in its place before it goes; tells both once each has taken its way with the request, and
/// passes.
void passLeavingAWriterAndAHeir() {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const auto tellReady = [&] {
        close(ready[0]);
        std::ignore = write(ready[1], "", 1);
        close(ready[1]);
    };
    const pid_t writer = fork();
    if (writer == 0) {
        std::signal(SIGTERM, SIG_IGN);
        tellReady();
        for (;;) pause();
    }
    const pid_t parent = fork();
    if (parent == 0) {
        std::signal(SIGTERM, [](int) {
            if (fork() == 0) {
                std::signal(SIGTERM, SIG_DFL);
                for (;;) pause();
            }
            _exit(0);
        });
        tellReady();
        for (;;) pause();
    }
    close(ready[1]);
    char byte = 0;
    for (int told = 0; told < 2 && read(ready[0], &byte, 1) == 1; ++told) {
    }
    close(ready[0]);
    std::cout << "Left " << writer << " and " << parent << std::endl;
}

// The heir is told in the copy's output as the runner lists it; the writer's end of the output never closes.
TEST(LeftRunningTest, WhatATestLeavesRunningIsEndedOnceItHasRunWhateverItDoes) {
    if (std::getenv(hangingVariable)) return passLeavingAWriterAndAHeir();

    const std::string program = std::filesystem::read_symlink("/proc/self/exe");
    // A runner that waited for the writer would take the test to hang at 17 s, and fail it.
    const auto copy = support::runShell(std::string(hangingVariable) + "=1 LADDER_TEST_TIME_LIMIT=20 timeout 60 '" +
                                        program + "' --gtest_filter=LeftRunningTest.*");
    EXPECT_EQ(copy.status, 0) << copy.output;
    std::smatch left;
    ASSERT_TRUE(std::regex_search(copy.output, left, std::regex("Left ([0-9]+) and ([0-9]+)\n"))) << copy.output;
    EXPECT_THAT(copy.output, testing::HasSubstr("What the test left running, which is ended:"));
    const std::regex listed("Process ([0-9]+), ");
    std::vector<pid_t> processes;
    for (auto it = std::sregex_iterator(copy.output.begin(), copy.output.end(), listed); it != std::sregex_iterator();
         ++it)
        processes.push_back(std::stoi((*it)[1]));
    // The writer, the parent and the heir, which came after the first two were asked to end.
    EXPECT_EQ(processes.size(), 3u) << copy.output;
    for (const pid_t process : processes) EXPECT_TRUE(isGone(process)) << process << '\n' << copy.output;
}

TEST(InterruptionTest, AnInterruptedTestEndsWhatItStartedAndRemovesItsFolder) {
    if (std::getenv(hangingVariable)) {
        // Into a file of GoogleTest's in /tmp, which the test's end leaves too.
        testing::internal::CaptureStderr();
        std::cout << "Capturing in " << std::filesystem::read_symlink("/proc/self/fd/2").string() << std::endl;
        return hangWithAStoppedChildAndAnOrphan();
    }

    const std::string program = std::filesystem::read_symlink("/proc/self/exe");
    // Ctrl-C of ctest reaches its process group; a kill of ctest leaves the runner without its parent.
    const struct {
        const char* interruption;
        bool toTheGroup;
        int signal;
        const char* told;
    } cases[] = {{"Ctrl-C", true, SIGINT, "by signal 2;"}, {"a kill of the parent", false, SIGKILL, "by signal 15;"}};
    setenv(hangingVariable, "1", 1);
    // Past which a copy that takes no interruption is ended all the same.
    setenv("LADDER_TEST_TIME_LIMIT", "60", 1);
    for (const auto& [interruption, toTheGroup, signal, told] : cases) {
        // As ctest, the parent of the runner, which makes a process group of its own.
        const auto parent = drive::ChildProcess::start([&] {
            execlp("timeout", "timeout", "60", program.c_str(), "--gtest_filter=InterruptionTest.*", nullptr);
            return EXIT_FAILURE;
        });
        std::string output;
        std::array<char, 4096> buffer{};
        ssize_t count = 0;
        const auto readMore = [&] {
            count = read(parent.output, buffer.data(), buffer.size());
            if (count > 0) output.append(buffer.data(), count);
            return count > 0 || (count < 0 && errno == EINTR);
        };
        while (!hangIn(output) && readMore()) {
        }
        const std::optional<Hang> hang = hangIn(output);
        ASSERT_TRUE(hang) << interruption << '\n' << output;
        EXPECT_TRUE(std::filesystem::exists(hang->folder / std::filesystem::path("left")));
        kill(toTheGroup ? -parent.id : parent.id, signal);
        while (readMore()) {
        }
        close(parent.output);
        drive::ChildProcess::wait(parent.id);

        EXPECT_THAT(output, testing::HasSubstr(told)) << interruption << '\n' << output;
        EXPECT_FALSE(std::filesystem::exists(hang->folder)) << interruption;
        for (const pid_t process : {hang->stopped, hang->orphan}) EXPECT_TRUE(isGone(process)) << interruption;
        std::smatch capture;
        ASSERT_TRUE(std::regex_search(output, capture, std::regex("Capturing in ([^\n]+)\n"))) << output;
        EXPECT_FALSE(std::filesystem::exists(capture[1].str())) << interruption << ": " << capture[1];
    }
}

}  // namespace
