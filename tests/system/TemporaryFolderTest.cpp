#include <gmock/gmock.h>

#include <filesystem>
#include <iostream>

#include "tests/support/EmptyTmp.h"

namespace {

namespace fs = std::filesystem;

// The JVM keeps its performance data in /tmp whatever TMPDIR says, and so does each Java tool that a test starts,
// unless it is told not to. The tests' own folders are removed when they end, so nothing is left.
TEST(TemporaryFolderTest, TheTestsThatStartAJavaToolLeaveTmpAsTheyFoundIt) {
    const fs::path executables = fs::read_symlink("/proc/self/exe").parent_path();
    const auto run = support::runOverAnEmptyTmp(
        "qorvex_formats_tests --gtest_filter=HttpBridgeTest.OnlyATrustedCertificateForTheRightHostIsAccepted",
        {executables, SOURCE_DIRECTORY});
    if (!run.ran) {
        std::cout
            << "Unchecked: this system allows neither a user nor a mount namespace, for a /tmp of the test's own\n";
        return;
    }
    ASSERT_EQ(run.run.status, 0) << run.run.output;
    EXPECT_THAT(run.left, testing::IsEmpty());
}

}  // namespace
