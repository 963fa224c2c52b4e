#include "platform/desktop/FolderHold.h"

#include <fcntl.h>
#include <sys/file.h>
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
    file_ = FileDescriptor(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600));
    if (!file_.isOpen()) throw refuse(errno);
    // Not a lock of fcntl: those go with any descriptor of the file that the process closes.
    while (flock(file_.number(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) throw refuse(errno);
        throw FolderInUse(folder, awaitHolder(file_.number()));
    }
    // The number only serves the message of a game that finds the folder taken, so a disk too full for it is no
    // reason to stop.
    note(file_.number());
}

}  // namespace desktop
