#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <latch>
#include <mutex>
#include <semaphore>
#include <sstream>
#include <thread>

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

}  // namespace
