#include "platform/firebase/backend/LocalBackend.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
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
constexpr int busyLimitMilliseconds = 30000;
/// A frame must not wait for another connection's transaction, such as another process's: a statement of the rendering
/// thread gives up after this, and fails as busy.
constexpr int renderingThreadBusyLimitMilliseconds = 1000;
/// For the whole wipe. A statement of this app reads or writes for far less; a reader or writer that stays longer, such
/// as another process's transaction, would otherwise hold the start on the rendering thread, or the worker, for the
/// whole busy limit, and the wipe is finished by the next process anyway.
constexpr std::chrono::milliseconds wipeWaitLimit{1000};
/// How long the first connection waits for another process that is judging or making the file. That takes
/// milliseconds, or as long as reading a large file once. The first connection may be the rendering thread's, or hold
/// up the rendering thread's, which must not wait longer; past this, the connection opens the file without judging it,
/// as the other process is doing. Should that open fail, the next connection judges the file again.
constexpr std::chrono::milliseconds judgingWaitLimit{1000};
constexpr std::chrono::milliseconds lockPollInterval{5};
/// For each of the two workers.
constexpr std::chrono::milliseconds finishLimit{2000};
constexpr int sectorSize = 512;

// The document store adds its own tables.
constexpr char schema[] = R"(
    PRAGMA journal_mode = WAL;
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

int open(const std::string& path, Connection& connection) {
    sqlite3* handle = nullptr;
    const int status = sqlite3_open(path.c_str(), &handle);
    connection.reset(handle);
    if (status != SQLITE_OK) return status;
    sqlite3_busy_timeout(handle, busyLimitMilliseconds);
    return sqlite3_exec(handle, schema, nullptr, nullptr, nullptr);
}

/// Opening reads only the first pages.
int check(sqlite3* connection) {
    const auto stopAtFault = [](void*, int, char** verdict, char**) { return std::strcmp(*verdict, "ok"); };
    const int status = sqlite3_exec(connection, "PRAGMA quick_check(1)", stopAtFault, nullptr, nullptr);
    return status == SQLITE_ABORT ? SQLITE_CORRUPT : status;
}

int execute(sqlite3* connection, const char* sql) {
    return sqlite3_exec(connection, sql, nullptr, nullptr, nullptr);
}

int checkpoint(sqlite3* connection, int mode) {
    return sqlite3_wal_checkpoint_v2(connection, nullptr, mode, nullptr, nullptr);
}

/// A busy handler that waits until a moment, where `sqlite3_busy_timeout` would wait as long again at each statement.
int waitUntil(void* deadline, int) {
    const auto remaining = *static_cast<const Clock::time_point*>(deadline) - Clock::now();
    if (remaining <= Clock::duration::zero()) return 0;
    std::this_thread::sleep_for(std::min<Clock::duration>(remaining, lockPollInterval));
    return 1;
}

int wipe(sqlite3* connection) {
    // The new copy goes to the log, from which a checkpoint copies it over the whole file. A reader of an earlier state
    // keeps that checkpoint from finishing, and every such try would leave one more copy in the log; so the vacuum
    // starts only once no reader remains. Only a checkpoint that has a page to copy tells that of a reader of the file
    // alone, hence the page written first. It goes at the head of the log, which the restart has let go, so a reader
    // that stays costs no room (one page where there was no log). A reader that begins between that checkpoint and
    // the vacuum still costs one copy, once: later tries see it and stop.
    int status = checkpoint(connection, SQLITE_CHECKPOINT_RESTART);
    if (status == SQLITE_OK) status = execute(connection, "REPLACE INTO properties VALUES ('wipe_owed', '')");
    if (status == SQLITE_OK) status = checkpoint(connection, SQLITE_CHECKPOINT_TRUNCATE);
    if (status == SQLITE_OK) {
        // The new copy has no free space.
        status = execute(connection, "VACUUM");
        // One that a full disk refused leaves as much of the copy in the log as there was room for.
        if (status != SQLITE_OK) checkpoint(connection, SQLITE_CHECKPOINT_TRUNCATE);
    }
    if (status == SQLITE_OK) status = checkpoint(connection, SQLITE_CHECKPOINT_TRUNCATE);
    if (status == SQLITE_OK) status = execute(connection, "DELETE FROM properties WHERE name = 'wipe_owed'");
    return status;
}

void finishOwedWipe(sqlite3* connection) {
    bool isOwed = false;
    const auto noteRow = [](void* owed, int, char**, char**) {
        *static_cast<bool*>(owed) = true;
        return 0;
    };
    int status =
        sqlite3_exec(connection, "SELECT 1 FROM properties WHERE name = 'wipe_owed'", noteRow, &isOwed, nullptr);
    if (status != SQLITE_OK || !isOwed) return;

    Clock::time_point deadline = Clock::now() + wipeWaitLimit;
    sqlite3_busy_handler(connection, waitUntil, &deadline);
    status = wipe(connection);
    sqlite3_busy_timeout(connection, busyLimitMilliseconds);
    if (status != SQLITE_OK) {
        engine::writeLog(engine::LogLevel::Warning, "backend",
                         std::string("the wipe of deleted data waits for the next start: ") + sqlite3_errstr(status));
    }
}

/// Held by the process that judges the file, makes it or sets it aside: a lock on its folder, so that it adds no file.
/// It waits for another process that holds it until the limit.
class JudgingLock {
public:
    JudgingLock(const std::filesystem::path& folder, std::chrono::milliseconds limit)
        : descriptor_(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        const Clock::time_point deadline = Clock::now() + limit;
        while (descriptor_ >= 0 && flock(descriptor_, LOCK_EX | LOCK_NB) != 0) {
            if (errno == EINTR) continue;
            if (errno != EWOULDBLOCK || Clock::now() >= deadline) {
                isHeldElsewhere_ = errno == EWOULDBLOCK;
                release();
                break;
            }
            std::this_thread::sleep_for(lockPollInterval);
        }
    }
    JudgingLock(const JudgingLock&) = delete;
    JudgingLock& operator=(const JudgingLock&) = delete;
    ~JudgingLock() { release(); }

    /// Where the folder cannot be opened or locked, no other process can lock it either, and the lock is not held.
    bool isHeldElsewhere() const { return isHeldElsewhere_; }

    /// Closing the folder releases the lock.
    void release() {
        if (descriptor_ >= 0) close(descriptor_);
        descriptor_ = -1;
    }

private:
    int descriptor_;
    bool isHeldElsewhere_ = false;
};

/// SQLite would take an empty file for a new one, and fill a partial page with zeros. It writes whole sectors only.
bool isCutOff(const std::string& path) {
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(path, error);
    return !error && (size == 0 || size % sectorSize != 0);
}

/// With the log that holds its latest changes, which SQLite would delete.
bool setAside(const std::string& path) {
    if (!engine::FileUtils::setAside(path)) return false;
    engine::FileUtils::setAside(path + "-wal");
    return true;
}

Connection connect(const std::string& path) {
    // SQLite does not wait for a rival that is changing the journal mode. The threads of this process take turns here;
    // another process sets it only while it makes the file, and so under the lock below.
    static std::mutex mutex;
    const std::lock_guard lock(mutex);
    static auto* const checkedPath = new std::string;

    // The first connection of a process judges the file, and makes it where there is none. Other processes that start
    // meanwhile wait for it, so that none takes a file that another is making, still empty or with a partial first
    // page, for a damaged one, nor sets aside the one that another has just made in place of a damaged one.
    const bool isFirstOpen = *checkedPath != path;
    std::optional<JudgingLock> judging;
    if (isFirstOpen) judging.emplace(std::filesystem::path(path).parent_path(), judgingWaitLimit);
    const bool judges = judging && !judging->isHeldElsewhere();
    if (isFirstOpen && !judges) {
        engine::writeLog(engine::LogLevel::Warning, "backend",
                         "another process kept " + path + " so long that it is opened unchecked");
    }

    if (judges && isCutOff(path)) setAside(path);
    Connection connection(nullptr, sqlite3_close);
    int status = open(path, connection);
    if (judges && status == SQLITE_OK) status = check(connection.get());
    if (judges && (status == SQLITE_NOTADB || status == SQLITE_CORRUPT) && setAside(path)) {
        connection.reset();
        status = open(path, connection);
    }
    if (status == SQLITE_OK) {
        if (isFirstOpen) {
            *checkedPath = path;
            judging.reset();
            finishOwedWipe(connection.get());
        }
        return connection;
    }

    // What a full disk leaves behind would pass for a damaged file next time.
    std::error_code ignored;
    if (judges && std::filesystem::file_size(path, ignored) == 0) std::filesystem::remove(path, ignored);
    throw LocalBackend::Failure("cannot open " + path + ": " + sqlite3_errstr(status));
}

sqlite3* threadConnection() {
    thread_local Connection connection(nullptr, sqlite3_close);
    thread_local std::string connectedPath;

    if (std::string path = filePath(); !connection || path != connectedPath) {
        connection = connect(path);
        connectedPath = std::move(path);
        if (engine::isRenderingThread()) sqlite3_busy_timeout(connection.get(), renderingThreadBusyLimitMilliseconds);
    }
    return connection.get();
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
        sqlite3_busy_timeout(
            connection_, engine::isRenderingThread() ? renderingThreadBusyLimitMilliseconds : busyLimitMilliseconds);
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
    finishOwedWipe(threadConnection());
}

void LocalBackend::finishPendingWork() {
    const Promise<void> finished;
    Worker::post([finished] { finished.succeed(); });
    if (engine::jni::env()) {
        engine::jni::Method::findStatic("com/qorvex/firebase/backend/LocalBackend", "awaitWorker", "(J)V")
            .call(jlong{finishLimit.count()});
    }
    finished.future().Wait(finishLimit);
}

std::string LocalBackend::text(const Cell& cell) {
    const auto* text = std::get_if<std::string>(&cell);
    return text ? *text : "";
}

}  // namespace firebase
