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
#include "platform/firebase/backend/StoreOwner.h"
#include "platform/firebase/backend/Worker.h"

namespace firebase {
namespace {

using Cell = LocalBackend::Cell;
using Row = LocalBackend::Row;
using Clock = std::chrono::steady_clock;
using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

constexpr char fileSetting[] = "firebase.backend_file";
/// For each call of a thread other than the rendering thread, as for a whole transaction of the Java half's worker.
constexpr std::chrono::milliseconds busyLimit{30000};
/// A frame must not wait long for the store: for another connection's transaction, such as another process's, nor for
/// another process that judges or opens the store. Each call of the rendering thread gives up after this in all, and
/// fails as busy.
constexpr std::chrono::milliseconds renderingThreadLimit{1000};
/// For the wipe to wait for other connections, as long as that of a store that an earlier version made waits until it
/// has made its copy. A statement of this app reads or writes for far less; a reader or writer that stays longer, such
/// as another program's transaction, would otherwise hold the SDK's thread for the whole busy limit, and the wipe is
/// finished by the next start anyway.
constexpr std::chrono::milliseconds wipeWaitLimit{1000};
/// For each try of the checkpoint that empties the log. It holds every writer for as long as it waits for a reader, so
/// it waits little at a time, and tries again as long as the call may.
constexpr std::chrono::milliseconds truncationTryLimit{50};
constexpr std::chrono::milliseconds truncationPause{20};
constexpr std::chrono::milliseconds lockPollInterval{5};
/// For the two workers together: they work side by side, so one waits only for what the other leaves of it.
constexpr std::chrono::milliseconds finishLimit{2000};

std::string filePath() {
    return std::filesystem::path(engine::FileUtils::getInstance()->getWritablePath()) /
           engine::Settings::text(fileSetting);
}

void warn(const std::string& text) {
    engine::writeLog(engine::LogLevel::Warning, "backend", text);
}

/// What a thread holds of the store.
struct ThreadState {
    /// Until when the thread's present call waits: for the locks, for other connections and in the wipe alike.
    Clock::time_point deadline;
    int callDepth = 0;
    StoreOwner* owner = nullptr;
    /// Shared with the owner, which closes the connection between two calls when it sets the store aside.
    std::shared_ptr<ThreadConnection> slot = std::make_shared<ThreadConnection>();
};

ThreadState& threadState() {
    thread_local ThreadState state;
    return state;
}

/// One call into the store. The outermost of a thread sets the deadline that every wait within it shares, so that waits
/// one after another do not add up, and holds the thread's connection, which the owner does not close meanwhile.
class Call {
public:
    Call() {
        ThreadState& state = threadState();
        if (state.callDepth++ == 0) {
            state.deadline = Clock::now() + (engine::isRenderingThread() ? renderingThreadLimit : busyLimit);
            state.slot->inUse.lock();
        }
    }
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;
    ~Call() {
        ThreadState& state = threadState();
        if (--state.callDepth == 0) state.slot->inUse.unlock();
    }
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

int execute(sqlite3* connection, const char* sql) {
    return sqlite3_exec(connection, sql, nullptr, nullptr, nullptr);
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

bool hasProperty(sqlite3* connection, const char* name) {
    bool isThere = false;
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v2(connection, "SELECT 1 FROM properties WHERE name = ?", -1, &prepared, nullptr) != SQLITE_OK)
        return false;
    const Statement statement(prepared, sqlite3_finalize);
    sqlite3_bind_text(prepared, 1, name, -1, SQLITE_STATIC);
    isThere = sqlite3_step(prepared) == SQLITE_ROW;
    return isThere;
}

/// The end of the process stops a wipe that runs, and starts none: the user was told nothing of it, and the next start
/// finishes it. What the wipe rewrites is rolled back whole, or left in the log for the next checkpoint.
struct Ending {
    std::mutex mutex;
    bool isEnding = false;
    sqlite3* wiping = nullptr;
};

Ending& ending() {
    // Never destroyed: the workers outlive static destructors.
    static auto* const ending = new Ending;
    return *ending;
}

bool isEnding() {
    const std::lock_guard lock(ending().mutex);
    return ending().isEnding;
}

/// For a store that an earlier version made, which left what it deleted in the free space of its pages: the file is
/// rewritten whole, once. Within a call of this thread, whose deadline is `deadline`.
int rewriteWhole(sqlite3* connection, Clock::time_point& deadline) {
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
    // Copying the log takes as long as the store is large, and the end of the process does not wait for it.
    if (status == SQLITE_OK && isEnding()) status = SQLITE_INTERRUPT;
    if (status == SQLITE_OK) status = checkpointUntil(connection, SQLITE_CHECKPOINT_TRUNCATE, deadline);
    if (status == SQLITE_OK) status = execute(connection, "REPLACE INTO properties VALUES ('deletes_zeroed', '')");
    return status;
}

/// Every connection zeroes what it deletes, in the pages that it writes to the log. What is left of it is in the log's
/// earlier copies of those pages, and in the file until a checkpoint copies the zeroed pages over it: a checkpoint that
/// copies the whole log and empties it leaves none. Such a checkpoint keeps writers out for as long as it waits for a
/// reader of an earlier state, so each try waits little, and the rendering thread's writes go on between the tries.
int emptyTheLog(sqlite3* connection, Clock::time_point& deadline) {
    const ShorterDeadline shorter(deadline, wipeWaitLimit);
    // Most of the log's pages go over while writers go on.
    checkpoint(connection, SQLITE_CHECKPOINT_PASSIVE);
    while (true) {
        int status = SQLITE_OK;
        {
            const ShorterDeadline shorter(deadline, truncationTryLimit);
            status = checkpoint(connection, SQLITE_CHECKPOINT_TRUNCATE);
        }
        if (status != SQLITE_BUSY || Clock::now() + truncationPause >= deadline) return status;
        std::this_thread::sleep_for(truncationPause);
    }
}

/// Within a call of this thread, whose deadline is `deadline`.
int wipe(sqlite3* connection, Clock::time_point& deadline) {
    int status = hasProperty(connection, "deletes_zeroed") ? SQLITE_OK : rewriteWhole(connection, deadline);
    if (status == SQLITE_OK) status = emptyTheLog(connection, deadline);
    if (status == SQLITE_OK) status = execute(connection, "DELETE FROM properties WHERE name = 'wipe_owed'");
    return status;
}

/// Within a call of this thread, which keeps the connection open meanwhile.
void finishOwedWipe(sqlite3* connection) {
    if (!hasProperty(connection, "wipe_owed")) return;
    {
        const std::lock_guard lock(ending().mutex);
        if (ending().isEnding) return;
        ending().wiping = connection;
    }
    const int status = wipe(connection, threadState().deadline);
    {
        const std::lock_guard lock(ending().mutex);
        ending().wiping = nullptr;
    }
    if (status != SQLITE_OK && !isEnding()) {
        warn(std::string("the wipe of deleted data waits for the next start: ") + sqlite3_errstr(status));
    }
}

/// The first connection of the process finishes a wipe that an earlier one owes, on the SDK's thread, as it may wait
/// for readers.
void lookForOwedWipe(StoreOwner& owner, sqlite3* connection) {
    if (!owner.looksForOwedWipe() || !hasProperty(connection, "wipe_owed")) return;
    Worker::post([] {
        try {
            LocalBackend::wipeIfOwed();
        } catch (const LocalBackend::Failure& failure) {
            warn(std::string("the wipe of deleted data waits for the next start: ") + failure.what());
        }
    });
}

/// Within a call of this thread.
sqlite3* threadConnection() {
    ThreadState& state = threadState();
    StoreOwner& owner = StoreOwner::of(filePath());
    if (!state.slot->handle || state.owner != &owner || state.slot->generation != owner.generation()) {
        state.owner = nullptr;
        owner.connect(state.slot, &state.deadline);
        state.owner = &owner;
        lookForOwedWipe(owner, state.slot->handle.get());
    }
    return state.slot->handle.get();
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

/// SQLite's message, or why the store's owner refused a commit.
std::string failureOf(sqlite3* connection) {
    if (sqlite3_extended_errcode(connection) == SQLITE_CONSTRAINT_COMMITHOOK)
        return "not saved: the store was renamed while it was open; the next call opens the one at its path";
    return sqlite3_errmsg(connection);
}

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

std::string LocalBackend::takeUntoldSetAside() {
    // Set aside in this run, or in an earlier one that told nobody, which the store keeps: it is asked once a run.
    static std::atomic<bool> isStoreAsked{false};
    std::string copy = StoreOwner::takeUntoldSetAside();
    if (copy.empty() && (isStoreAsked.exchange(true) || !exists())) return copy;
    try {
        // Read first: a write, even one that changes nothing, is a save, after which a damaged store is no longer set
        // aside within the run.
        const std::vector<Row> kept = run("SELECT value FROM properties WHERE name = 'untold_set_aside'");
        if (kept.empty()) return copy;
        run("DELETE FROM properties WHERE name = 'untold_set_aside'");
        if (const auto* name = std::get_if<std::string>(&kept.front().at(0)); name && copy.empty()) copy = *name;
    } catch (const Failure& failure) {
        warn(std::string("a store set aside may be told again: ") + failure.what());
    }
    return copy;
}

std::vector<Row> LocalBackend::run(const std::string& sql, const Row& arguments) {
    const Call call;
    sqlite3* const connection = threadConnection();
    const RoomOfRefusedWrites room(connection);
    const auto expect = [&](int status, int wanted) {
        if (status == wanted) return;
        RoomOfRefusedWrites::note(status);
        throw Failure(failureOf(connection));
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
    {
        const std::lock_guard lock(ending().mutex);
        ending().isEnding = true;
        if (ending().wiping) sqlite3_interrupt(ending().wiping);
    }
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
