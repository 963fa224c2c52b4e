#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/Shell.h"
#include "tests/support/TestProcess.h"

namespace {

namespace fs = std::filesystem;

/// The status with which the script says that it could not make a /tmp of its own.
constexpr int noPrivateFolder = 77;

// In a mount namespace of its own, over an empty /tmp, so that nothing that other processes write there counts. The
// folder of the test, when it lies in /tmp, is put back where it was: "." still names it once the new /tmp hides it.
constexpr char configureAndBuildOverAnEmptyTmp[] = R"(
    unshare --user --map-root-user --mount true 2>/dev/null || exit 77
    unshare --user --map-root-user --mount bash -c '
        mount -t tmpfs empty /tmp || exit 77
        if [[ $0 == /tmp/* ]]; then
            mkdir -p "$0" && mount --no-canonicalize --bind . "$0" || exit 77
        fi
        cd "$0" && cmake -G Ninja -S project -B build >/dev/null && cmake --build build >/dev/null &&
            find /tmp -mindepth 1 -path "$0" -prune -o -printf "left %p\\n"
    ' "$PWD"
)";

// The Java half is built through the same file, which finds the JDK too.
TEST(BuildTest, NeitherTheConfigureStepNorTheBuildOfAJavaArchiveWritesToTmp) {
    const fs::path project = support::temporaryDirectory() / "project";
    create_directories(project / "src/probe");
    std::ofstream(project / "CMakeLists.txt") << "cmake_minimum_required(VERSION 3.25)\n"
                                                 "project(probe NONE)\n"
                                                 "include(" SOURCE_DIRECTORY
                                                 "/cmake/Java.cmake)\n"
                                                 "set(JAVA_LIBRARIES ${PROJECT_SOURCE_DIR})\n"
                                                 "add_java_archive(probe probe.jar ${PROJECT_SOURCE_DIR}/src)\n";
    std::ofstream(project / "src/probe/Probe.java") << "package probe;\n\npublic final class Probe {}\n";

    const auto run =
        support::runShell("cd '" + support::temporaryDirectory().string() + "' && " + configureAndBuildOverAnEmptyTmp);
    ASSERT_NE(run.status, noPrivateFolder) << "a user and mount namespace, with a /tmp of its own, could not be made:\n"
                                           << run.output;
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_TRUE(fs::exists(support::temporaryDirectory() / "build/probe.jar"));

    // What leads to the test's folder is no leftover.
    std::vector<std::string> left;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with("left ")) continue;
        const std::string path = line.substr(5);
        if (!(support::temporaryDirectory().string() + '/').starts_with(path + '/')) left.push_back(path);
    }
    EXPECT_THAT(left, testing::IsEmpty());
}

}  // namespace
