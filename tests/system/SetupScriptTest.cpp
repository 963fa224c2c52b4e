/*
 * Runs copies of the project's shell scripts as child processes and checks their exit status,
 * their output and the tools they call. Each run gets a search path of one folder, filled with
 * links to a few real tools and with small fake scripts, so the test decides which packages seem
 * installed and whether sudo exists. The folder starts with a link to the real dpkg-query; a test
 * that wants a fake removes the link first and then writes its own. Tests that compare the calls
 * of several scripts share a fixture whose fake tools append their arguments to a file.
 */
#include <gmock/gmock.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/support/Shell.h"
#include "tests/support/TestProcess.h"

namespace {

using std::filesystem::perms;
using testing::HasSubstr;

/// So that the user the script runs as can reach it, whatever the umask.
void openToAll(const std::filesystem::path& path) {
    // Adds to the permissions that are there, so the owner can still write. A folder needs the
    // execute permission to let others pass through it to the files inside.
    permissions(path,
                perms::owner_read | perms::owner_exec | perms::group_read | perms::group_exec | perms::others_read |
                    perms::others_exec,
                std::filesystem::perm_options::add);
}

/// A search path with only what the scripts need to look, so that no apt-get is in reach, and a sudo with the given
/// body if there is one.
std::string searchPath(const std::string& name, const char* sudo) {
    // The name must be new within a test, because create_symlink throws when the link exists
    // already.
    const auto folder = support::temporaryDirectory() / name;
    create_directories(folder);
    openToAll(folder);
    // The real dpkg-query answers for the packages of this machine until a test replaces it.
    for (const char* tool : {"bash", "dpkg-query", "dirname", "readlink"})
        create_symlink(std::filesystem::path("/usr/bin") / tool, folder / tool);
    if (sudo) {
        // The stream is closed at the end of the statement, so the script is complete before
        // anything runs it.
        std::ofstream(folder / "sudo") << "#!/bin/sh\n" << sudo << '\n';
        openToAll(folder / "sudo");
    }
    return folder;
}

/// A bash script with the given body, made with its folder.
void write(const std::filesystem::path& file, const std::string& body) {
    create_directories(file.parent_path());
    // The interpreter is named by its full path, so the script starts whatever the search path
    // holds. An existing file is overwritten, but a link would be followed to its target.
    std::ofstream(file) << "#!/bin/bash\n" << body;
    openToAll(file);
}

/// As root, the script runs as nobody; nothing prefixes it for anybody else.
std::string asAnybodyButRoot() {
    // The prefix ends in a blank, so the command can follow directly. It stands before "env
    // PATH=", so setpriv itself is found on the ordinary search path. Clearing the groups takes
    // away those that root belongs to.
    return geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups -- " : "";
}

TEST(SetupScriptTest, WithoutRootItInstallsThroughSudoOrSaysWhatToDoBeforeTryingAnything) {
    // A copy, which that user can read wherever the project lies.
    openToAll(support::temporaryDirectory());
    const std::string script = support::temporaryDirectory() / "setup";
    copy_file(std::filesystem::path(SOURCE_DIRECTORY) / "scripts/setup", script);
    openToAll(script);

    // The real dpkg-query knows no such package, which makes it missing on every machine.
    const std::string absent = "ladder-no-such-package";
    const std::string advice = "run it as root, or install sudo and be allowed to use it";
    const struct {
        std::string name;
        // Packages to ask for. With none, the script checks its own list, so the first case needs
        // a machine that has all of those.
        std::string arguments;
        // The body of the fake sudo, or null for a search path without one.
        const char* sudo;
        int status;
        bool installs;
        // A part of the output; an empty text is found in any output.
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
        // The path is quoted because the folders are named after the cases, and those names have
        // blanks in them.
        const auto run = support::runShell(asAnybodyButRoot() + "env PATH='" + searchPath(name, sudo) + "' " + script +
                                           ' ' + arguments);
        EXPECT_EQ(run.status, status) << name << '\n' << run.output;
        EXPECT_THAT(run.output, HasSubstr(says)) << name;
        // A script that cannot install must notice so before it announces anything, and say it in
        // one line at most.
        if (!installs) {
            EXPECT_THAT(run.output, testing::Not(HasSubstr("Installing"))) << name << ": it tried";
            EXPECT_LE(std::ranges::count(run.output, '\n'), 1) << name << '\n' << run.output;
        }
    }
}

// While another run of apt configures a package, its files are in place already.
TEST(SetupScriptTest, APackageWhoseFilesAreInPlaceIsNotMissingInAnyStateOfItsConfiguration) {
    // As root, the script runs as another user, who must get through this folder to reach it.
    openToAll(support::temporaryDirectory());
    const std::string script = support::temporaryDirectory() / "setup";
    copy_file(std::filesystem::path(SOURCE_DIRECTORY) / "scripts/setup", script);
    openToAll(script);
    const struct {
        // What the fake dpkg-query answers, whichever package it is asked about. An answer of two
        // lines counts as installed too, and an empty one as missing.
        const char* state;
        bool isMissing;
    } cases[] = {
        {"installed", false},        {"triggers-pending", false},
        {"triggers-awaited", false}, {"half-configured", false},
        {"unpacked", false},         {"installed\ninstalled", false},
        {"half-installed", true},    {"config-files", true},
        {"not-installed", true},     {"", true},
    };
    // Gives each case a folder of its own, "state 1", "state 2" and so on, since the links cannot
    // be made twice in one folder.
    int index = 0;
    for (const auto& [state, isMissing] : cases) {
        const std::filesystem::path path =
            searchPath("state " + std::to_string(++index), R"([ "$1" = --validate ] || echo "sudo $*")");
        // Removed first, because writing through the link would reach for the real program in
        // /usr/bin.
        remove(path / "dpkg-query");
        write(path / "dpkg-query", std::string("printf '") + state + "\\n'\n");
        const auto run = support::runShell(asAnybodyButRoot() + "env PATH='" + path.string() + "' " + script);
        // The fake sudo succeeds without installing, so the status is 0 either way and only the
        // word "Installing" tells the cases apart.
        EXPECT_EQ(run.status, 0) << state << '\n' << run.output;
        EXPECT_EQ(run.output.find("Installing") != std::string::npos, isMissing) << state << '\n' << run.output;
    }
}

TEST(SetupScriptTest, RunNamesItByItsPlainPathWhenItCannotInstall) {
    openToAll(support::temporaryDirectory());
    const auto scripts = support::temporaryDirectory() / "project" / "scripts";
    create_directories(scripts);
    // Opening the innermost folder alone would not do: another user must be able to pass through
    // each one on the way.
    for (const auto& folder : {scripts.parent_path(), scripts}) openToAll(folder);
    for (const char* name : {"run", "setup"}) {
        copy_file(std::filesystem::path(SOURCE_DIRECTORY) / "scripts" / name, scripts / name);
        openToAll(scripts / name);
    }
    // Every package is missing, and there is no sudo.
    const std::filesystem::path path = searchPath("nothing installed", nullptr);
    remove(path / "dpkg-query");
    // Succeeds but prints nothing, so no package is reported as installed.
    std::ofstream(path / "dpkg-query") << "#!/bin/sh\n";
    openToAll(path / "dpkg-query");

    // Called by its full path, while the message is still expected to name the other script
    // relative to the project.
    const auto run =
        support::runShell(asAnybodyButRoot() + "env PATH='" + path.string() + "' " + (scripts / "run").string());
    // The failure of the setup must come through as the status of the run script.
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_THAT(run.output, testing::StartsWith("scripts/setup needs root to install"));
}

TEST(SetupScriptTest, RunStartsTheGameWhereItWasCalledAndShowsOnlyWhatABuildHasToSay) {
    // Nothing is opened to other users here, because the scripts run as whoever runs the test.
    // Root makes no difference when every package counts as installed.
    const auto project = support::temporaryDirectory() / "project";
    create_directories(project / "scripts");
    copy_file(std::filesystem::path(SOURCE_DIRECTORY) / "scripts/run", project / "scripts/run");
    copy_file(std::filesystem::path(SOURCE_DIRECTORY) / "scripts/setup", project / "scripts/setup");
    const std::filesystem::path path = searchPath("everything installed", nullptr);
    remove(path / "dpkg-query");
    write(path / "dpkg-query", "echo installed\n");
    // searchPath links no sed, so this run gets it here.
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
    // Stands in for the built game, and prints the folder it was started in and its arguments, so
    // that both can be compared.
    write(project / "build/release/ladder", "echo \"ladder in $PWD with $*\"\n");
    const auto elsewhere = support::temporaryDirectory() / "elsewhere";
    create_directories(elsewhere);

    // The order matters: the file "broken" stays once it is made, so the failing build comes last.
    const struct {
        bool isBroken;
        int status;
        // The whole output, so any line of CMake or Ninja that gets through in the first case
        // fails the test.
        std::string output;
    } cases[] = {
        {false, 0, "ladder in " + elsewhere.string() + " with --data-dir here\n"},
        {true, 1,
         "FAILED: game.o\ngame.cpp:1:1: error: it does not compile\nninja: build stopped: subcommand failed.\n"},
    };
    for (const auto& [isBroken, status, output] : cases) {
        // The fake cmake looks for this file in its working folder, so it fails only if the script
        // calls it from the project, although the caller stands elsewhere.
        if (isBroken) std::ofstream(project / "broken");
        const auto run = support::runShell("cd '" + elsewhere.string() + "' && env PATH='" + path.string() + "' " +
                                           (project / "scripts/run").string() + " --data-dir here");
        EXPECT_EQ(run.status, status) << run.output;
        EXPECT_EQ(run.output, output);
    }
}

/// A copy of the project's scripts, with the folders whose format scripts/test checks, and a search path on which
/// every package is installed and CMake and the other tools only note how they were called, in the file "calls".
struct ScriptsWithoutTools {
    std::filesystem::path project = support::temporaryDirectory() / "project";
    // Made with the object, so a test can have only one of these: a second would find the links in
    // place.
    std::filesystem::path path = searchPath("tools that only note their calls", nullptr);
    std::filesystem::path calls = support::temporaryDirectory() / "calls";

    ScriptsWithoutTools() {
        create_directories(project / "scripts");
        for (const char* name : {"setup", "run", "test", "bench", "soak", "package", "fuzz"})
            copy_file(std::filesystem::path(SOURCE_DIRECTORY) / "scripts" / name, project / "scripts" / name);
        for (const char* folder : {"game", "community", "service", "qorvex", "platform", "tests", "tools"})
            create_directories(project / folder);
        remove(path / "dpkg-query");
        write(path / "dpkg-query", "echo installed\n");
        // Real tools, which the scripts can use as usual.
        for (const char* tool : {"find", "xargs", "nproc", "sed"})
            create_symlink(std::filesystem::path("/usr/bin") / tool, path / tool);
        // Each call adds one line such as "cmake --build --preset fuzz" and succeeds. The
        // arguments are joined by blanks, so one argument with a blank in it looks like two.
        for (const char* tool : {"cmake", "ctest", "clang-format"})
            write(path / tool, std::string("echo ") + tool + " \"$*\" >>'" + calls.string() + "'\n");
    }

    // Forgets the calls of the run before, so calledWith() tells only of the latest one. The
    // arguments are not quoted: "-R Board" reaches the script as two.
    drive::ChildProcess run(const std::string& script, const std::string& arguments) const {
        std::filesystem::remove(calls);
        return support::runShell("env PATH='" + path.string() + "' " + (project / "scripts" / script).string() + ' ' +
                                 arguments);
    }

    /// Each line that "calls" holds.
    std::vector<std::string> calledWith() const {
        // Stays empty when no tool was called, since there is no file to read then.
        std::vector<std::string> lines;
        std::ifstream file(calls);
        for (std::string line; std::getline(file, line);) lines.push_back(line);
        return lines;
    }
};

// A build folder configured with other options than before recompiles everything, whatever a compiler cache holds.
TEST(SetupScriptTest, EveryScriptConfiguresEachPresetWithTheSameOptions) {
    const ScriptsWithoutTools scripts;
    const struct {
        std::string script;
        std::string arguments;
        // Every preset the script must configure, and no other.
        std::set<std::string> presets;
    } cases[] = {
        {"run", "", {"release"}},         {"test", "", {"release", "sanitize", "fuzz"}},
        {"bench", "", {"release"}},       {"soak", "kills", {"release"}},
        {"soak", "monkey", {"sanitize"}}, {"package", "", {"release"}},
    };
    // What changes only what CMake prints is left out.
    const std::regex configure("cmake --preset ([^ ]+)(.*)");
    const std::regex logLevel(" --log-level[ =][^ ]+");
    std::map<std::string, std::map<std::string, std::string>> optionsOfPreset;  // by the script that used them
    for (const auto& [script, arguments, presets] : cases) {
        const std::string name = "scripts/" + script + ' ' + arguments;
        // The status is not checked: the fake tools build nothing, so a script may fail after it
        // has configured.
        scripts.run(script, arguments);
        std::set<std::string> configured;
        for (const std::string& call : scripts.calledWith()) {
            std::smatch match;
            if (!std::regex_match(call, match, configure)) continue;
            configured.insert(match[1]);
            // With "cmake --preset release --log-level=ERROR", an empty text is kept for
            // "release". If a script configures a preset twice, the later options replace the
            // earlier ones.
            optionsOfPreset[match[1]][name] = std::regex_replace(match[2].str(), logLevel, "");
        }
        EXPECT_EQ(configured, presets) << name;
    }
    // The scripts are compared only after all have run, since each preset needs the options of
    // every script that uses it.
    for (const auto& [preset, options] : optionsOfPreset) {
        std::set<std::string> distinct;
        for (const auto& [script, option] : options) distinct.insert(option);
        EXPECT_EQ(distinct.size(), 1U) << preset << " is configured as " << testing::PrintToString(options);
    }
}

// The sanitize build is built and run after a failing release suite, and the script fails at its end.
TEST(SetupScriptTest, TestRunsEveryPresetWhateverFailsAndFailsAtTheEnd) {
    const ScriptsWithoutTools scripts;
    for (const std::string failing : {"", "release", "sanitize"}) {
        // The last command decides the status of the fake ctest. With "sanitize" failing, "ctest
        // --preset sanitize -R Board" ends with 1 and the call for "release" with 0. The blank
        // after the name keeps a longer preset name from matching.
        write(scripts.path / "ctest", "echo ctest \"$*\" >>'" + scripts.calls.string() + "'\n" +
                                          (failing.empty() ? "" : "[[ $* != *'--preset " + failing + " '* ]]\n"));
        const auto run = scripts.run("test", "-R Board");
        EXPECT_EQ(run.status, failing.empty() ? 0 : 1) << failing << '\n' << run.output;
        if (!failing.empty()) {
            EXPECT_THAT(run.output, HasSubstr("FAILED: the " + failing + " preset")) << failing;
        }
        const std::vector<std::string> calls = scripts.calledWith();
        // Whichever suite fails, both must have been started.
        for (const char* preset : {"release", "sanitize"}) {
            EXPECT_THAT(calls, testing::Contains(testing::StartsWith(std::string("ctest --preset ") + preset + ' ')))
                << failing << " failing";
        }
        // The fuzz preset is only expected to be built, and a failing suite must not prevent that.
        EXPECT_THAT(calls, testing::Contains("cmake --build --preset fuzz")) << failing << " failing";
    }
}

TEST(SetupScriptTest, TestSaysHowToCallItWhenAskedAndRunsNothing) {
    const ScriptsWithoutTools scripts;
    for (const char* help : {"--help", "-h"}) {
        const auto run = scripts.run("test", help);
        EXPECT_EQ(run.status, 0) << help << '\n' << run.output;
        EXPECT_THAT(run.output, testing::StartsWith("Usage: scripts/test [CTEST-OPTION...]\n")) << help;
        EXPECT_THAT(run.output, HasSubstr("goes to ctest")) << help;
        // Neither a build nor a format check may start before the option is noticed.
        EXPECT_THAT(scripts.calledWith(), testing::IsEmpty()) << help;
    }
}

}  // namespace
