#include <gmock/gmock.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "tests/support/Shell.h"
#include "tests/support/TestProcess.h"

namespace {

using std::filesystem::perms;
using testing::HasSubstr;

/// A search path with only what the script needs to look, so that no apt-get is in reach, and a sudo only if asked for.
std::string searchPath(bool withRefusingSudo) {
    const auto folder = support::temporaryDirectory() / (withRefusingSudo ? "refusing" : "plain");
    if (create_directories(folder)) {
        for (const char* tool : {"bash", "dpkg-query"})
            create_symlink(std::filesystem::path("/usr/bin") / tool, folder / tool);
        if (withRefusingSudo) {
            std::ofstream(folder / "sudo") << "#!/bin/sh\nexit 1\n";
            permissions(folder / "sudo", perms::owner_all | perms::group_read | perms::group_exec | perms::others_read |
                                             perms::others_exec);
        }
    }
    return folder;
}

/// As root, the script runs as nobody; nothing prefixes it for anybody else.
std::string asAnybodyButRoot() {
    return geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups -- " : "";
}

TEST(SetupScriptTest, WithoutRootOrSudoItSaysWhatToDoBeforeTryingAnything) {
    // A copy, which that user can read wherever the project lies.
    permissions(support::temporaryDirectory(), perms::others_read | perms::others_exec,
                std::filesystem::perm_options::add);
    const std::string script = support::temporaryDirectory() / "setup";
    copy_file(std::filesystem::path(SOURCE_DIRECTORY) / "scripts/setup", script);
    permissions(script, perms::others_read | perms::others_exec, std::filesystem::perm_options::add);

    const std::string absent = "ladder-no-such-package";
    const struct {
        std::string arguments;
        bool withRefusingSudo;
        int status;
        const char* says;
    } cases[] = {
        {"", false, 0, ""},  // with nothing missing, nothing is needed
        {absent, false, 1, "run it as root, or install sudo and be allowed to use it"},
        {absent, true, 1, "run it as root, or install sudo and be allowed to use it"},
    };
    for (const auto& [arguments, withRefusingSudo, status, says] : cases) {
        const auto run = support::runShell(asAnybodyButRoot() + "env PATH=" + searchPath(withRefusingSudo) + ' ' +
                                           script + ' ' + arguments);
        EXPECT_EQ(run.status, status) << arguments << ' ' << withRefusingSudo << '\n' << run.output;
        EXPECT_THAT(run.output, HasSubstr(says)) << arguments << ' ' << withRefusingSudo;
        EXPECT_THAT(run.output, testing::Not(HasSubstr("Installing"))) << "it tried";
        EXPECT_LE(std::ranges::count(run.output, '\n'), 1) << run.output;
    }
}

}  // namespace
