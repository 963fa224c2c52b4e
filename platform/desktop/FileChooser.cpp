/*
 * Walks the disk through a chain of dialogs, each with one page of a folder's entries as buttons
 * and an input for a path. An answer either ends the walk through `onChosen` or shows another
 * dialog. The folder and page travel only in the callback's captures, and the folder is read anew
 * for each dialog.
 */
#include "platform/desktop/FileChooser.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "platform/desktop/HostTexts.h"

namespace desktop {

namespace fs = std::filesystem;

namespace {

constexpr size_t entriesPerPage = 5;

bool isFolder(const fs::path& path) {
    // With an error code the check does not throw: a path that cannot be examined counts as no
    // folder.
    std::error_code ignored;
    return is_directory(path, ignored);
}

}  // namespace

fs::path FileChooser::startingFolder() {
    const char* variable = std::getenv("HOME");
    const fs::path home = variable && *variable ? variable : "/";
    return isFolder(home / "Pictures") ? home / "Pictures" : home;
}

bool FileChooser::accepts(const fs::path& file) const {
    std::string name = file.filename();
    // Only the file's name is lowered, so `extensions` must be lowercase and without the dot:
    // "png" matches "A.PNG".
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const auto endsName = [&](const std::string& extension) { return name.ends_with('.' + extension); };
    std::error_code ignored;
    return is_regular_file(file, ignored) && (extensions.empty() || std::ranges::any_of(extensions, endsName));
}

std::vector<std::string> FileChooser::entriesOf(const fs::path& folder) const {
    std::vector<std::string> entries;
    std::error_code error;
    // A folder that cannot be opened gives no entries, and a failed step ends the loop with those
    // found so far.
    for (fs::directory_iterator entry(folder, error), end; entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename();
        if (name.starts_with('.')) continue;
        if (isFolder(*entry)) entries.push_back(name + '/');
        if (accepts(*entry)) entries.push_back(name);
    }
    // False sorts before true, which puts the folders first.
    std::ranges::sort(entries, {}, [](const std::string& name) { return std::pair(!name.ends_with('/'), name); });
    return entries;
}

void FileChooser::show(const fs::path& folder, size_t firstEntry) const {
    const HostTexts& texts = HostTexts::current();
    const std::vector<std::string> entries = entriesOf(folder);
    const size_t nextEntry = std::min(firstEntry + entriesPerPage, entries.size());

    std::vector<std::string> buttons{texts.cancel, "../"};
    for (size_t index = firstEntry; index < nextEntry; ++index) buttons.push_back(entries[index]);
    // With 12 entries, the first page has entries at buttons 2 to 6, More at 7 and Open at 8; the
    // third has entries at 2 and 3, and its More wraps to the first page.
    const size_t firstCommand = buttons.size();
    if (entries.size() > entriesPerPage) buttons.push_back(texts.more);
    buttons.push_back(texts.open);

    const size_t nextPage = nextEntry < entries.size() ? nextEntry : 0;
    host.showDialog({title, folder, buttons, {{texts.pathHint, ""}}}, [=, *this](const engine::DialogAnswer& answer) {
        const auto button = static_cast<size_t>(answer.button);
        const bool opensTypedPath = button + 1 == buttons.size();
        if (button == 0) return onChosen("");
        if (button >= firstCommand && !opensTypedPath) return show(folder, nextPage);

        // A typed absolute path replaces `folder`. Normalizing turns "/a/b" and "../" into "/a/",
        // and leaves "/" at the root.
        const fs::path path = (folder / (opensTypedPath ? answer.inputs.front() : buttons[button])).lexically_normal();
        if (accepts(path)) return onChosen(path);
        show(isFolder(path) ? path : folder);
    });
}

}  // namespace desktop
