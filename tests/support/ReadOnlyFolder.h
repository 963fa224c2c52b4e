#pragma once

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>

namespace support {

/// While one lives, no file can be added to the folder or removed from it, as on a medium that is read-only; or the
/// folder has another mode, such as one that may be written but not read. A test that runs as root would pass over the
/// folder's permissions, so the calling thread gives up that right meanwhile; the app's own code runs on the test's
/// thread, the other threads keep theirs.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::filesystem::path folder,
                            std::filesystem::perms mode = std::filesystem::perms::owner_read |
                                                          std::filesystem::perms::owner_exec)
        : folder_(std::move(folder)) {
        before_ = std::filesystem::status(folder_).permissions();
        std::filesystem::permissions(folder_, mode);

        syscall(SYS_capget, &header_, capabilities_);
        __user_cap_data_struct lessened[2] = {capabilities_[0], capabilities_[1]};
        lessened[0].effective &= ~((1U << CAP_DAC_OVERRIDE) | (1U << CAP_DAC_READ_SEARCH) | (1U << CAP_FOWNER));
        syscall(SYS_capset, &header_, lessened);
    }

    ~ReadOnlyFolder() {
        syscall(SYS_capset, &header_, capabilities_);
        std::filesystem::permissions(folder_, before_);
    }

    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    /// Whether this thread is held to the folder's permissions. A test asserts it, so that where the right cannot be
    /// given up the test fails instead of passing without the refusal it is about.
    bool holds() const {
        const std::filesystem::path probe = folder_ / ".probe";
        const int file = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (file < 0) return true;
        ::close(file);
        ::unlink(probe.c_str());
        return false;
    }

private:
    std::filesystem::path folder_;
    std::filesystem::perms before_{};
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct capabilities_[2]{};
};

}  // namespace support
