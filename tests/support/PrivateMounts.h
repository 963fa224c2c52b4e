#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/drive/ChildProcess.h"

namespace support {

/// Where a test may mount filesystems of its own over some folders, which no other process sees: the one rule of every
/// test that mounts. A user namespace gives a mount namespace to any user, and nothing mounted in it reaches the
/// system's. The superuser can make a mount namespace alone, as in a chroot that allows no user namespace; the mounts
/// that it then has may be shared with the system's, so the one mount that holds each folder is made private, and no
/// other. Whether it can be had is tried first, in a copy of the process, with a mount over each folder.
class PrivateMounts {
public:
    explicit PrivateMounts(const std::vector<std::filesystem::path>& folders);

    /// Empty where the mounts can be made; otherwise why not, as the end of a line that begins with "Unchecked: ".
    const std::string& unavailable() const { return unavailable_; }

    /// Puts this process in a mount namespace of its own, where it may mount over the folders. It needs a process that
    /// has no other thread: a copy just started, or a test before its launch. Safe in a copy of a process that has
    /// other threads, as it makes system calls alone. Tells whether it could.
    bool enter() const;

    /// Runs a command line as `runShell` does, in a mount namespace of its own. Only where it is available.
    drive::ChildProcess runShell(const std::string& command) const;

private:
    /// The step of `enter` that failed, and the error that it met.
    struct Refusal {
        enum class Step { None = 0, Namespace = 1, Private = 2, Mount = 3, Unreachable = 4 };
        Step step = Step::None;
        int userError = 0;
        int error = 0;
        int folder = 0;
    };
    Refusal enterOrTell() const;
    static std::string describe(const Refusal& refusal, const std::vector<std::string>& folders);

    std::vector<std::string> folders_;
    /// For each folder, the mount point of the mount that holds it where that mount is shared, else empty; a folder
    /// whose mount lies outside this process's root is named in `unreachable_`.
    std::vector<std::string> sharedMounts_;
    int unreachable_ = -1;
    std::string userMap_;
    std::string groupMap_;
    std::string unavailable_;
};

}  // namespace support
