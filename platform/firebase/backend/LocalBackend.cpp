#include "platform/firebase/backend/LocalBackend.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/engine/base/Log.h"
#include "platform/engine/base/RenderingThread.h"
#include "platform/engine/jni/JavaEnvironment.h"
#include "platform/engine/jni/JavaMethod.h"
#include "platform/engine/storage/FileUtils.h"
#include "platform/engine/storage/Settings.h"
#include "platform/firebase/Future.h"
#include "platform/firebase/backend/Worker.h"

namespace firebase {
namespace {

using Cell = LocalBackend::Cell;
using Row = LocalBackend::Row;
using Clock = std::chrono::steady_clock;
using Connection = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;
using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

constexpr char fileSetting[] = "firebase.backend_file";
/// Beside the store, with the suffix that SQLite gives none of its own files.
constexpr char lockSuffix[] = "-lock";
/// For each call of a thread other than the rendering thread, as for a statement of the Java half's worker.
constexpr std::chrono::milliseconds busyLimit{30000};
/// A frame must not wait long for the store: for another connection's transaction, such as another process's, nor for
/// another process that judges or opens the store. Each call of the rendering thread gives up after this in all, and
/// fails as busy.
constexpr std::chrono::milliseconds renderingThreadLimit{1000};
/// For the wipe until it has made its copy. A statement of this app reads or writes for far less; a reader or writer
/// that stays longer, such as another process's transaction, would otherwise hold the worker for the whole busy limit,
/// and the wipe is finished by the next process anyway.
constexpr std::chrono::milliseconds wipeWaitLimit{1000};
/// For the waits of a connection while it opens the store: the making lock that it holds meanwhile keeps every other
/// connection, the rendering thread's among them, from opening it.
constexpr std::chrono::milliseconds openingWaitLimit{1000};
constexpr std::chrono::milliseconds lockPollInterval{5};
/// For the two workers together: they work side by side, so one waits only for what the other leaves of it.
constexpr std::chrono::milliseconds finishLimit{2000};
constexpr int sectorSize = 512;

// The document store adds its own tables.
constexpr char tables[] = R"(
    CREATE TABLE IF NOT EXISTS properties (name TEXT PRIMARY KEY, value TEXT NOT NULL);
    CREATE TABLE IF NOT EXISTS accounts (
        uid TEXT PRIMARY KEY, provider TEXT NOT NULL, subject TEXT NOT NULL, display_name TEXT NOT NULL DEFAULT '',
        email TEXT NOT NULL DEFAULT '', photo_url TEXT NOT NULL DEFAULT '', UNIQUE (provider, subject));
    CREATE TABLE IF NOT EXISTS analytics_events (
        id INTEGER PRIMARY KEY, time REAL NOT NULL, session INTEGER NOT NULL, name TEXT NOT NULL, parameter TEXT, value);
    CREATE TABLE IF NOT EXISTS realtime_nodes (path TEXT PRIMARY KEY, kind INTEGER NOT NULL, value) WITHOUT ROWID;
)";

std::string filePath() {
    return std::filesystem::path(engine::FileUtils::getInstance()->getWritablePath()) /
           engine::Settings::text(fileSetting);
}

void warn(const std::string& text) {
    engine::writeLog(engine::LogLevel::Warning, "backend", text);
}

/// The bytes of the lock file. Each is an open file description's lock: the threads of a process share it, and it ends
/// with the process, after a kill too.
enum class Byte : off_t {
    /// Shared by each process for as long as it has the store open. Setting the store aside needs it alone.
    open = 0,
    /// Held by the process that judges the store, at its first connection.
    judging = 1,
    /// Held by the process that opens the store: that makes it, changes its journal mode or sets it aside. SQLite does
    /// not wait for a rival that is changing the journal mode.
    making = 2,
};

/// Tries until the deadline; once at least.
bool lockByte(int file, Byte byte, short type, Clock::time_point deadline) {
    struct flock request {};
    request.l_type = type;
    request.l_whence = SEEK_SET;
    request.l_start = static_cast<off_t>(byte);
    request.l_len = 1;
    while (fcntl(file, F_OFD_SETLK, &request) != 0) {
        if (errno == EINTR) continue;
        if ((errno != EAGAIN && errno != EACCES) || Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(lockPollInterval);
    }
    return true;
}

void unlockByte(int file, Byte byte) {
    lockByte(file, byte, F_UNLCK, {});
}

/// What the process knows of one store. The threads of the process take turns through the mutexes, as the locks of the
/// lock file do not tell them apart. A file beside the store, and not its folder, carries the locks: a folder that may
/// be written but not read cannot be opened to lock.
struct StoreLocks {
    int file = -1;
    std::timed_mutex judging;
    std::timed_mutex making;
    /// Guards the count, and with it the open byte.
    std::mutex counting;
    int openConnections = 0;
    std::atomic<bool> isJudged{false};
    /// The first connection found another process judging, and opened the store unchecked; later ones do not wait.
    std::atomic<bool> isJudgedElsewhere{false};
    /// A check was stopped at its call's deadline; it is told once.
    std::atomic<bool> isCheckStopped{false};
    std::atomic<bool> isWipeLookedFor{false};
};

StoreLocks& storeLocks(const std::string& path) {
    static std::mutex mutex;
    // Never destroyed: the threads' connections outlive static destructors.
    static auto* const all = new std::map<std::string, StoreLocks>;
    const std::lock_guard lock(mutex);
    StoreLocks& locks = (*all)[path];
    if (locks.file < 0) {
        locks.file = ::open((path + lockSuffix).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (locks.file < 0) {
            throw LocalBackend::Failure("cannot open " + path + ": cannot make its lock file: " + std::strerror(errno));
        }
    }
    return locks;
}

/// A thread's turn at a lock of the lock file, with its process's mutex for it.
class Turn {
public:
    Turn(std::timed_mutex& mutex, int file, Byte byte) : mutex_(mutex), file_(file), byte_(byte) {}
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;
    ~Turn() { release(); }

    bool take(Clock::time_point deadline) {
        if (!mutex_.try_lock_until(deadline)) return false;
        isHeld_ = lockByte(file_, byte_, F_WRLCK, deadline);
        if (!isHeld_) mutex_.unlock();
        return isHeld_;
    }

    void release() {
        if (!isHeld_) return;
        unlockByte(file_, byte_);
        mutex_.unlock();
        isHeld_ = false;
    }

    bool isHeld() const { return isHeld_; }

private:
    std::timed_mutex& mutex_;
    int file_;
    Byte byte_;
    bool isHeld_ = false;
};

/// A connection, with the open byte held shared for as long as a connection of the process has the store open.
class StoreConnection {
public:
    StoreConnection() = default;
    StoreConnection(StoreLocks& locks, Clock::time_point deadline) {
        const std::lock_guard lock(locks.counting);
        // Another process holds it alone only while it sets the store aside.
        if (locks.openConnections == 0 && !lockByte(locks.file, Byte::open, F_RDLCK, deadline)) {
            throw LocalBackend::Failure("cannot open the store: another process is setting it aside");
        }
        ++locks.openConnections;
        locks_ = &locks;
    }
    StoreConnection(StoreConnection&& other) noexcept
        : connection(std::move(other.connection)), locks_(std::exchange(other.locks_, nullptr)) {}
    StoreConnection& operator=(StoreConnection&& other) noexcept {
        if (this != &other) {
            close();
            connection = std::move(other.connection);
            locks_ = std::exchange(other.locks_, nullptr);
        }
        return *this;
    }
    ~StoreConnection() { close(); }

    void close() {
        connection.reset();
        if (!locks_) return;
        const std::lock_guard lock(locks_->counting);
        if (--locks_->openConnections == 0) unlockByte(locks_->file, Byte::open);
        locks_ = nullptr;
    }

    sqlite3* get() const { return connection.get(); }

    Connection connection{nullptr, sqlite3_close};

private:
    StoreLocks* locks_ = nullptr;
};

/// What a thread holds of the store.
struct ThreadState {
    /// Until when the thread's present call waits: for the locks, for other connections and in the wipe alike.
    Clock::time_point deadline;
    int callDepth = 0;
    std::string path;
    StoreConnection store;
};

ThreadState& threadState() {
    thread_local ThreadState state;
    return state;
}

/// One call into the store. The outermost of a thread sets the deadline that every wait within it shares, so that waits
/// one after another do not add up.
class Call {
public:
    Call() {
        ThreadState& state = threadState();
        if (state.callDepth++ == 0) {
            state.deadline = Clock::now() + (engine::isRenderingThread() ? renderingThreadLimit : busyLimit);
        }
    }
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;
    ~Call() { --threadState().callDepth; }
};

/// For a part of a call that must wait less than the call may.
class ShorterDeadline {
public:
    ShorterDeadline(Clock::time_point& deadline, std::chrono::milliseconds limit)
        : deadline_(deadline), saved_(deadline) {
        deadline_ = std::min(deadline_, Clock::now() + limit);
    }
    ShorterDeadline(const ShorterDeadline&) = delete;
    ShorterDeadline& operator=(const ShorterDeadline&) = delete;
    ~ShorterDeadline() { deadline_ = saved_; }

private:
    Clock::time_point& deadline_;
    Clock::time_point saved_;
};

/// A busy handler that waits until a moment, where `sqlite3_busy_timeout` would wait as long again at each statement.
int waitUntil(void* deadline, int) {
    const auto remaining = *static_cast<const Clock::time_point*>(deadline) - Clock::now();
    if (remaining <= Clock::duration::zero()) return 0;
    std::this_thread::sleep_for(std::min<Clock::duration>(remaining, lockPollInterval));
    return 1;
}

int execute(sqlite3* connection, const char* sql) {
    return sqlite3_exec(connection, sql, nullptr, nullptr, nullptr);
}

/// Owner only, as the game's other files: the store holds the accounts, and another user who could read the lock file
/// could hold its locks. Earlier versions left the store readable by all.
void restrictToOwner(const std::string& path) {
    for (const char* suffix : {"", "-wal", "-shm", lockSuffix}) engine::FileUtils::restrictToOwner(path + suffix);
}

/// Under the making lock; makes the store where there is none. Its waits end at the deadline.
int open(const std::string& path, Connection& connection, Clock::time_point* deadline) {
    // SQLite gives the log and the shared memory the mode of the store, and an empty file is a new store to it.
    if (const int made = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600); made >= 0) ::close(made);
    sqlite3* handle = nullptr;
    int status = sqlite3_open(path.c_str(), &handle);
    connection.reset(handle);
    if (status != SQLITE_OK) return status;
    sqlite3_busy_handler(handle, waitUntil, deadline);

    status = execute(handle, "PRAGMA journal_mode = WAL");
    if (status == SQLITE_BUSY) {
        // Another process reads it in the other journal mode; each connection asks again, until one finds it alone.
        warn(path + " keeps its journal mode for now, as another connection reads it");
        status = SQLITE_OK;
    }
    if (status == SQLITE_OK) status = execute(handle, tables);
    if (status == SQLITE_OK) restrictToOwner(path);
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

int checkpoint(sqlite3* connection, int mode) {
    return sqlite3_wal_checkpoint_v2(connection, nullptr, mode, nullptr, nullptr);
}

/// The busy handler waits for readers and writers, but a checkpoint that another connection runs, as each commit does
/// once the log is long, fails it at once.
int checkpointUntil(sqlite3* connection, int mode, const Clock::time_point& deadline) {
    int status = SQLITE_OK;
    while ((status = checkpoint(connection, mode)) == SQLITE_BUSY && Clock::now() < deadline) {
        std::this_thread::sleep_for(lockPollInterval);
    }
    return status;
}

/// Within a call of this thread, whose deadline is `deadline`.
int wipe(sqlite3* connection, Clock::time_point& deadline) {
    // The new copy goes to the log, from which a checkpoint copies it over the whole file. A reader of an earlier state
    // keeps that checkpoint from finishing, and every such try would leave one more copy in the log; so the vacuum
    // starts only once no reader remains. Only a checkpoint that has a page to copy tells that of a reader of the file
    // alone, hence the page written first. It goes at the head of the log, which the restart has let go, so a reader
    // that stays costs no room (one page where there was no log). A reader that begins between that checkpoint and
    // the vacuum still costs one copy, once: later tries see it and stop.
    int status = SQLITE_OK;
    {
        const ShorterDeadline shorter(deadline, wipeWaitLimit);
        status = checkpointUntil(connection, SQLITE_CHECKPOINT_RESTART, deadline);
        if (status == SQLITE_OK) status = execute(connection, "REPLACE INTO properties VALUES ('wipe_owed', '')");
        if (status == SQLITE_OK) status = checkpointUntil(connection, SQLITE_CHECKPOINT_TRUNCATE, deadline);
        if (status == SQLITE_OK) {
            // The new copy has no free space.
            status = execute(connection, "VACUUM");
            // One that a full disk refused leaves as much of the copy in the log as there was room for.
            if (status != SQLITE_OK) checkpoint(connection, SQLITE_CHECKPOINT_TRUNCATE);
        }
    }
    // The log now holds the whole copy, and a reader or a writer that began meanwhile would leave it there, and the
    // next start to make another. The vacuum's own work may have taken the second, so this waits as the call may.
    if (status == SQLITE_OK) status = checkpointUntil(connection, SQLITE_CHECKPOINT_TRUNCATE, deadline);
    if (status == SQLITE_OK) status = execute(connection, "DELETE FROM properties WHERE name = 'wipe_owed'");
    return status;
}

bool isWipeOwed(sqlite3* connection) {
    bool isOwed = false;
    const auto noteRow = [](void* owed, int, char**, char**) {
        *static_cast<bool*>(owed) = true;
        return 0;
    };
    const int status =
        sqlite3_exec(connection, "SELECT 1 FROM properties WHERE name = 'wipe_owed'", noteRow, &isOwed, nullptr);
    return status == SQLITE_OK && isOwed;
}

/// Within a call of this thread.
void finishOwedWipe(sqlite3* connection) {
    if (!isWipeOwed(connection)) return;
    if (const int status = wipe(connection, threadState().deadline); status != SQLITE_OK) {
        warn(std::string("the wipe of deleted data waits for the next start: ") + sqlite3_errstr(status));
    }
}

/// The first connection of the process finishes a wipe that an earlier one owes. The wipe rewrites the whole store,
/// which takes as long as reading it, so the worker does it: no frame waits for it.
void lookForOwedWipe(StoreLocks& locks, sqlite3* connection) {
    if (locks.isWipeLookedFor.exchange(true) || !isWipeOwed(connection)) return;
    Worker::post([] {
        try {
            LocalBackend::wipeIfOwed();
        } catch (const LocalBackend::Failure& failure) {
            warn(std::string("the wipe of deleted data waits for the next start: ") + failure.what());
        }
    });
}

/// SQLite would take an empty file for a new one, and fill a partial page with zeros. It writes whole sectors only.
bool isCutOff(const std::string& path) {
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(path, error);
    return !error && (size == 0 || size % sectorSize != 0);
}

/// Under the making lock, with no connection of this process open: a process that has the store open holds the open
/// byte, which it took under the making lock, so no wait would help. The store goes with its log, which holds its
/// latest changes and which SQLite would delete, and its shared memory, which a new store must not find.
bool setAsideAlone(StoreLocks& locks, const std::string& path) {
    const std::lock_guard lock(locks.counting);
    if (locks.openConnections > 0 || !lockByte(locks.file, Byte::open, F_WRLCK, Clock::now())) {
        warn(path + " is damaged, but another process has it open: it is set aside at a start that finds it alone");
        return false;
    }
    // A store that cannot be opened has not been made its owner's alone yet, and it still holds the accounts.
    restrictToOwner(path);
    const bool isSetAside = engine::FileUtils::setAside(path, {"-wal", "-shm"});
    unlockByte(locks.file, Byte::open);
    return isSetAside;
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

StoreConnection connect(const std::string& path, Clock::time_point* deadline) {
    refuseLinks(path);
    StoreLocks& locks = storeLocks(path);

    // The first connection of a process judges the store. Other processes that start meanwhile wait for it, so that
    // none takes a store that another is making, still empty or with a partial first page, for a damaged one. Past the
    // deadline they open the store unchecked, as the judge is doing, and do not wait for that judge again.
    Turn judging(locks.judging, locks.file, Byte::judging);
    if (!locks.isJudged) {
        const Clock::time_point until = locks.isJudgedElsewhere ? Clock::now() : *deadline;
        if (!judging.take(until)) {
            if (!locks.isJudgedElsewhere.exchange(true)) {
                warn("another process kept " + path + " so long that it is opened unchecked");
            }
        } else if (locks.isJudged) {
            judging.release();
        }
    }
    const bool judges = judging.isHeld();

    Turn making(locks.making, locks.file, Byte::making);
    if (!making.take(*deadline)) throw LocalBackend::Failure("cannot open " + path + ": another process is opening it");
    if (judges && isCutOff(path)) setAsideAlone(locks, path);
    StoreConnection store(locks, *deadline);
    const auto openStore = [&] {
        const ShorterDeadline shorter(*deadline, openingWaitLimit);
        return open(path, store.connection, deadline);
    };
    int status = openStore();
    // A check that the deadline stopped judged nothing: the store is opened unchecked, and the first connection of
    // another thread, whose call may wait longer, judges it again.
    bool isCheckStopped = false;
    if (judges && status == SQLITE_OK) {
        // Reading the whole store takes long; others may open it meanwhile, and then it is not set aside.
        making.release();
        const int verdict = check(store.get(), *deadline);
        isCheckStopped = verdict == SQLITE_INTERRUPT;
        if (isCheckStopped && !locks.isCheckStopped.exchange(true)) {
            warn(path + " takes longer to check than a call may wait: it is opened unchecked and checked later");
        }
        if (isDamaged(verdict)) {
            if (making.take(*deadline))
                status = verdict;
            else
                warn(path + " is damaged, but another process is opening it: it is set aside at a later start");
        }
    }
    if (judges && isDamaged(status)) {
        store.close();
        setAsideAlone(locks, path);
        store = StoreConnection(locks, *deadline);
        status = openStore();
    }

    if (status == SQLITE_OK) {
        if (judges && !isCheckStopped) locks.isJudged = true;
        making.release();
        judging.release();
        lookForOwedWipe(locks, store.get());
        return store;
    }
    // What a full disk leaves behind would pass for a damaged file next time. Nobody has opened an empty one.
    std::error_code ignored;
    if (making.isHeld() && std::filesystem::file_size(path, ignored) == 0) std::filesystem::remove(path, ignored);
    throw LocalBackend::Failure("cannot open " + path + ": " + sqlite3_errstr(status));
}

sqlite3* threadConnection() {
    ThreadState& state = threadState();
    if (std::string path = filePath(); !state.store.get() || path != state.path) {
        state.store = connect(path, &state.deadline);
        state.path = std::move(path);
    }
    return state.store.get();
}

/// A write that a full disk refused leaves the log as long as it grew, and the room it took is what the next save on
/// that disk needs, the settings' too. Once the write is rolled back, a checkpoint that no other connection stops
/// empties the log; it does not wait for one.
class RoomOfRefusedWrites {
public:
    explicit RoomOfRefusedWrites(sqlite3* connection) : connection_(connection) {}
    RoomOfRefusedWrites(const RoomOfRefusedWrites&) = delete;
    RoomOfRefusedWrites& operator=(const RoomOfRefusedWrites&) = delete;

    ~RoomOfRefusedWrites() {
        if (!isOwed() || !sqlite3_get_autocommit(connection_)) return;
        isOwed() = false;
        sqlite3_busy_handler(connection_, nullptr, nullptr);
        checkpoint(connection_, SQLITE_CHECKPOINT_TRUNCATE);
        sqlite3_busy_handler(connection_, waitUntil, &threadState().deadline);
    }

    /// Of the statement that failed with this status.
    static void note(int status) {
        if ((status & 0xff) == SQLITE_FULL) isOwed() = true;
    }

private:
    /// Until the connection of this thread has rolled the write back.
    static bool& isOwed() {
        thread_local bool owed = false;
        return owed;
    }

    sqlite3* connection_;
};

int bindCell(sqlite3_stmt* statement, int index, const Cell& cell) {
    if (const auto* integer = std::get_if<int64_t>(&cell)) return sqlite3_bind_int64(statement, index, *integer);
    if (const auto* real = std::get_if<double>(&cell)) return sqlite3_bind_double(statement, index, *real);
    if (const auto* text = std::get_if<std::string>(&cell)) {
        return sqlite3_bind_text64(statement, index, text->data(), text->size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    return sqlite3_bind_null(statement, index);
}

Cell readCell(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL: return {};
    case SQLITE_INTEGER: return static_cast<int64_t>(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT: return sqlite3_column_double(statement, column);
    default:
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return bytes ? std::string(bytes, sqlite3_column_bytes(statement, column)) : std::string();
    }
}

}  // namespace

bool LocalBackend::exists() {
    std::error_code ignored;
    return std::filesystem::exists(filePath(), ignored);
}

std::vector<Row> LocalBackend::run(const std::string& sql, const Row& arguments) {
    const Call call;
    sqlite3* const connection = threadConnection();
    const RoomOfRefusedWrites room(connection);
    const auto expect = [&](int status, int wanted) {
        if (status == wanted) return;
        RoomOfRefusedWrites::note(status);
        throw Failure(sqlite3_errmsg(connection));
    };

    sqlite3_stmt* prepared = nullptr;
    expect(sqlite3_prepare_v2(connection, sql.c_str(), -1, &prepared, nullptr), SQLITE_OK);
    const Statement statement(prepared, sqlite3_finalize);
    int index = 0;
    for (const Cell& argument : arguments) expect(bindCell(prepared, ++index, argument), SQLITE_OK);

    std::vector<Row> rows;
    int status = SQLITE_OK;
    while ((status = sqlite3_step(prepared)) == SQLITE_ROW) {
        Row& row = rows.emplace_back();
        for (int column = 0; column < sqlite3_column_count(prepared); ++column)
            row.push_back(readCell(prepared, column));
    }
    expect(status, SQLITE_DONE);
    return rows;
}

void LocalBackend::transaction(const std::function<void()>& work) {
    const Call call;
    run("BEGIN IMMEDIATE");
    try {
        work();
        run("COMMIT");
    } catch (...) {
        // After some failures SQLite has rolled back already.
        if (!sqlite3_get_autocommit(threadConnection())) run("ROLLBACK");
        throw;
    }
}

void LocalBackend::wipeIfOwed() {
    const Call call;
    finishOwedWipe(threadConnection());
}

void LocalBackend::finishPendingWork() {
    const auto deadline = Clock::now() + finishLimit;
    const auto remaining = [&] {
        return std::max(std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()),
                        std::chrono::milliseconds::zero());
    };
    const Promise<void> finished;
    Worker::post([finished] { finished.succeed(); });
    if (engine::jni::env()) {
        engine::jni::Method::findStatic("com/qorvex/firebase/backend/LocalBackend", "awaitWorker", "(J)V")
            .call(jlong{remaining().count()});
    }
    finished.future().Wait(remaining());
}

std::string LocalBackend::text(const Cell& cell) {
    const auto* text = std::get_if<std::string>(&cell);
    return text ? *text : "";
}

}  // namespace firebase
