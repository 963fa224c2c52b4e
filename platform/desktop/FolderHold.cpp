#include "platform/desktop/FolderHold.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "platform/desktop/HostTexts.h"

namespace desktop {

using engine::FileDescriptor;

namespace {

/// The holder writes its number right after it takes the lock, so only a holder stopped in between keeps it longer.
constexpr auto patienceForTheNumber = std::chrono::seconds(1);
constexpr auto pauseForTheNumber = std::chrono::milliseconds(10);

std::string describe(const std::filesystem::path& folder, std::optional<pid_t> holder) {
    const std::string process = holder ? " (process " + std::to_string(*holder) + ")" : "";
    return folder.string() + " is in use by another game" + process + ": close it, or start this one with --data-dir";
}

std::optional<pid_t> readHolder(int file) {
    char bytes[32];
    const ssize_t count = pread(file, bytes, sizeof bytes, 0);
    if (count <= 0) return std::nullopt;
    pid_t holder = 0;
    const auto [end, error] = std::from_chars(bytes, bytes + count, holder);
    if (error != std::errc() || holder <= 0 || end == bytes + count || *end != '\n') return std::nullopt;
    return holder;
}

std::optional<pid_t> awaitHolder(int file) {
    const auto end = std::chrono::steady_clock::now() + patienceForTheNumber;
    std::optional<pid_t> holder = readHolder(file);
    for (; !holder && std::chrono::steady_clock::now() < end; holder = readHolder(file)) {
        std::this_thread::sleep_for(pauseForTheNumber);
    }
    return holder;
}

/// Only reads, as the file is the holder's. Nothing when it is missing, or when it is no file of a game.
std::optional<pid_t> holderNamedIn(const std::filesystem::path& path) {
    const FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    struct stat status {};
    if (!file.isOpen() || fstat(file.number(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    return awaitHolder(file.number());
}

/// A plain file with no other name, here or elsewhere.
bool isOwnFile(const struct stat& status) {
    return S_ISREG(status.st_mode) && status.st_nlink == 1;
}

bool namesTheSameFile(const std::filesystem::path& path, const struct stat& opened) {
    struct stat named {};
    return lstat(path.c_str(), &named) == 0 && isOwnFile(named) && named.st_dev == opened.st_dev &&
           named.st_ino == opened.st_ino;
}

void replace(std::string& text, std::string_view placeholder, const std::string& replacement) {
    if (const size_t start = text.find(placeholder); start != std::string::npos) {
        text.replace(start, placeholder.size(), replacement);
    }
}

/// A reader takes the number only whole, with its line's end.
bool note(int file) {
    const std::string number = std::to_string(getpid()) + '\n';
    return ftruncate(file, 0) == 0 && pwrite(file, number.data(), number.size(), 0) == std::ssize(number);
}

}  // namespace

FolderInUse::FolderInUse(std::filesystem::path folder, std::optional<pid_t> holder)
    : std::runtime_error(describe(folder, holder)), folder_(std::move(folder)), holder_(holder) {}

engine::DialogRequest FolderInUse::notice() const {
    const HostTexts& texts = HostTexts::current();
    std::string process = holder_ ? texts.folderInUseProcess : "";
    replace(process, "{number}", holder_ ? std::to_string(*holder_) : "");
    std::string message = texts.folderInUse;
    replace(message, "{folder}", folder_.string());
    replace(message, "{process}", process);
    return {texts.folderInUseTitle, message, {texts.ok}, {}};
}

FolderHold::FolderHold(const std::filesystem::path& place) {
    // The message names the folder as people write it.
    const std::filesystem::path folder = place.has_filename() ? place : place.parent_path();
    const std::filesystem::path path = folder / fileName;
    const auto refuse = [&](int error) {
        return std::runtime_error("cannot hold the data directory " + folder.string() + ": " + std::strerror(error));
    };
    // Not locks of fcntl: those go with any descriptor of the file that the process closes.
    const auto lock = [&](int file) {
        while (flock(file, LOCK_EX | LOCK_NB) != 0) {
            if (errno == EINTR) continue;
            if (errno != EWOULDBLOCK) throw refuse(errno);
            throw FolderInUse(folder, holderNamedIn(path));
        }
    };

    // The folder's own lock is the one that nobody can remove or replace by hand. A folder that may be written but
    // not read cannot be opened to lock, and there the file's lock alone keeps out a second game, unless the file is
    // removed while the first plays.
    folder_ = FileDescriptor(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder_.isOpen()) {
        lock(folder_.number());
    } else if (errno != EACCES) {
        throw refuse(errno);
    }

    // The file names the holder, and keeps out the games that lock only the file. It is the game's own: whatever else
    // stands under its name, a link to a file elsewhere included, is replaced, so that nothing is written through it,
    // and nothing elsewhere changes its mode.
    for (;;) {
        struct stat named {};
        if (lstat(path.c_str(), &named) == 0 && !S_ISDIR(named.st_mode) && !isOwnFile(named)) {
            // Only the name goes; what it links to is left as it is.
            if (unlink(path.c_str()) != 0 && errno != ENOENT) throw refuse(errno);
            continue;
        }
        file_ = FileDescriptor(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600));
        if (!file_.isOpen() && errno == ELOOP) continue;
        if (!file_.isOpen()) throw refuse(errno);
        struct stat opened {};
        if (fstat(file_.number(), &opened) != 0) throw refuse(errno);
        if (!isOwnFile(opened)) continue;
        lock(file_.number());
        // Another game may have removed or replaced it before the lock was ours: the lock has to be on the file that
        // the name stands for.
        if (namesTheSameFile(path, opened)) break;
    }
    if (fchmod(file_.number(), S_IRUSR | S_IWUSR) != 0) throw refuse(errno);
    // The number only serves the message of a game that finds the folder taken, so a disk too full for it is no
    // reason to stop.
    note(file_.number());
}

}  // namespace desktop
