#include <gmock/gmock.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>
#include <fstream>
#include <map>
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
    game_window >/dev/null || { kill $!; exit 3; }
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

/// When a file was made or last renamed, in nanoseconds.
using Made = long long;

/// The files of the shared temporary folder, and of the folders of the JVM's performance data there, by name. A name
/// may be left over from an earlier process with the same number, which a file of this one replaces: the time tells
/// them apart, and the inode may be the same.
std::map<std::string, Made> sharedTemporaryFiles() {
    std::map<std::string, Made> files;
    const auto note = [&](const fs::path& path, const std::string& name) {
        struct stat status {};
        if (lstat(path.c_str(), &status) == 0)
            files.emplace(name, status.st_ctim.tv_sec * 1'000'000'000LL + status.st_ctim.tv_nsec);
    };
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(sharedTemporary, error)) {
        const std::string name = entry.path().filename();
        note(entry.path(), name);
        if (!name.starts_with("hsperfdata_")) continue;
        for (const auto& inner : fs::directory_iterator(entry.path(), error))
            note(inner.path(), name + '/' + inner.path().filename().string());
    }
    return files;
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
    const std::map<std::string, Made> before = sharedTemporaryFiles();
    const Start start = startAndQuitTheRealProgram();
    ASSERT_EQ(start.run.status, 0) << start.run.output;
    ASSERT_GT(start.pid, 0);

    const std::regex namesThePid("(.*[^0-9])?" + std::to_string(start.pid) + "([^0-9].*)?");
    std::set<std::string> left;
    for (const auto& [name, made] : sharedTemporaryFiles()) {
        const auto earlier = before.find(name);
        const bool isNew = earlier == before.end() || earlier->second != made;
        if (isNew && std::regex_match(name, namesThePid)) left.insert(name);
    }
    EXPECT_THAT(left, testing::IsEmpty());
}

}  // namespace
