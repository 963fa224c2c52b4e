#include "platform/firebase/backend/StoreOwner.h"

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <system_error>
#include <thread>

#include "platform/engine/base/Log.h"
#include "platform/engine/storage/FileDescriptor.h"
#include "platform/engine/storage/FileUtils.h"
#include "platform/firebase/backend/LocalBackend.h"
#include "platform/firebase/backend/Worker.h"

namespace firebase {
namespace {

using Clock = StoreOwner::Clock;
using Handle = ThreadConnection::Handle;

/// Beside the store, with the suffix that SQLite gives none of its own files.
constexpr char lockSuffix[] = "-lock";
constexpr char damagedSuffix[] = ".damaged";
/// For the judgement that the SDK's thread finishes, as for any call of a thread other than the rendering thread.
constexpr std::chrono::milliseconds laterJudgingLimit{30000};
/// For the waits of a connection while it opens the store: the making lock that the first holds meanwhile keeps every
/// other connection, the rendering thread's among them, from opening it.
constexpr std::chrono::milliseconds openingWaitLimit{1000};
constexpr std::chrono::milliseconds lockPollInterval{5};
constexpr int sectorSize = 512;

/// SQLite's own locks, as its file system for this system places them. Each connection in WAL mode holds the last
/// byte of the shared memory's locks shared for as long as it is open; a reader or writer of the store holds some of
/// the bytes from the pending byte on.
constexpr off_t sharedMemoryOpenByte = 128;
constexpr off_t storeLockBytesStart = 0x40000000;
constexpr off_t storeLockBytesLength = 512;

/// Every table of the store, made with each connection, so that a store made anew within the run, where a damaged one
/// was set aside, has them before any statement: the Java half's document store would otherwise lack its own until the
/// next start.
constexpr char tables[] = R"(
    CREATE TABLE IF NOT EXISTS properties (name TEXT PRIMARY KEY, value TEXT NOT NULL);
    CREATE TABLE IF NOT EXISTS accounts (
        uid TEXT PRIMARY KEY, provider TEXT NOT NULL, subject TEXT NOT NULL, display_name TEXT NOT NULL DEFAULT '',
        email TEXT NOT NULL DEFAULT '', photo_url TEXT NOT NULL DEFAULT '', UNIQUE (provider, subject));
    CREATE TABLE IF NOT EXISTS analytics_events (
        id INTEGER PRIMARY KEY, time REAL NOT NULL, session INTEGER NOT NULL, name TEXT NOT NULL, parameter TEXT, value);
    CREATE TABLE IF NOT EXISTS realtime_nodes (path TEXT PRIMARY KEY, kind INTEGER NOT NULL, value) WITHOUT ROWID;
    CREATE TABLE IF NOT EXISTS documents (
        collection TEXT NOT NULL, id TEXT NOT NULL, members TEXT NOT NULL, PRIMARY KEY (collection, id));
    CREATE TABLE IF NOT EXISTS document_index (
        collection TEXT, field TEXT, kind INTEGER, value, id TEXT, PRIMARY KEY (collection, field, kind, value, id))
        WITHOUT ROWID;
    CREATE INDEX IF NOT EXISTS document_index_by_id ON document_index (collection, id, field, kind, value);
    -- The ids of the writes that were applied, in the order they were, each until the second of its kept_until, with
    -- the digest of the write it names.
    CREATE TABLE IF NOT EXISTS applied_writes (
        sequence INTEGER PRIMARY KEY, id TEXT NOT NULL UNIQUE, kept INTEGER NOT NULL, kept_until INTEGER NOT NULL,
        digest TEXT NOT NULL DEFAULT '');
    CREATE INDEX IF NOT EXISTS applied_writes_by_age ON applied_writes (kept, kept_until);
    CREATE INDEX IF NOT EXISTS applied_writes_in_turn ON applied_writes (kept, sequence);
)";

void warn(const std::string& text) {
    engine::writeLog(engine::LogLevel::Warning, "backend", text);
}

using File = engine::FileDescriptor;

/// The bytes of the lock file.
enum class Byte : off_t {
    /// Held by the process that judges the store.
    judging = 1,
    /// Held alone by the process that makes the store, changes its journal mode or sets it aside, and shared by each
    /// connection while it opens the store. SQLite does not wait for a rival that is changing the journal mode.
    making = 2,
};

flock lockRequest(short type, off_t start, off_t length) {
    struct flock request {};
    request.l_type = type;
    request.l_whence = SEEK_SET;
    request.l_start = start;
    request.l_len = length;
    return request;
}

/// A lock of an open file description; tries until the deadline, and once at least.
bool lockRange(int file, short type, off_t start, off_t length, Clock::time_point deadline) {
    struct flock request = lockRequest(type, start, length);
    while (fcntl(file, F_OFD_SETLK, &request) != 0) {
        if (errno == EINTR) continue;
        if ((errno != EAGAIN && errno != EACCES) || Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(lockPollInterval);
    }
    return true;
}

/// A turn at a byte of the lock file, through one description of it.
class Turn {
public:
    Turn(int file, Byte byte) : file_(file), byte_(byte) {}
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;
    ~Turn() { release(); }

    bool take(short type, Clock::time_point deadline) {
        isHeld_ = lockRange(file_, type, static_cast<off_t>(byte_), 1, deadline);
        return isHeld_;
    }

    void release() {
        if (isHeld_) lockRange(file_, F_UNLCK, static_cast<off_t>(byte_), 1, {});
        isHeld_ = false;
    }

    bool isHeld() const { return isHeld_; }

private:
    int file_;
    Byte byte_;
    bool isHeld_ = false;
};

/// A description of the lock file of its own, of the owner's very file even where it was removed by hand.
File ownDescriptionOf(int lockFile) {
    File file(::open(("/proc/self/fd/" + std::to_string(lockFile)).c_str(), O_RDWR | O_CLOEXEC));
    if (!file.isOpen())
        throw LocalBackend::Failure(std::string("cannot open the store's lock file: ") + std::strerror(errno));
    return file;
}

/// A file of the data folder is made its owner's alone only where it is a file of its own: never through a symbolic
/// link, nor where another name of the file, a hard link, may lie outside the folder.
void restrictToOwner(const std::string& path) {
    engine::FileUtils::restrictToOwner(path);
}

/// SQLite writes through a hard link, and through a symbolic link to the store itself, into a file that may lie outside
/// the folder. What stands there is the user's, and is left as it is: neither opened, nor judged, nor set aside. The
/// lock file is only locked, never written, and it is opened only where it is no symbolic link.
void refuseLinks(const std::string& path) {
    for (const char* suffix : {"", "-wal", "-shm"}) {
        if (engine::FileUtils::isLink(path + suffix)) {
            throw LocalBackend::Failure("cannot open " + path + ": " + path + suffix +
                                        " is a link, and the store is never written through one");
        }
    }
}

/// The store, its companions and its lock file, and the copies that this or an earlier version set aside, with theirs:
/// they hold the accounts too. This version names a copy's companions after the copy ("<name>.damaged2-wal"); the
/// earliest set aside the log on its own, as "<name>-wal.damaged" and a number.
void restrictStoreFilesToOwner(const std::string& path) {
    for (const char* suffix : {"", "-wal", "-shm", lockSuffix}) restrictToOwner(path + suffix);
    const std::filesystem::path store(path);
    const std::string name = store.filename().string();
    const std::string copyPrefixes[]{name + damagedSuffix, name + "-wal" + damagedSuffix,
                                     name + "-shm" + damagedSuffix};
    std::error_code unreadable;
    for (const auto& entry : std::filesystem::directory_iterator(store.parent_path(), unreadable)) {
        const std::string entryName = entry.path().filename().string();
        if (std::ranges::any_of(copyPrefixes, [&](const std::string& prefix) { return entryName.starts_with(prefix); }))
            restrictToOwner(entry.path());
    }
}

/// Whether the path names a file other than the one that `before` was opened on; a file that is gone counts as other.
bool isRenamedSince(const File& before, const std::string& path) {
    struct stat then {};
    struct stat now {};
    if (fstat(before.number(), &then) != 0 || stat(path.c_str(), &now) != 0) return true;
    return then.st_dev != now.st_dev || then.st_ino != now.st_ino;
}

int execute(sqlite3* connection, const char* sql) {
    return sqlite3_exec(connection, sql, nullptr, nullptr, nullptr);
}

bool hasRow(sqlite3* connection, const char* sql) {
    bool isThere = false;
    const auto noteRow = [](void* there, int, char**, char**) {
        *static_cast<bool*>(there) = true;
        return 0;
    };
    return sqlite3_exec(connection, sql, noteRow, &isThere, nullptr) == SQLITE_OK && isThere;
}

/// In one transaction: a new store takes one commit, not one for each table, and a store that has them all writes
/// nothing. A store of an older version recorded its write ids without the digest of their write, which is added here,
/// beside the table, empty for the ids recorded before.
int makeTables(sqlite3* connection) {
    int status = execute(connection, "BEGIN");
    if (status == SQLITE_OK) status = execute(connection, tables);
    if (status == SQLITE_OK &&
        !hasRow(connection, "SELECT 1 FROM pragma_table_info('applied_writes') WHERE name = 'digest'"))
        status = execute(connection, "ALTER TABLE applied_writes ADD COLUMN digest TEXT NOT NULL DEFAULT ''");
    if (status == SQLITE_OK) status = execute(connection, "COMMIT");
    if (status != SQLITE_OK && !sqlite3_get_autocommit(connection)) execute(connection, "ROLLBACK");
    return status;
}

/// The store's path with the folders on its way resolved, and its own name kept. SQLite refuses a symbolic link
/// anywhere on the way to a store that it opens without following links, where only the store itself must be none: the
/// folders that hold the data folder, as a home or a temporary folder reached through a link, are the user's to choose.
std::string withFoldersResolved(const std::string& path) {
    const std::filesystem::path store(path);
    std::error_code error;
    const std::filesystem::path folder =
        std::filesystem::canonical(store.has_parent_path() ? store.parent_path() : ".", error);
    return error ? path : (folder / store.filename()).string();
}

/// A connection whose waits end at the deadline. SQLite zeroes what it deletes, in the file and in the log, so that no
/// copy of it stays beyond the next checkpoint that empties the log; see `LocalBackend::wipeIfOwed`.
int openConnection(const std::string& path, Handle& connection, Clock::time_point* deadline) {
    sqlite3* handle = nullptr;
    int status = sqlite3_open_v2(withFoldersResolved(path).c_str(), &handle,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr);
    connection = Handle(handle, sqlite3_close);
    if (status != SQLITE_OK) return status;
    sqlite3_busy_handler(handle, waitUntil, deadline);
    // The last connection of a process to close would otherwise lock the store alone while it copies the log into it,
    // and a process stopped meanwhile would keep every other out: connections close whenever the owner sets the store
    // aside or judges it. The commits' own checkpoints keep the log short.
    sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    return execute(handle, "PRAGMA secure_delete = ON");
}

/// A set aside that a kill cut off between its renames leaves the copy's log at the path of the store, and SQLite
/// deletes a log that it finds beside an empty store, with the last writes of the copy. It cannot be told from a log
/// whose store was removed by hand, so it joins no copy, but is kept under a name of its own,
/// "<name>.damaged-orphan-wal" and a number, which the owner's other copies keep clear of. Only where no connection has
/// it open.
void keepOrphanedLogAside(const std::string& path);

/// Once, without waiting for other connections: under the making lock, a wait would hold every other connection of
/// every process out for as long, the rendering thread's for its whole second.
int executeOnce(sqlite3* connection, const char* sql, Clock::time_point* deadline) {
    sqlite3_busy_handler(connection, nullptr, nullptr);
    const int status = execute(connection, sql);
    sqlite3_busy_handler(connection, waitUntil, deadline);
    return status;
}

/// Under the making lock alone; makes the store where there is none. A store that this version makes zeroes every
/// delete from its start, which it notes for the wipe.
int make(const std::string& path, Handle& connection, Clock::time_point* deadline) {
    // SQLite gives the log and the shared memory the mode of the store, and an empty file is a new store to it.
    bool isNew = false;
    if (std::error_code ignored; !std::filesystem::exists(std::filesystem::symlink_status(path, ignored)))
        keepOrphanedLogAside(path);
    if (const int made = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600); made >= 0) {
        ::close(made);
        isNew = true;
    }
    int status = openConnection(path, connection, deadline);
    if (status != SQLITE_OK) return status;
    status = executeOnce(connection.get(), "PRAGMA journal_mode = WAL", deadline);
    if (status == SQLITE_BUSY) {
        // Another program reads it in the other journal mode; each start asks again, until one finds it alone.
        warn(path + " keeps its journal mode for now, as another connection reads it");
        status = SQLITE_OK;
    }
    if (status == SQLITE_OK) status = makeTables(connection.get());
    // An earlier version's store left no deleted secret behind where it owes no wipe, as each such delete owed one,
    // and its wipe rewrote the file; one that still owes it is rewritten once.
    if (status == SQLITE_OK && (isNew || !hasRow(connection.get(),
                                                 "SELECT 1 FROM properties WHERE name IN "
                                                 "('deletes_zeroed', 'wipe_owed')"))) {
        // A writer of another program may hold it; the next start notes it then.
        executeOnce(connection.get(), "INSERT OR IGNORE INTO properties VALUES ('deletes_zeroed', '')", deadline);
    }
    if (status == SQLITE_OK) restrictStoreFilesToOwner(path);
    return status;
}

/// Opening reads only the first pages. The check reads the whole store, which takes as long as the store is large, so
/// it ends at the deadline: then it has judged nothing, and it returns SQLITE_INTERRUPT whatever it found so far.
int check(sqlite3* connection, Clock::time_point deadline) {
    // SQLite stops a check when another thread interrupts it; a progress handler is not asked within the walk of a
    // tree.
    std::mutex mutex;
    std::condition_variable finished;
    bool isFinished = false;
    bool isStopped = false;
    std::thread stopper;
    try {
        stopper = std::thread([&] {
            std::unique_lock lock(mutex);
            if (!finished.wait_until(lock, deadline, [&] { return isFinished; })) {
                sqlite3_interrupt(connection);
                isStopped = true;
            }
        });
    } catch (const std::system_error&) {
        return SQLITE_INTERRUPT;
    }
    const auto stopAtFault = [](void*, int, char** verdict, char**) { return std::strcmp(*verdict, "ok"); };
    const int status = sqlite3_exec(connection, "PRAGMA quick_check(1)", stopAtFault, nullptr, nullptr);
    {
        const std::lock_guard lock(mutex);
        isFinished = true;
    }
    finished.notify_one();
    stopper.join();
    if (isStopped) return SQLITE_INTERRUPT;
    return status == SQLITE_ABORT ? SQLITE_CORRUPT : status;
}

bool isDamaged(int status) {
    return status == SQLITE_NOTADB || status == SQLITE_CORRUPT;
}

/// SQLite would take an empty file for a new one, and fill a partial page with zeros. It writes whole sectors only.
bool isCutOff(const std::string& path) {
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(path, error);
    return !error && (size == 0 || size % sectorSize != 0);
}

/// Who has the store open, by SQLite's own locks: none, or the process of one holder (-1 for a holder whose lock
/// belongs to no one process, such as another owner that tests them).
struct Holders {
    bool areNone = true;
    pid_t process = 0;
};

/// A descriptor of a file that SQLite locks. Closing any descriptor of a file lets go of every lock that the process's
/// connections hold of it, so one is closed only where no connection of the process has the file open, and is kept
/// for the next test otherwise: one for each file, for as long as the process runs.
class LockedFile {
public:
    explicit LockedFile(const std::string& path) {
        struct stat status {};
        if (lstat(path.c_str(), &status) != 0) return;
        const std::lock_guard lock(mutex());
        if (const auto kept = this->kept().find({status.st_dev, status.st_ino}); kept != this->kept().end()) {
            descriptor_ = kept->second;
        } else {
            descriptor_ = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
            if (descriptor_ >= 0 && fstat(descriptor_, &status) == 0)
                this->kept()[{status.st_dev, status.st_ino}] = descriptor_;
        }
    }
    LockedFile(const LockedFile&) = delete;
    LockedFile& operator=(const LockedFile&) = delete;

    /// Where no connection of this process has the file open.
    void close() {
        if (descriptor_ < 0) return;
        const std::lock_guard lock(mutex());
        std::erase_if(kept(), [&](const auto& entry) { return entry.second == descriptor_; });
        ::close(std::exchange(descriptor_, -1));
    }

    int get() const { return descriptor_; }
    explicit operator bool() const { return descriptor_ >= 0; }

private:
    static std::mutex& mutex() {
        static auto* const mutex = new std::mutex;
        return *mutex;
    }
    static std::map<std::pair<dev_t, ino_t>, int>& kept() {
        static auto* const kept = new std::map<std::pair<dev_t, ino_t>, int>;
        return *kept;
    }

    int descriptor_ = -1;
};

/// While it lives, and it finds no holders, no connection can open the store: it holds SQLite's locks itself.
class SqliteLocks {
public:
    explicit SqliteLocks(const std::string& path) : store_(path), sharedMemory_(path + "-shm") {
        if (sharedMemory_) test(sharedMemory_, sharedMemoryOpenByte, 1);
        if (store_ && holders_.areNone) test(store_, storeLockBytesStart, storeLockBytesLength);
    }
    SqliteLocks(const SqliteLocks&) = delete;
    SqliteLocks& operator=(const SqliteLocks&) = delete;
    ~SqliteLocks() {
        if (holders_.areNone) {
            store_.close();
            sharedMemory_.close();
            return;
        }
        if (sharedMemory_) lockRange(sharedMemory_.get(), F_UNLCK, sharedMemoryOpenByte, 1, {});
        if (store_) lockRange(store_.get(), F_UNLCK, storeLockBytesStart, storeLockBytesLength, {});
    }

    const Holders& holders() const { return holders_; }
    /// The process's descriptor of the store, or -1 where there is none.
    int store() const { return store_.get(); }

private:
    void test(const LockedFile& file, off_t start, off_t length) {
        if (lockRange(file.get(), F_WRLCK, start, length, {})) return;
        holders_.areNone = false;
        struct flock request = lockRequest(F_WRLCK, start, length);
        holders_.process = fcntl(file.get(), F_OFD_GETLK, &request) == 0 ? request.l_pid : -1;
    }

    LockedFile store_;
    LockedFile sharedMemory_;
    Holders holders_;
};

/// Whether any program has the file open, asked of the system rather than of SQLite's locks: a write lease is granted
/// only where the file has no open description but the one that asks for it, whoever holds the others, and whether or
/// not they hold a lock, as a shell idle in the other journal mode, one that has run nothing yet, or a plain copy being
/// made do. A descriptor of a path alone counts for none. While the lease is held, the system keeps waiting any program
/// that opens the file, and tells the holder by a signal, which is asked to be one that is ignored unless handled; it
/// is let go at the end of the renames, a moment later.
class WriteLease {
public:
    enum class Answer : uint8_t {
        Alone,
        OpenElsewhere,
        /// The system grants no lease of the file: leases are off (/proc/sys/fs/leases-enable), its file system has
        /// none, or it belongs to another user.
        Unavailable,
    };

    explicit WriteLease(int file) {
        if (file < 0) return;
        fcntl(file, F_SETSIG, SIGURG);
        if (fcntl(file, F_SETLEASE, F_WRLCK) == 0) {
            file_ = file;
            return;
        }
        answer_ = errno == EAGAIN || errno == EBUSY ? Answer::OpenElsewhere : Answer::Unavailable;
        error_ = errno;
    }
    WriteLease(const WriteLease&) = delete;
    WriteLease& operator=(const WriteLease&) = delete;
    ~WriteLease() { release(); }

    void release() {
        if (file_ >= 0) fcntl(std::exchange(file_, -1), F_SETLEASE, F_UNLCK);
    }

    Answer answer() const { return answer_; }
    int error() const { return error_; }

private:
    int file_ = -1;
    Answer answer_ = Answer::Alone;
    int error_ = 0;
};

/// The entries of a folder, none where it cannot be read, and as far as it could be read: a process's folder in /proc
/// goes with the process.
std::vector<std::filesystem::path> entriesOf(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> entries;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
        entries.push_back(entry->path());
    return entries;
}

/// A process that has the file open other than through `ownDescriptor`, this one first, of those whose descriptors
/// /proc shows to this one; 0 where none is found. A descriptor of a path alone is passed over, as the lease does.
pid_t processWithOpen(int ownDescriptor) {
    struct stat file {};
    if (fstat(ownDescriptor, &file) != 0) return 0;
    const pid_t self = getpid();
    const auto hasOpen = [&](pid_t process) {
        const std::string folder = "/proc/" + std::to_string(process);
        for (const std::filesystem::path& descriptor : entriesOf(folder + "/fd")) {
            const std::string number = descriptor.filename().string();
            struct stat opened {};
            if ((process == self && number == std::to_string(ownDescriptor)) ||
                stat(descriptor.c_str(), &opened) != 0 || opened.st_dev != file.st_dev || opened.st_ino != file.st_ino)
                continue;
            std::ifstream information(folder + "/fdinfo/" + number);
            unsigned flags = 0;
            for (std::string key; information >> key;) {
                if (key == "flags:" && information >> std::oct >> flags) break;
            }
            if (!(flags & O_PATH)) return true;
        }
        return false;
    };
    if (hasOpen(self)) return self;
    for (const std::filesystem::path& entry : entriesOf("/proc")) {
        const std::string name = entry.filename().string();
        if (name.empty() || !std::ranges::all_of(name, [](char digit) { return digit >= '0' && digit <= '9'; }))
            continue;
        const pid_t process = static_cast<pid_t>(std::stol(name));
        if (process != self && hasOpen(process)) return process;
    }
    return 0;
}

/// Who has the store open, by SQLite's locks, and where they show none, by the lease that it then holds.
Holders holdersOf(const SqliteLocks& locks, std::optional<WriteLease>& lease, const std::string& path) {
    if (!locks.holders().areNone) return locks.holders();
    lease.emplace(locks.store());
    if (lease->answer() == WriteLease::Answer::OpenElsewhere) return {false, processWithOpen(locks.store())};
    if (lease->answer() == WriteLease::Answer::Unavailable) {
        static std::atomic<bool> isToldOnce{false};
        if (!isToldOnce.exchange(true)) {
            warn("the system grants no lease of " + path + " (" + std::strerror(lease->error()) +
                 "): a program that has it open is seen only while it holds one of SQLite's locks");
        }
    }
    return locks.holders();
}

void keepOrphanedLogAside(const std::string& path) {
    const std::string log = path + "-wal";
    std::error_code ignored;
    if (!std::filesystem::exists(std::filesystem::symlink_status(log, ignored))) return;
    const SqliteLocks locks(path);
    if (!locks.holders().areNone) return;
    std::string target = path + damagedSuffix + "-orphan-wal";
    for (int number = 2; std::filesystem::exists(std::filesystem::symlink_status(target, ignored)); ++number)
        target = path + damagedSuffix + "-orphan-wal" + std::to_string(number);
    if (std::rename(log.c_str(), target.c_str()) != 0) {
        throw LocalBackend::Failure("cannot open " + path +
                                    ": cannot keep the log of an earlier copy aside: " + std::strerror(errno));
    }
    warn("the log of a copy of " + path + " that was set aside stayed behind; it is kept as " + target);
}

std::mutex& untoldMutex() {
    static auto* const mutex = new std::mutex;
    return *mutex;
}

/// The copy of the store that was set aside last in this run, until the player is told of it.
std::string& untoldCopy() {
    static auto* const copy = new std::string;
    return *copy;
}

/// The new store keeps the name of the copy that was set aside for it until the player is told, so that a run that
/// shows no list of the community leaves it to the next; see `LocalBackend::takeUntoldSetAside`. Once, without
/// waiting: a store that another program writes meanwhile is told in this run alone.
void keepUntold(sqlite3* connection, const std::string& copy, Clock::time_point* deadline) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_busy_handler(connection, nullptr, nullptr);
    if (sqlite3_prepare_v2(connection, "REPLACE INTO properties VALUES ('untold_set_aside', ?)", -1, &statement,
                           nullptr) == SQLITE_OK) {
        sqlite3_bind_text(statement, 1, copy.c_str(), static_cast<int>(copy.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(statement) != SQLITE_DONE)
            warn("the set aside of " + copy + " is told in this run alone: " + sqlite3_errmsg(connection));
    }
    sqlite3_finalize(statement);
    sqlite3_busy_handler(connection, waitUntil, deadline);
}

}  // namespace

int waitUntil(void* deadline, int) {
    const auto remaining = *static_cast<const StoreOwner::Clock::time_point*>(deadline) - StoreOwner::Clock::now();
    if (remaining <= StoreOwner::Clock::duration::zero()) return 0;
    std::this_thread::sleep_for(std::min<StoreOwner::Clock::duration>(remaining, lockPollInterval));
    return 1;
}

ThreadConnection::~ThreadConnection() {
    letGo();
}

void ThreadConnection::letGo() {
    if (handle && hasWritten) {
        // Never used again: no thread has it.
        sqlite3_commit_hook(handle.get(), nullptr, nullptr);
        owner->keepOpen(std::move(handle), std::move(file));
    }
    handle.reset();
    hasWritten = false;
    file = File();
}

StoreOwner& StoreOwner::of(const std::string& path) {
    static std::mutex mutex;
    static auto* const all = new std::map<std::string, StoreOwner*>;
    const std::lock_guard lock(mutex);
    StoreOwner*& owner = (*all)[path];
    if (!owner) {
        try {
            refuseLinks(path);
        } catch (...) {
            all->erase(path);
            throw;
        }
        const int lockFile = ::open((path + lockSuffix).c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (lockFile < 0) {
            all->erase(path);
            throw LocalBackend::Failure("cannot open " + path + ": cannot make its lock file: " + std::strerror(errno));
        }
        owner = new StoreOwner(path, lockFile);
    }
    return *owner;
}

StoreOwner::StoreOwner(std::string path, int lockFile) : path_(std::move(path)), lockFile_(lockFile) {}

std::string StoreOwner::takeUntoldSetAside() {
    const std::lock_guard lock(untoldMutex());
    return std::exchange(untoldCopy(), {});
}

void StoreOwner::connect(const std::shared_ptr<ThreadConnection>& slot, Clock::time_point* deadline) {
    slot->letGo();
    refuseLinks(path_);
    bool judges = false;
    bool waitsForOtherJudges = false;
    {
        const std::lock_guard lock(mutex_);
        std::erase_if(slots_, [](const auto& held) { return held.expired(); });
        if (std::ranges::none_of(slots_, [&](const auto& held) { return held.lock() == slot; })) slots_.push_back(slot);
        if (judgment_ == Judgment::Unjudged || judgment_ == Judgment::JudgedElsewhere) {
            waitsForOtherJudges = judgment_ == Judgment::Unjudged;
            judgment_ = Judgment::Judging;
            judges = true;
        }
    }
    if (judges) {
        try {
            // No thread waits for the SDK's, which checks it as long as its call may, once.
            if (judge(*deadline, waitsForOtherJudges)) Worker::post([this] { judgeLater(); });
        } catch (...) {
            const std::lock_guard lock(mutex_);
            if (judgment_ == Judgment::Judging) judgment_ = Judgment::Unjudged;
            throw;
        }
    }
    connectToPublished(*slot, deadline);
}

bool StoreOwner::judge(Clock::time_point deadline, bool waitsForOtherJudges) {
    const auto settle = [this](Judgment judgment) {
        const std::lock_guard lock(mutex_);
        judgment_ = judgment;
    };
    // Other processes that start meanwhile wait for the judge, so that none takes a store that another is making, still
    // empty or with a partial first page, for a damaged one. Past the deadline they open the store unchecked, as the
    // judge is doing, and do not wait for that judge again.
    Turn judging(lockFile_, Byte::judging);
    if (!judging.take(F_WRLCK, waitsForOtherJudges ? deadline : Clock::now())) {
        if (waitsForOtherJudges) warn("another process kept " + path_ + " so long that it is opened unchecked");
        settle(Judgment::JudgedElsewhere);
        return false;
    }

    Turn making(lockFile_, Byte::making);
    if (!making.take(F_WRLCK, deadline)) {
        throw LocalBackend::Failure("cannot open " + path_ + ": another process is opening it");
    }
    bool isSetAside = isCutOff(path_) && setAsideIfAlone(deadline, true);
    Handle connection(nullptr, nullptr);
    Clock::time_point openingDeadline = std::min(deadline, Clock::now() + openingWaitLimit);
    int status = make(path_, connection, &openingDeadline);
    if (isDamaged(status)) {
        connection.reset();
        isSetAside = setAsideIfAlone(deadline, true);
        if (isSetAside) status = make(path_, connection, &openingDeadline);
    }
    if (isSetAside && status == SQLITE_OK) keepUntold(connection.get(), copySetAside_, &openingDeadline);
    if (status != SQLITE_OK) {
        // What a full disk leaves behind would pass for a damaged file next time. Nobody has opened an empty one.
        std::error_code ignored;
        if (std::filesystem::file_size(path_, ignored) == 0) std::filesystem::remove(path_, ignored);
        throw LocalBackend::Failure("cannot open " + path_ + ": " + sqlite3_errstr(status));
    }
    // Reading the whole store takes long; others may open it meanwhile, and then it is not set aside.
    making.release();
    const int verdict = check(connection.get(), deadline);
    connection.reset();
    if (verdict == SQLITE_INTERRUPT) return true;
    if (isDamaged(verdict)) setAsideIfAlone(deadline, false);
    settle(Judgment::Judged);
    return false;
}

void StoreOwner::judgeLater() {
    try {
        if (judge(Clock::now() + laterJudgingLimit, true)) {
            warn(path_ + " takes longer to check than the SDK's thread may wait: it is checked at the next start");
            const std::lock_guard lock(mutex_);
            judgment_ = Judgment::Judged;
        }
    } catch (const LocalBackend::Failure& failure) {
        warn(path_ + " is checked at the next start: " + failure.what());
        const std::lock_guard lock(mutex_);
        judgment_ = Judgment::Judged;
    }
}

void StoreOwner::connectToPublished(ThreadConnection& slot, Clock::time_point* deadline) {
    const File lockFile = ownDescriptionOf(lockFile_);
    while (true) {
        // Not while another connection makes the store or sets it aside.
        Turn making(lockFile.number(), Byte::making);
        if (!making.take(F_RDLCK, *deadline)) {
            throw LocalBackend::Failure("cannot open " + path_ + ": another connection is opening it");
        }
        const uint64_t generation = generation_;
        File opened(::open(path_.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (!opened.isOpen() && errno == ENOENT) {
            // Another process judges it and has yet to make it, or it was removed by hand.
            making.release();
            Turn makingAlone(lockFile.number(), Byte::making);
            if (!makingAlone.take(F_WRLCK, *deadline)) {
                throw LocalBackend::Failure("cannot open " + path_ + ": another connection is opening it");
            }
            Handle made(nullptr, nullptr);
            Clock::time_point openingDeadline = std::min(*deadline, Clock::now() + openingWaitLimit);
            if (const int status = make(path_, made, &openingDeadline); status != SQLITE_OK) {
                throw LocalBackend::Failure("cannot open " + path_ + ": " + sqlite3_errstr(status));
            }
            continue;
        }
        struct stat status {};
        if (opened.isOpen() && fstat(opened.number(), &status) == 0 &&
            (!S_ISREG(status.st_mode) || status.st_nlink != 1)) {
            throw LocalBackend::Failure("cannot open " + path_ + ": it is not a file of its own");
        }
        Handle connection(nullptr, nullptr);
        int result = openConnection(path_, connection, deadline);
        // The first statement takes SQLite's lock of an open connection, and makes what another program left out.
        if (result == SQLITE_OK) result = makeTables(connection.get());
        making.release();
        if (result == SQLITE_OK && opened.isOpen() && !isRenamedSince(opened, path_)) {
            sqlite3_commit_hook(connection.get(), beforeCommit, &slot);
            slot.handle = std::move(connection);
            slot.generation = generation;
            slot.owner = this;
            slot.file = std::move(opened);
            slot.hasWritten = false;
            return;
        }
        if (result == SQLITE_OK || (result == SQLITE_BUSY && Clock::now() < *deadline)) {
            // Opened while it was set aside, past the owner's locks: a copy, not the store.
            std::this_thread::sleep_for(lockPollInterval);
            continue;
        }
        throw LocalBackend::Failure("cannot open " + path_ + ": " + sqlite3_errstr(result));
    }
}

void StoreOwner::letGoOfIdleConnections() {
    std::vector<std::shared_ptr<ThreadConnection>> slots;
    {
        const std::lock_guard lock(mutex_);
        for (const auto& held : slots_) {
            if (auto slot = held.lock()) slots.push_back(std::move(slot));
        }
    }
    for (const auto& slot : slots) {
        // One in a call keeps its connection, as does one that has written; the test of SQLite's locks finds them.
        if (!slot->inUse.try_lock()) continue;
        if (!slot->hasWritten) slot->letGo();
        slot->inUse.unlock();
    }
}

int StoreOwner::beforeCommit(void* context) {
    // On the connection's thread, within its call.
    ThreadConnection& slot = *static_cast<ThreadConnection*>(context);
    StoreOwner& owner = *slot.owner;
    // Another program renamed it past the lock file's order, or it was set aside under a call: what was committed to
    // it would not be found at the path. Every connection of the process connects again at its next call.
    uint64_t generation = slot.generation;
    if (generation != owner.generation_) return 1;
    if (isRenamedSince(slot.file, owner.path_)) {
        owner.generation_.compare_exchange_strong(generation, generation + 1);
        return 1;
    }
    slot.hasWritten = true;
    owner.writtenGeneration_ = generation;
    return 0;
}

void StoreOwner::keepOpen(Handle connection, File file) {
    const auto isSameFile = [](const File& one, const File& other) {
        struct stat first {};
        struct stat second {};
        return fstat(one.number(), &first) == 0 && fstat(other.number(), &second) == 0 &&
               first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    };
    // Closing one of several connections of the process to a file leaves SQLite's locks of the others as they are.
    const std::lock_guard lock(keptMutex_);
    std::erase_if(kept_, [&](const auto& held) { return isRenamedSince(held.second, path_); });
    if (isRenamedSince(file, path_) ||
        std::ranges::any_of(kept_, [&](const auto& held) { return isSameFile(held.second, file); })) {
        return;
    }
    kept_.emplace_back(std::move(connection), std::move(file));
}

bool StoreOwner::setAsideIfAlone(Clock::time_point deadline, bool holdsMaking) {
    while (true) {
        // Its connections stay open, so that no other process sets it aside meanwhile either; a write that commits
        // after this look keeps its connection open, which the test of SQLite's locks finds.
        if (writtenGeneration_ == generation_) {
            warn(path_ + " is damaged, but this game has saved to it since it started: it is set aside at a start " +
                 "that finds it alone");
            return false;
        }
        letGoOfIdleConnections();
        Turn making(lockFile_, Byte::making);
        if (!holdsMaking && !making.take(F_WRLCK, deadline)) {
            warn(path_ + " is damaged, but another connection is opening it: it is set aside at a later start");
            return false;
        }
        {
            const SqliteLocks locks(path_);
            std::optional<WriteLease> lease;
            const Holders holders = holdersOf(locks, lease, path_);
            if (holders.areNone) {
                // A store that cannot be opened has not been made its owner's alone yet, and it still holds the
                // accounts.
                restrictStoreFilesToOwner(path_);
                const std::string copy = engine::FileUtils::setAsideAs(path_, {"-wal", "-shm"});
                lease.reset();
                ++generation_;
                const bool isSetAside = !copy.empty();
                if (isSetAside) {
                    warn(path_ + " could not be read: it is set aside as " + copy +
                         ", and a new store takes its place");
                    const std::lock_guard lock(untoldMutex());
                    untoldCopy() = copy;
                    copySetAside_ = copy;
                }
                if (isSetAside && !holdsMaking) {
                    // Made anew before any other connection opens the path.
                    Handle connection(nullptr, nullptr);
                    Clock::time_point openingDeadline = std::min(deadline, Clock::now() + openingWaitLimit);
                    if (make(path_, connection, &openingDeadline) == SQLITE_OK)
                        keepUntold(connection.get(), copy, &openingDeadline);
                }
                return isSetAside;
            }
            const bool isThisProcess = holders.process == getpid();
            if (!isThisProcess || holdsMaking || Clock::now() >= deadline) {
                const std::string holder =
                    isThisProcess ? std::string("a call of this game keeps it open")
                    : holders.process == 0
                        ? std::string("another program has it open")
                        : "another program (process " + std::to_string(holders.process) + ") has it open";
                warn(path_ + " is damaged, but " + holder + ": it is set aside at a start that finds it alone");
                return false;
            }
        }
        // A call of one of this process's threads holds it; it lets go when the call ends.
        making.release();
        std::this_thread::sleep_for(lockPollInterval);
    }
}

}  // namespace firebase
