#pragma once

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/drive/ChildProcess.h"

namespace support {

/// A small filesystem of its own over a folder, for this process alone. Every file in the folder takes its room from
/// the one disk, as on a phone that is filling up, which a limit on the size of each file cannot show. It needs a user
/// namespace, or the superuser's rights for a mount namespace alone, and a process that has no other thread yet: make
/// it before the launch.
class SmallDisk {
public:
    /// Where the system cannot make one, the folder stays as it was and `isMounted` is false.
    SmallDisk(const std::filesystem::path& folder, const std::string& size)
        : folder_(folder), ballast_(folder / "ballast") {
        // Tried in a copy of the process first, as a refusal halfway would leave this one without its files.
        const auto tried = drive::ChildProcess::run(drive::ChildProcess::Output::Hidden,
                                                    [&]() -> int { _exit(mount(folder, size) ? 0 : 1); });
        isMounted_ = tried.status == 0 && mount(folder, size);
    }

    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool isMounted() const { return isMounted_; }

    /// The line that a test prints when it cannot run for want of one.
    static const char* unavailable() {
        return "Unchecked: this system allows neither a user nor a mount namespace, for a small disk of the test's own";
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
    static bool mount(const std::filesystem::path& folder, const std::string& size) {
        const auto tell = [](const char* file, const std::string& text) {
            return static_cast<bool>(std::ofstream(std::string("/proc/self/") + file) << text << std::flush);
        };
        const std::string user = "0 " + std::to_string(getuid()) + " 1";
        const std::string group = "0 " + std::to_string(getgid()) + " 1";
        const bool isPrivate =
            unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0
                ? tell("setgroups", "deny") && tell("uid_map", user) && tell("gid_map", group)
                // The superuser needs no user namespace, as in a chroot that allows none. The mounts that it then has
                // may be shared with the system's, which must not see the small disk.
                : unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        return isPrivate && ::mount("small", folder.c_str(), "tmpfs", 0, ("size=" + size).c_str()) == 0;
    }

    std::filesystem::path folder_;
    std::filesystem::path ballast_;
    bool isMounted_ = false;
};

}  // namespace support
