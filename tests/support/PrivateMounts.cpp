#include "tests/support/PrivateMounts.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "tests/support/Shell.h"

namespace support {
namespace {

namespace fs = std::filesystem;

struct Mount {
    std::string point;
    dev_t device = 0;
    bool isShared = false;
};

// Mount points escape a space, a tab, a line break and a backslash as three octal digits.
std::string unescaped(const std::string& field) {
    std::string text;
    for (size_t index = 0; index < field.size(); ++index) {
        if (field[index] == '\\' && index + 3 < field.size()) {
            text += static_cast<char>(std::stoi(field.substr(index + 1, 3), nullptr, 8));
            index += 3;
        } else {
            text += field[index];
        }
    }
    return text;
}

/// This process's mounts, in the order in which they were made. A mount whose root lies outside this process's root, as
/// the one that holds a chroot's folder, is not among them.
std::vector<Mount> mounts() {
    std::vector<Mount> mounts;
    std::ifstream table("/proc/self/mountinfo");
    for (std::string line; std::getline(table, line);) {
        std::istringstream fields(line);
        std::string id, parent, device, root, point, options, optional;
        fields >> id >> parent >> device >> root >> point >> options;
        Mount mount{unescaped(point)};
        unsigned major = 0, minor = 0;
        if (std::sscanf(device.c_str(), "%u:%u", &major, &minor) == 2) mount.device = makedev(major, minor);
        while (fields >> optional && optional != "-") mount.isShared |= optional.starts_with("shared:");
        mounts.push_back(mount);
    }
    return mounts;
}

bool holds(const std::string& point, const std::string& path) {
    return point == "/" || path == point || path.starts_with(point + '/');
}

/// The mount on which a mount over `path` would be made: the last of those made at the deepest point that holds it,
/// if that is the filesystem where the path lies.
const Mount* holding(const std::vector<Mount>& mounts, const std::string& path) {
    const Mount* found = nullptr;
    for (const Mount& mount : mounts) {
        if (holds(mount.point, path) && (!found || mount.point.size() >= found->point.size())) found = &mount;
    }
    struct stat status {};
    if (!found || stat(path.c_str(), &status) != 0 || status.st_dev != found->device) return nullptr;
    return found;
}

bool tell(const char* file, const std::string& text) {
    const int opened = open(file, O_WRONLY | O_CLOEXEC);
    if (opened < 0) return false;
    const bool told = write(opened, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(opened);
    return told;
}

}  // namespace

PrivateMounts::PrivateMounts(const std::vector<fs::path>& folders)
    : userMap_("0 " + std::to_string(getuid()) + " 1"), groupMap_("0 " + std::to_string(getgid()) + " 1") {
    const std::vector<Mount> all = mounts();
    for (const fs::path& folder : folders) {
        // A symbolic link on the way leads the mount to where it resolves.
        std::error_code error;
        const fs::path resolved = fs::weakly_canonical(folder, error);
        folders_.push_back(error ? folder.string() : resolved.string());
        const Mount* mount = holding(all, folders_.back());
        if (!mount && unreachable_ < 0) unreachable_ = static_cast<int>(folders_.size()) - 1;
        sharedMounts_.push_back(mount && mount->isShared ? mount->point : "");
    }

    // Tried with the very mounts that the test makes, as a system may give a namespace and refuse every mount in it.
    const auto tried = drive::ChildProcess::run(drive::ChildProcess::Output::Hidden, [this]() -> int {
        Refusal refusal = enterOrTell();
        for (size_t index = 0; refusal.step == Refusal::Step::None && index < folders_.size(); ++index) {
            if (::mount("tried", folders_[index].c_str(), "tmpfs", 0, "size=64k") == 0) continue;
            refusal = {Refusal::Step::Mount, 0, errno, static_cast<int>(index)};
        }
        std::ignore = write(STDOUT_FILENO, &refusal, sizeof refusal);
        return 0;
    });
    Refusal refusal;
    if (tried.output.size() != sizeof refusal) {
        unavailable_ = "a copy of the test's process could not try its mounts (" + tried.output + ")";
        return;
    }
    std::memcpy(&refusal, tried.output.data(), sizeof refusal);
    if (refusal.step != Refusal::Step::None) unavailable_ = describe(refusal, folders_);
}

bool PrivateMounts::enter() const {
    return enterOrTell().step == Refusal::Step::None;
}

PrivateMounts::Refusal PrivateMounts::enterOrTell() const {
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0) {
        // Mounts that the system's namespace shares reach this one, and none of this one's reach back.
        const bool mapped = tell("/proc/self/setgroups", "deny") && tell("/proc/self/uid_map", userMap_) &&
                            tell("/proc/self/gid_map", groupMap_);
        return mapped ? Refusal{} : Refusal{Refusal::Step::Namespace, errno, errno, 0};
    }
    const int userError = errno;
    if (unshare(CLONE_NEWNS) != 0) return {Refusal::Step::Namespace, userError, errno, 0};
    if (unreachable_ >= 0) return {Refusal::Step::Unreachable, userError, 0, unreachable_};
    for (size_t index = 0; index < sharedMounts_.size(); ++index) {
        const std::string& point = sharedMounts_[index];
        if (point.empty() || ::mount(nullptr, point.c_str(), nullptr, MS_PRIVATE, nullptr) == 0) continue;
        return {Refusal::Step::Private, userError, errno, static_cast<int>(index)};
    }
    return {};
}

std::string PrivateMounts::describe(const Refusal& refusal, const std::vector<std::string>& folders) {
    const std::string& folder = folders.at(refusal.folder);
    const std::string withoutUser =
        std::string("this system allows no user namespace (") + std::strerror(refusal.userError) + ")";
    switch (refusal.step) {
    case Refusal::Step::None: return "";
    case Refusal::Step::Namespace: return withoutUser + " nor a mount namespace (" + std::strerror(refusal.error) + ")";
    case Refusal::Step::Unreachable:
        return withoutUser + ", and the mount that holds " + folder +
               " lies outside this process's root, as in a chroot whose root is not a mount point, so it cannot be "
               "made private";
    case Refusal::Step::Private:
        return withoutUser + ", and the mount that holds " + folder + " cannot be made private (" +
               std::strerror(refusal.error) + ")";
    case Refusal::Step::Mount:
        return "this system makes a mount namespace but refuses a mount in it over " + folder + " (" +
               std::strerror(refusal.error) + ")";
    }
    return "";
}

drive::ChildProcess PrivateMounts::runShell(const std::string& command) const {
    return support::runShell(command, [this] { return enter(); });
}

}  // namespace support
