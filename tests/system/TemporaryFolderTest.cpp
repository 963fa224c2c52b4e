#include <gmock/gmock.h>

#include <filesystem>
#include <iostream>

#include "tests/support/EmptyTmp.h"

namespace {

namespace fs = std::filesystem;

// The JVM keeps its performance data in /tmp whatever TMPDIR says, and so does each Java tool that a test starts,
// unless it is told not to; and a sound server's client without a folder of the user's session makes one there. The
// tests' own folders are removed when they end, so nothing is left.
TEST(TemporaryFolderTest, TheTestsThatStartOtherProgramsLeaveTmpAsTheyFoundIt) {
    const fs::path executables = fs::read_symlink("/proc/self/exe").parent_path();
    const char* const tests[] = {
        "qorvex_formats_tests --gtest_filter=HttpBridgeTest.OnlyATrustedCertificateForTheRightHostIsAccepted",
        "env -u XDG_RUNTIME_DIR platform_engine_tests --gtest_filter=AudioEngineTest.AMachineWithoutSound*",
    };
    for (const char* test : tests) {
        const auto run = support::runOverAnEmptyTmp(test, {executables, SOURCE_DIRECTORY});
        if (!run.ran) {
            std::cout << "Unchecked: " << run.unavailable << ", for a /tmp of the test's own\n";
            return;
        }
        EXPECT_EQ(run.run.status, 0) << test << '\n' << run.run.output;
        EXPECT_THAT(run.left, testing::IsEmpty()) << test;
    }
}

}  // namespace
