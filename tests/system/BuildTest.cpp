#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <iostream>

#include "tests/support/EmptyTmp.h"
#include "tests/support/TestProcess.h"

namespace {

namespace fs = std::filesystem;

// The Java half is built through the same file, which finds the JDK too. The project holds a copy of it, since the
// checkout may lie in the /tmp that the build cannot see.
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

    const auto build =
        support::runOverAnEmptyTmp("cmake -G Ninja -S project -B build >/dev/null && cmake --build build >/dev/null");
    if (!build.ran) {
        std::cout << "Unchecked: " << build.unavailable << ", for a /tmp of the test's own\n";
        return;
    }
    ASSERT_EQ(build.run.status, 0) << build.run.output;
    ASSERT_TRUE(fs::exists(support::temporaryDirectory() / "build/probe.jar"));
    EXPECT_THAT(build.left, testing::IsEmpty());
}

}  // namespace
