#include <gmock/gmock.h>
#include <sys/types.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "tests/support/Shell.h"
#include "tests/support/TestProcess.h"
#include "tests/support/VirtualDisplay.h"

namespace {

namespace fs = std::filesystem;

// Quits once the window shows, as closing it would: SDL turns the signal into the same request.
constexpr char startAndQuit[] = R"(
    ladder --size 320x480 --lang en --data-dir . &
    echo $! >pid
    timeout 60 xdotool search --sync --onlyvisible --name '^Ladder$' >/dev/null || { kill $!; exit 3; }
    kill $!
    wait $!
)";

// The JVM puts what it shares with other processes here, whatever TMPDIR says.
const fs::path sharedTemporary = "/tmp";

struct Start {
    drive::ChildProcess run;
    pid_t pid = 0;
};

Start startAndQuitTheRealProgram() {
    support::startVirtualDisplay();
    current_path(support::temporaryDirectory());
    Start start{support::runShell(startAndQuit)};
    std::ifstream("pid") >> start.pid;
    return start;
}

/// The names in the shared temporary folder, and in the folders of the JVM's performance data there.
std::set<std::string> sharedTemporaryNames() {
    std::set<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(sharedTemporary, error)) {
        const std::string name = entry.path().filename();
        names.insert(name);
        if (!name.starts_with("hsperfdata_")) continue;
        for (const auto& inner : fs::directory_iterator(entry.path(), error))
            names.insert(name + '/' + inner.path().filename().string());
    }
    return names;
}

TEST(StartAndQuitTest, PrintNothingButTheDebugLinesOfADebugBuild) {
    const Start start = startAndQuitTheRealProgram();
    ASSERT_EQ(start.run.status, 0) << start.run.output;
#ifdef NDEBUG
    EXPECT_EQ(start.run.output, "");
#else
    EXPECT_THAT(start.run.output, testing::MatchesRegex("([VD]/[^\n]*\n)*")) << "only debug lines";
#endif
}

// Other processes come and go in the shared folder meanwhile, so only what names the program's process counts.
TEST(StartAndQuitTest, LeaveTheSharedTemporaryFolderAsTheyFoundIt) {
    const std::set<std::string> before = sharedTemporaryNames();
    const Start start = startAndQuitTheRealProgram();
    ASSERT_EQ(start.run.status, 0) << start.run.output;
    ASSERT_GT(start.pid, 0);

    const std::regex namesThePid("(.*[^0-9])?" + std::to_string(start.pid) + "([^0-9].*)?");
    std::set<std::string> left;
    for (const std::string& name : sharedTemporaryNames())
        if (!before.contains(name) && std::regex_match(name, namesThePid)) left.insert(name);
    EXPECT_THAT(left, testing::IsEmpty());
}

}  // namespace
