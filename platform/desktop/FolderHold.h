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
/// each other's files. The lock is the system's, so it ends with the process, after a kill too: the file that stays
/// behind holds nobody off, and only names the process that holds it now.
class FolderHold {
public:
    static constexpr char fileName[] = "game.lock";

    /// Throws `FolderInUse` when another game holds the folder, and `std::runtime_error`, with one line for the user,
    /// when the folder cannot be held.
    explicit FolderHold(const std::filesystem::path& folder);

private:
    engine::FileDescriptor file_;
};

}  // namespace desktop
