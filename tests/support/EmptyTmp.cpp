#include "tests/support/EmptyTmp.h"

#include <sstream>

#include "tests/support/Shell.h"
#include "tests/support/TestProcess.h"

namespace support {
namespace {

/// The status with which the script says that the system lets it make no /tmp of its own.
constexpr int noPrivateFolder = 77;

// A user namespace gives a mount namespace to any user; root needs none, as in a chroot that allows no user namespace.
// Each folder kept is opened before the new /tmp hides it, and then put back where it was. The command is the last
// argument, after the folders.
constexpr char overAnEmptyTmp[] = R"(
    for private in "unshare --user --map-root-user --mount" "unshare --mount"; do
        $private sh -c "mount -t tmpfs empty /tmp" 2>/dev/null && break
    done || exit 77
    $private bash -c '
        folders=("${@:1:$#-1}")
        for index in "${!folders[@]}"; do exec {opened}<"${folders[index]}" && kept[index]=$opened || exit 1; done
        mount -t tmpfs empty /tmp || exit 1
        prunes=()
        for index in "${!folders[@]}"; do
            folder=${folders[index]}
            prunes+=(-path "$folder" -prune -o)
            [[ $folder == /tmp/* ]] || continue
            mkdir -p "$folder" && mount --no-canonicalize --bind "/proc/self/fd/${kept[index]}" "$folder" || exit 1
        done
        cd "${folders[0]}" && bash -c "${!#}" && find /tmp -mindepth 1 "${prunes[@]}" -printf "left %p\\n"
    ' bash "$@"
)";

std::string quoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace

EmptyTmpRun runOverAnEmptyTmp(const std::string& command, const std::vector<std::filesystem::path>& kept) {
    std::vector<std::filesystem::path> folders{temporaryDirectory()};
    folders.insert(folders.end(), kept.begin(), kept.end());
    std::string arguments;
    for (const auto& folder : folders) arguments += ' ' + quoted(folder.string());

    EmptyTmpRun result;
    result.run = runShell("set -- " + arguments + ' ' + quoted(command) + '\n' + overAnEmptyTmp);
    result.ran = result.run.status != noPrivateFolder;
    std::istringstream lines(result.run.output);
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with("left ")) continue;
        const std::string path = line.substr(5);
        const bool leadsToAFolder = std::ranges::any_of(
            folders, [&](const auto& folder) { return (folder.string() + '/').starts_with(path + '/'); });
        if (!leadsToAFolder) result.left.push_back(path);
    }
    return result;
}

}  // namespace support
