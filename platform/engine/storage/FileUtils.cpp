#include "platform/engine/storage/FileUtils.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "platform/engine/storage/FileDescriptor.h"
#include "platform/engine/storage/ValueList.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr char bundleFolder[] = "bundle/";
constexpr char dataFolder[] = "ladder/";
constexpr char damagedSuffix[] = ".damaged";
constexpr char savingSuffix[] = ".saving";

std::string withSlash(std::string folder) {
    if (!folder.ends_with('/')) folder += '/';
    return folder;
}

std::string searchFolder(const std::string& folder) {
    return withSlash(folder.starts_with('/') ? folder : FileUtils::bundlePath() + folder);
}

bool isRegularFile(const std::string& path) {
    std::error_code ignored;
    return fs::is_regular_file(path, ignored);
}

bool writeAll(const FileDescriptor& file, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count = write(file.number(), bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        bytes.remove_prefix(count);
    }
    return true;
}

/// Opens or makes a plain file, and waits until no other thread or process has it open in this way. A link under the
/// name is removed first, as the file is ours alone and what the link stands for must not be written.
FileDescriptor openAlone(const std::string& path) {
    for (;;) {
        if (FileUtils::isLink(path) && unlink(path.c_str()) != 0 && errno != ENOENT) break;
        FileDescriptor file(open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600));
        if (!file.isOpen() && errno == ELOOP) continue;
        struct stat opened {};
        if (fstat(file.number(), &opened) != 0 || !S_ISREG(opened.st_mode)) break;
        if (opened.st_nlink > 1) continue;
        if (flock(file.number(), LOCK_EX) != 0 && errno == EINTR) continue;

        // Whoever had it before us may have renamed it meanwhile.
        struct stat named {};
        if (lstat(path.c_str(), &named) == 0 && named.st_ino == opened.st_ino && named.st_nlink == 1) return file;
    }
    return FileDescriptor(-1);
}

/// Makes a rename last through a power cut.
void syncFolderOf(const std::string& path) {
    const fs::path folder = fs::path(path).parent_path();
    const FileDescriptor directory(open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.isOpen()) fsync(directory.number());
}

}  // namespace

bool FileUtils::makeFolders(const std::string& path) {
    // Each as mkdir makes it, with the mode given: a folder of the umask's would be open to all under umask 000. One
    // that is there already is left as it is, the user's to choose.
    fs::path made;
    for (const fs::path& part : fs::path(path).lexically_normal()) {
        made /= part;
        if (part.empty() || part == "/" || mkdir(made.c_str(), 0700) == 0) continue;
        if (errno != EEXIST) return false;
    }
    std::error_code ignored;
    return fs::is_directory(path, ignored);
}

FileUtils::FileUtils() : searchPaths_{searchFolder("")} {}

FileUtils* FileUtils::getInstance() {
    static auto* const instance = new FileUtils;
    return instance;
}

std::string FileUtils::libraryPath() {
    static const auto* const path = [] {
        Dl_info library{};
        dladdr(bundleFolder, &library);
        return new std::string(withSlash(fs::absolute(library.dli_fname).lexically_normal().parent_path()));
    }();
    return *path;
}

std::string FileUtils::installationPath() {
    // A build tree has the bundle beside the library, an installation in its data folder, which lies where the
    // install rules put it relative to the library, whatever the prefix.
    static const auto* const path = [] {
        std::error_code ignored;
        if (fs::is_directory(libraryPath() + bundleFolder, ignored)) return new std::string(libraryPath());
        return new std::string(withSlash((fs::path(libraryPath()) / LADDER_DATA_FROM_LIBRARY).lexically_normal()));
    }();
    return *path;
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    const std::lock_guard lock(mutex_);
    return searchPaths_;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& folders) {
    const std::lock_guard lock(mutex_);
    searchPaths_.clear();
    for (const auto& folder : folders) searchPaths_.push_back(searchFolder(folder));
}

void FileUtils::addSearchPath(const std::string& folder, bool inFront) {
    const std::lock_guard lock(mutex_);
    searchPaths_.insert(inFront ? searchPaths_.begin() : searchPaths_.end(), searchFolder(folder));
}

std::string FileUtils::bundlePath() {
    return installationPath() + bundleFolder;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.starts_with('/')) return name;
    for (const auto& folder : getSearchPaths()) {
        if (isRegularFile(folder + name)) return folder + name;
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& name) const {
    return isRegularFile(fullPathForFilename(name));
}

std::string FileUtils::getWritablePath() const {
    const std::lock_guard lock(mutex_);
    if (writablePath_.empty()) {
        writablePath_ = defaultWritablePath();
        makeFolders(writablePath_);
    }
    return writablePath_;
}

bool FileUtils::setWritablePath(const std::string& folder) {
    std::error_code error;
    const fs::path path = fs::absolute(folder, error);
    if (error || !makeFolders(path) || access(path.c_str(), W_OK | X_OK) != 0) return false;

    const std::lock_guard lock(mutex_);
    writablePath_ = withSlash(path);
    return true;
}

std::string FileUtils::defaultWritablePath() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && *dataHome == '/') return withSlash(dataHome) + dataFolder;
    const char* home = std::getenv("HOME");
    return withSlash(home ? home : "") + ".local/share/" + dataFolder;
}

std::optional<std::string> FileUtils::readFile(const std::string& name) const {
    // Without O_NONBLOCK, opening a pipe would wait for a writer.
    const FileDescriptor file(open(fullPathForFilename(name).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat status {};
    if (!file.isOpen() || fstat(file.number(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;

    std::string bytes;
    bytes.reserve(status.st_size);
    char buffer[65536];
    while (const ssize_t count = read(file.number(), buffer, sizeof buffer)) {
        if (count < 0 && errno != EINTR) return std::nullopt;
        if (count > 0) bytes.append(buffer, count);
    }
    return bytes;
}

bool FileUtils::replaceFile(const std::string& path, std::string_view bytes) {
    // A rename would put a plain file in the place of a device or a pipe. A symbolic link is replaced, whatever it
    // stands for.
    struct stat old {};
    if (path.empty() || (lstat(path.c_str(), &old) == 0 && !S_ISREG(old.st_mode) && !S_ISLNK(old.st_mode)))
        return false;

    // Always the same name, so that the next save takes over what a killed process has left.
    const std::string temporary = path + savingSuffix;
    const FileDescriptor file = openAlone(temporary);
    if (!file.isOpen()) return false;

    if (ftruncate(file.number(), 0) == 0 && writeAll(file, bytes) && fsync(file.number()) == 0 &&
        std::rename(temporary.c_str(), path.c_str()) == 0) {
        syncFolderOf(path);
        return true;
    }
    unlink(temporary.c_str());
    return false;
}

bool FileUtils::isLink(const std::string& path) {
    struct stat named {};
    return lstat(path.c_str(), &named) == 0 &&
           (S_ISLNK(named.st_mode) || (!S_ISDIR(named.st_mode) && named.st_nlink > 1));
}

bool FileUtils::restrictToOwner(const std::string& path) {
    // Through a descriptor, so that the file whose mode changes is the one that was looked at. Only a path's: closing
    // any other descriptor of a file ends every lock of fcntl that the process holds on it, as SQLite's are.
    const FileDescriptor file(open(path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    struct stat status {};
    if (!file.isOpen() || fstat(file.number(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_nlink > 1)
        return false;
    const mode_t mode = status.st_mode & S_IRWXU;
    if (chmod(("/proc/self/fd/" + std::to_string(file.number())).c_str(), mode) == 0) return true;
    // Where /proc is not mounted, by the name that was looked at a moment ago.
    return errno == ENOENT && chmod(path.c_str(), mode) == 0;
}

bool FileUtils::setAside(const std::string& path, std::initializer_list<std::string_view> companionSuffixes) {
    return !setAsideAs(path, companionSuffixes).empty();
}

std::string FileUtils::setAsideAs(const std::string& path, std::initializer_list<std::string_view> companionSuffixes) {
    const auto isTaken = [&](const std::string& target) {
        if (access(target.c_str(), F_OK) == 0) return true;
        return std::ranges::any_of(companionSuffixes, [&](std::string_view suffix) {
            return access((target + std::string(suffix)).c_str(), F_OK) == 0;
        });
    };
    std::string target = path + damagedSuffix;
    for (int number = 2; isTaken(target); ++number) target = path + damagedSuffix + std::to_string(number);
    if (std::rename(path.c_str(), target.c_str()) != 0) return {};
    for (const std::string_view suffix : companionSuffixes) {
        const std::string companion = path + std::string(suffix);
        if (access(companion.c_str(), F_OK) == 0)
            std::rename(companion.c_str(), (target + std::string(suffix)).c_str());
    }
    return target;
}

ValueMap FileUtils::getValueMapFromFile(const std::string& name) const {
    return readValueList(readFile(name).value_or("")).asMap();
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& name) const {
    return readValueList(readFile(name).value_or("")).asVector();
}

bool FileUtils::writeValueMapToFile(const ValueMap& map, const std::string& path) const {
    return replaceFile(path, writeValueList(Value(map)));
}

bool FileUtils::writeValueVectorToFile(const ValueVector& vector, const std::string& path) const {
    return replaceFile(path, writeValueList(Value(vector)));
}

}  // namespace engine
