#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/Shell.h"
#include "tests/support/TestProcess.h"

namespace {

namespace fs = std::filesystem;

/// The status with which the script says that this system lets it make no /tmp of its own.
constexpr int noPrivateFolder = 77;

// In a mount namespace of its own, over an empty /tmp, so that nothing that other processes write there counts. A user
// namespace gives one to any user; root needs none, as in a chroot that allows no user namespace. The folder of the
// test, when it lies in /tmp, is put back where it was: "." still names it once the new /tmp hides it. It holds all
// that the build reads of this checkout, which may lie in /tmp too.
constexpr char configureAndBuildOverAnEmptyTmp[] = R"(
    for private in "unshare --user --map-root-user --mount" "unshare --mount"; do
        $private sh -c "mount -t tmpfs empty /tmp" 2>/dev/null && break
    done || exit 77
    $private bash -c '
        mount -t tmpfs empty /tmp || exit 1
        if [[ $0 == /tmp/* ]]; then
            mkdir -p "$0" && mount --no-canonicalize --bind . "$0" || exit 1
        fi
        cd "$0" && cmake -G Ninja -S project -B build >/dev/null && cmake --build build >/dev/null &&
            find /tmp -mindepth 1 -path "$0" -prune -o -printf "left %p\\n"
    ' "$PWD"
)";

// The Java half is built through the same file, which finds the JDK too.
TEST(BuildTest, NeitherTheConfigureStepNorTheBuildOfAJavaArchiveWritesToTmp) {
    const fs::path project = support::temporaryDirectory() / "project";
    create_directories(project / "src/probe");
    copy_file(fs::path(SOURCE_DIRECTORY) / "cmake/Java.cmake", project / "Java.cmake");
    std::ofstream(project / "CMakeLists.txt") << "cmake_minimum_required(VERSION 3.25)\n"
                                                 "project(probe NONE)\n"
                                                 "include(${PROJECT_SOURCE_DIR}/Java.cmake)\n"
                                                 "set(JAVA_LIBRARIES ${PROJECT_SOURCE_DIR})\n"
                                                 "add_java_archive(probe probe.jar ${PROJECT_SOURCE_DIR}/src)\n";
    std::ofstream(project / "src/probe/Probe.java") << "package probe;\n\npublic final class Probe {}\n";

    const auto run =
        support::runShell("cd '" + support::temporaryDirectory().string() + "' && " + configureAndBuildOverAnEmptyTmp);
    if (run.status == noPrivateFolder) {
        std::cout
            << "Unchecked: this system allows neither a user nor a mount namespace, for a /tmp of the test's own\n";
        return;
    }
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
