#include "tests/support/EmptyTmp.h"

#include <cstdlib>
#include <sstream>

#include "tests/support/PrivateMounts.h"
#include "tests/support/TestProcess.h"

namespace support {
namespace {

// Each folder kept is opened before the new /tmp hides it, and then put back where it was. The command is the last
// argument, after the folders.
constexpr char overAnEmptyTmp[] = R"(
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
)";

std::string quoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace

EmptyTmpRun runOverAnEmptyTmp(const std::string& command, const std::vector<std::filesystem::path>& kept) {
    // Where they resolve, as what is found in /tmp is, and a folder is put back only if it lies there.
    std::vector<std::filesystem::path> folders;
    for (const auto& folder : kept) folders.push_back(std::filesystem::weakly_canonical(folder));
    folders.insert(folders.begin(), std::filesystem::canonical(temporaryDirectory()));
    std::string arguments;
    for (const auto& folder : folders) arguments += ' ' + quoted(folder.string());
    // A link to the temporary folder may lie in the /tmp that is hidden.
    std::string temporary;
    if (std::getenv("TMPDIR"))
        temporary =
            "export TMPDIR=" + quoted(std::filesystem::canonical(std::filesystem::temp_directory_path()).string()) +
            '\n';

    EmptyTmpRun result;
    const PrivateMounts mounts({"/tmp"});
    result.unavailable = mounts.unavailable();
    result.ran = result.unavailable.empty();
    if (!result.ran) return result;
    result.run = mounts.runShell(temporary + "set -- " + arguments + ' ' + quoted(command) + '\n' + overAnEmptyTmp);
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
