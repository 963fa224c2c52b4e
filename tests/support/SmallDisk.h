#pragma once

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "tests/support/PrivateMounts.h"

namespace support {

/// A small filesystem of its own over a folder, for this process alone. Every file in the folder takes its room from
/// the one disk, as on a phone that is filling up, which a limit on the size of each file cannot show. It is mounted as
/// `PrivateMounts` allows, in a process that has no other thread yet: make it before the launch.
class SmallDisk {
public:
    /// Where the system cannot make one, the folder stays as it was and `isMounted` is false.
    SmallDisk(const std::filesystem::path& folder, const std::string& size)
        : folder_(folder), ballast_(folder / "ballast"), mounts_({folder}) {
        isMounted_ = mounts_.unavailable().empty() && mounts_.enter() &&
                     mount("small", folder.c_str(), "tmpfs", 0, ("size=" + size).c_str()) == 0;
    }

    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool isMounted() const { return isMounted_; }

    /// The line that a test prints when it cannot run for want of one.
    std::string unavailable() const {
        return "Unchecked: " + mounts_.unavailable() + ", for a small disk of the test's own";
    }

    /// The bytes that a file may still take.
    uint64_t room() const {
        struct statvfs disk {};
        if (statvfs(folder_.c_str(), &disk) != 0) return 0;
        return static_cast<uint64_t>(disk.f_bavail) * disk.f_frsize;
    }

    /// Fills the disk with a file of ballast until `bytes` are left, give or take a block.
    void leave(uint64_t bytes) {
        std::filesystem::remove(ballast_);
        const uint64_t free = room();
        if (free <= bytes) return;
        const int file = open(ballast_.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        if (file < 0) return;
        // Blocks that are really taken: a file with a hole would take none.
        posix_fallocate(file, 0, static_cast<off_t>(free - bytes));
        close(file);
    }

private:
    std::filesystem::path folder_;
    std::filesystem::path ballast_;
    PrivateMounts mounts_;
    bool isMounted_ = false;
};

}  // namespace support
