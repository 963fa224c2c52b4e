#include <gmock/gmock.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/syscall.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "tests/support/EmptyTmp.h"
#include "tests/support/PrivateMounts.h"
#include "tests/support/Shell.h"
#include "tests/support/TestProcess.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

/// Has the process refuse every mount with EPERM, as the filters of many containers do, but the change of a mount's
/// propagation, which the `unshare` tool makes. What the process starts inherits it.
bool refuseMounts() {
    constexpr uint32_t propagations = MS_PRIVATE | MS_SLAVE | MS_SHARED | MS_UNBINDABLE;
    std::vector<sock_filter> filter{
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_mount, 0, 4),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[3])),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, propagations, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EPERM),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
    };
    for (const uint32_t call : {SYS_fsopen, SYS_fsmount, SYS_move_mount, SYS_open_tree, SYS_mount_setattr}) {
        filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, call, 0, 1));
        filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EPERM));
    }
    filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    const sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// Run by the next test in copies of this program, with TMPDIR a link.
TEST(EmptyTmpTest, ShowsTheTestsFolderAndTellsWhatElseIsLeftInTmp) {
    std::ofstream(support::temporaryDirectory() / "mark") << "kept";
    const auto run = support::runOverAnEmptyTmp(
        "test -d \"${TMPDIR:-/tmp}\" && cat mark && echo && mkdir -p /tmp/stray/within && touch /tmp/file");
    if (!run.ran) {
        std::cout << "Unchecked: " << run.unavailable << ", for a /tmp of the test's own\n";
        return;
    }
    EXPECT_EQ(run.run.status, 0) << run.run.output;
    EXPECT_THAT(run.run.output, testing::StartsWith("kept\n"));
    EXPECT_THAT(run.left, testing::UnorderedElementsAre("/tmp/file", "/tmp/stray", "/tmp/stray/within"));
}

// A link inside /tmp is hidden by the empty one, where the commands may still look for it; a path elsewhere does not
// start with /tmp, although it leads there.
TEST(EmptyTmpTest, AlsoWhereTheTemporaryFolderIsReachedThroughALink) {
    const fs::path program = fs::read_symlink("/proc/self/exe");
    const fs::path target = fs::canonical(fs::temp_directory_path());
    fs::create_directory_symlink(target, support::temporaryDirectory() / "link");
    for (const fs::path& link :
         {support::temporaryDirectory() / "link", fs::path("/proc/self/root" + target.string())}) {
        const auto copy = support::runShell("TMPDIR='" + link.string() + "' '" + program.string() +
                                            "' --gtest_filter=EmptyTmpTest.ShowsTheTestsFolder*");
        EXPECT_EQ(copy.status, 0) << link << '\n' << copy.output;
    }
}

// A namespace can be made where nothing can be mounted in it: each test that needs a mount says so, or does without.
// Where this system gives no namespace in the first place, as a chroot whose root is not a mount point, the reason is
// that one, which the refused mounts never come to.
TEST(PrivateMountsTest, WhereMountsAreRefusedTheTestsThatNeedOneSaySoAndPass) {
    const fs::path executables = fs::read_symlink("/proc/self/exe").parent_path();
    const std::string here = support::PrivateMounts({"/tmp"}).unavailable();
    const std::string refused = here.empty() || here.starts_with("this system makes a mount namespace")
                                    ? "this system makes a mount namespace but refuses a mount in it over "
                                    : here.substr(0, here.find(" ("));
    const struct {
        std::string tests;
        std::string told;
    } cases[] = {
        {"system_tests --gtest_filter=EmptyTmpTest.ShowsTheTestsFolder*",
         "Unchecked: " + refused + (here.empty() ? "/tmp (Operation not permitted)" : "")},
        {"tools_drive_tests --gtest_filter=LadderDriveTest.TellsAPageThatCannotOpenAndGoesOn",
         "With a limit on the size of files, as " + refused},
        {"community_data_tests --gtest_filter=VoteOnASmallDiskTest.AVoteAndItsNoteAgree*", "Unchecked: " + refused},
    };
    for (const auto& [tests, told] : cases) {
        const auto run = support::runShell("'" + executables.string() + "'/" + tests, refuseMounts);
        EXPECT_EQ(run.status, 0) << tests << '\n' << run.output;
        EXPECT_THAT(run.output, HasSubstr(told)) << tests;
    }
}

}  // namespace
