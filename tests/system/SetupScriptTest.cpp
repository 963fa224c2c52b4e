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

/// So that the user the script runs as can reach it, whatever the umask.
void openToAll(const std::filesystem::path& path) {
    permissions(path,
                perms::owner_read | perms::owner_exec | perms::group_read | perms::group_exec | perms::others_read |
                    perms::others_exec,
                std::filesystem::perm_options::add);
}

/// A search path with only what the scripts need to look, so that no apt-get is in reach, and a sudo with the given
/// body if there is one.
std::string searchPath(const std::string& name, const char* sudo) {
    const auto folder = support::temporaryDirectory() / name;
    create_directories(folder);
    openToAll(folder);
    for (const char* tool : {"bash", "dpkg-query", "dirname", "readlink"})
        create_symlink(std::filesystem::path("/usr/bin") / tool, folder / tool);
    if (sudo) {
        std::ofstream(folder / "sudo") << "#!/bin/sh\n" << sudo << '\n';
        openToAll(folder / "sudo");
    }
    return folder;
}

/// As root, the script runs as nobody; nothing prefixes it for anybody else.
std::string asAnybodyButRoot() {
    return geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups -- " : "";
}

TEST(SetupScriptTest, WithoutRootItInstallsThroughSudoOrSaysWhatToDoBeforeTryingAnything) {
    // A copy, which that user can read wherever the project lies.
    openToAll(support::temporaryDirectory());
    const std::string script = support::temporaryDirectory() / "setup";
    copy_file(std::filesystem::path(SOURCE_DIRECTORY) / "scripts/setup", script);
    openToAll(script);

    const std::string absent = "ladder-no-such-package";
    const std::string advice = "run it as root, or install sudo and be allowed to use it";
    const struct {
        std::string name;
        std::string arguments;
        const char* sudo;
        int status;
        bool installs;
        std::string says;
    } cases[] = {
        {"nothing missing", "", nullptr, 0, false, ""},
        {"no sudo", absent, nullptr, 1, false, advice},
        {"refusing sudo", absent, "exit 1", 1, false, advice},
        // Only says what it would run.
        {"willing sudo", absent, R"([ "$1" = --validate ] || echo "sudo $*")", 0, true,
         "sudo env DEBIAN_FRONTEND=noninteractive apt-get install --yes --no-install-recommends " + absent},
    };
    for (const auto& [name, arguments, sudo, status, installs, says] : cases) {
        const auto run = support::runShell(asAnybodyButRoot() + "env PATH='" + searchPath(name, sudo) + "' " + script +
                                           ' ' + arguments);
        EXPECT_EQ(run.status, status) << name << '\n' << run.output;
        EXPECT_THAT(run.output, HasSubstr(says)) << name;
        if (!installs) {
            EXPECT_THAT(run.output, testing::Not(HasSubstr("Installing"))) << name << ": it tried";
            EXPECT_LE(std::ranges::count(run.output, '\n'), 1) << name << '\n' << run.output;
        }
    }
}

TEST(SetupScriptTest, RunNamesItByItsPlainPathWhenItCannotInstall) {
    openToAll(support::temporaryDirectory());
    const auto scripts = support::temporaryDirectory() / "project" / "scripts";
    create_directories(scripts);
    for (const auto& folder : {scripts.parent_path(), scripts}) openToAll(folder);
    for (const char* name : {"run", "setup"}) {
        copy_file(std::filesystem::path(SOURCE_DIRECTORY) / "scripts" / name, scripts / name);
        openToAll(scripts / name);
    }
    // Every package is missing, and there is no sudo.
    const std::filesystem::path path = searchPath("nothing installed", nullptr);
    remove(path / "dpkg-query");
    std::ofstream(path / "dpkg-query") << "#!/bin/sh\n";
    openToAll(path / "dpkg-query");

    const auto run =
        support::runShell(asAnybodyButRoot() + "env PATH='" + path.string() + "' " + (scripts / "run").string());
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_THAT(run.output, testing::StartsWith("scripts/setup needs root to install"));
}

TEST(SetupScriptTest, RunStartsTheGameWhereItWasCalledAndShowsOnlyWhatABuildHasToSay) {
    const auto project = support::temporaryDirectory() / "project";
    create_directories(project / "scripts");
    copy_file(std::filesystem::path(SOURCE_DIRECTORY) / "scripts/run", project / "scripts/run");
    copy_file(std::filesystem::path(SOURCE_DIRECTORY) / "scripts/setup", project / "scripts/setup");
    const auto write = [](const std::filesystem::path& file, const std::string& body) {
        create_directories(file.parent_path());
        std::ofstream(file) << "#!/bin/bash\n" << body;
        openToAll(file);
    };
    const std::filesystem::path path = searchPath("everything installed", nullptr);
    remove(path / "dpkg-query");
    write(path / "dpkg-query", "echo installed\n");
    create_symlink("/usr/bin/sed", path / "sed");
    // What CMake and Ninja print, on the streams where they print it. The build fails where "broken" lies.
    write(path / "cmake", R"(case $1 in
--preset) printf 'Preset CMake variables:\n\n  CMAKE_BUILD_TYPE="Release"\n\n-- Configuring done\n' ;;
--build)
    echo "[0/2] Re-checking globbed directories..."
    if [[ -e broken ]]; then
        printf 'FAILED: game.o\ngame.cpp:1:1: error: it does not compile\nninja: build stopped: subcommand failed.\n'
        exit 1
    fi
    echo "ninja: no work to do." ;;
esac
)");
    write(project / "build/release/ladder", "echo \"ladder in $PWD with $*\"\n");
    const auto elsewhere = support::temporaryDirectory() / "elsewhere";
    create_directories(elsewhere);

    const struct {
        bool isBroken;
        int status;
        std::string output;
    } cases[] = {
        {false, 0, "ladder in " + elsewhere.string() + " with --data-dir here\n"},
        {true, 1,
         "FAILED: game.o\ngame.cpp:1:1: error: it does not compile\nninja: build stopped: subcommand failed.\n"},
    };
    for (const auto& [isBroken, status, output] : cases) {
        if (isBroken) std::ofstream(project / "broken");
        const auto run = support::runShell("cd '" + elsewhere.string() + "' && env PATH='" + path.string() + "' " +
                                           (project / "scripts/run").string() + " --data-dir here");
        EXPECT_EQ(run.status, status) << run.output;
        EXPECT_EQ(run.output, output);
    }
}

}  // namespace
