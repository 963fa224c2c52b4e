#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <stdexcept>

#include "platform/engine/app/HostServices.h"
#include "platform/engine/storage/FileDescriptor.h"

namespace desktop {

/// Another game has the data folder.
class FolderInUse : public std::runtime_error {
public:
    FolderInUse(std::filesystem::path folder, std::optional<pid_t> holder);

    const std::filesystem::path& folder() const { return folder_; }
    /// Nothing when the other game has not yet written its number.
    std::optional<pid_t> holder() const { return holder_; }

    /// The same in the device's language, for a dialog.
    engine::DialogRequest notice() const;

private:
    std::filesystem::path folder_;
    std::optional<pid_t> holder_;
};

/// Keeps every other game out of a data folder for as long as it lives, as two games on one folder would overwrite
/// each other's files. The locks are the system's, so they end with the process, after a kill too. One is on the folder
/// itself, which nobody can take away by removing or replacing a file; the other is on `fileName`, which names the
/// process that holds it now, and which keeps out games that lock only that file. The file that stays behind holds
/// nobody off. A folder that may be written but not read cannot be opened to lock, and there the file's lock is all:
/// a second game is kept out, unless the file is removed by hand while the first plays.
class FolderHold {
public:
    static constexpr char fileName[] = "game.lock";

    /// Throws `FolderInUse` when another game holds the folder, and `std::runtime_error`, with one line for the user,
    /// when the folder cannot be held. Whatever stands under `fileName` that is not a plain file of one name, such as a
    /// link, is replaced by one of the hold's own; a folder is refused.
    explicit FolderHold(const std::filesystem::path& folder);

private:
    engine::FileDescriptor folder_;
    engine::FileDescriptor file_;
};

}  // namespace desktop
