#include "tests/support/Shell.h"

#include <unistd.h>

#include <cstdlib>

#include "platform/engine/storage/FileUtils.h"

namespace support {
namespace {

constexpr int unprepared = 77;

// A search asks about each window in turn, and fails with "BadWindow" when one has gone in the meantime, as a window
// that the game makes and closes while it starts may have, whatever the search looks for. So such a search is made
// again. Without criteria, it looks for the game's title.
constexpr char functions[] = R"(
game_window() {
    local error
    (($#)) || set -- --name '^Ladder$'
    until error=$(timeout 60 xdotool search --sync --onlyvisible "$@" 2>&1 >&3); do
        [[ $error == *BadWindow* ]] || { printf '%s\n' "${error:-no window showed within a minute}" >&2; return 1; }
    done 3>&1
}
)";

}  // namespace

drive::ChildProcess runShell(const std::string& command) {
    return runShell(command, [] { return true; });
}

drive::ChildProcess runShell(const std::string& command, const std::function<bool()>& prepare) {
    const std::string script = "PATH=$0:$PATH\n" + std::string(functions) + command;
    const std::string executables = engine::FileUtils::installationPath();
    return drive::ChildProcess::run(drive::ChildProcess::Output::Hidden, [&] {
        if (!prepare()) return unprepared;
        execlp("bash", "bash", "-c", script.c_str(), executables.c_str(), nullptr);
        return EXIT_FAILURE;
    });
}

}  // namespace support
