#pragma once

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/storage/FileDescriptor.h"

struct sqlite3;

namespace firebase {

/// The busy handler of every connection of the store: it waits until the moment that `deadline` points to, where
/// `sqlite3_busy_timeout` would wait as long again at each statement.
int waitUntil(void* deadline, int attempt);

class StoreOwner;

/// What one thread holds of one store. The thread holds `inUse` for the whole of its outermost call; between two calls
/// the owner may close the connection, and the thread connects again at its next call.
///
/// A connection that has written is not closed while the process runs, neither between calls nor when its thread ends:
/// SQLite's locks of an open connection are what tells every owner, this process's and any other's, that the file
/// holds what the process was told it saved, and that it is not to be set aside. One open connection of the process
/// holds those locks for all, so the owner keeps one for each file that is still at the path, however many threads
/// that wrote come and go.
struct ThreadConnection {
    using Handle = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;

    ThreadConnection() = default;
    ThreadConnection(const ThreadConnection&) = delete;
    ThreadConnection& operator=(const ThreadConnection&) = delete;
    ~ThreadConnection();

    /// Closes the connection, or has the owner keep it open where it has written.
    void letGo();

    std::timed_mutex inUse;
    Handle handle{nullptr, nullptr};
    /// Of the store that the connection has open; see `StoreOwner::generation`.
    uint64_t generation = 0;
    /// The owner that connected it, and the file that it has open, by a descriptor of its path, which each commit
    /// finds at the store's path.
    StoreOwner* owner = nullptr;
    engine::FileDescriptor file;
    /// Whether a write of the connection has been committed.
    bool hasWritten = false;
};

/// The one place in the process that opens, judges and sets aside the store at one path; every thread's connection
/// comes from it. Never destroyed: the threads' connections outlive static destructors.
///
/// Who has the store open is asked of SQLite's own locks, which every connection of every program holds while it is
/// open: in WAL mode a shared lock on the last lock byte of the shared memory, and in a transaction a lock on the lock
/// bytes of the store itself. The owner tests them with locks of open file descriptions, which conflict with SQLite's
/// locks within this process too, and holds them while it renames, which keeps every connection out meanwhile. A
/// program may have the store open and hold none of them, as a connection in the other journal mode does between two
/// statements, or one that has run none yet, or a plain reader: where the locks show no holder, the owner asks the
/// system by a write lease, which it holds over the renames too. The store is set aside only where nobody has it open,
/// this process included; the process's idle connections are closed first, save those that have written. A store that
/// the process has written to is not set aside within its run: what it was told it saved stays at the path.
///
/// The lock file beside the store, "<name>-lock", orders only what the store's own locks cannot: it keeps processes
/// from opening a store that another is making or setting aside (the making byte), and has one process at a time check
/// it (the judging byte). A lock file removed by hand costs that order, never a store in use: a connection that opened
/// the store while it was renamed finds its path naming another file, and connects again.
class StoreOwner {
public:
    using Clock = std::chrono::steady_clock;

    /// Throws `LocalBackend::Failure` when the lock file cannot be opened; the next call tries again.
    static StoreOwner& of(const std::string& path);

    StoreOwner(const StoreOwner&) = delete;
    StoreOwner& operator=(const StoreOwner&) = delete;

    /// Connects the thread that holds the slot to the published store, after its process's first connection has opened
    /// and judged it. The connection's busy handler waits until `*deadline`, which must outlive it. A check that the
    /// deadline stops is left to the SDK's thread, which sets the store aside within the same run once it is alone and
    /// the process has written nothing to it; no other thread waits for it. Throws `LocalBackend::Failure`.
    void connect(const std::shared_ptr<ThreadConnection>& slot, Clock::time_point* deadline);

    /// Changes each time the store is set aside, or is found renamed by another program; a connection of an older one
    /// is closed before its next call.
    uint64_t generation() const { return generation_; }

    /// The copy of a damaged store that an owner of this process set aside last, once: "" until another is set aside.
    static std::string takeUntoldSetAside();

    /// Whether the process has looked for a wipe that an earlier one owes; true from the second call on.
    bool looksForOwedWipe() { return !isWipeLookedFor_.exchange(true); }

private:
    enum class Judgment : uint8_t {
        /// The first connection of the process waits for another process's judge until its deadline.
        Unjudged = 0,
        /// Another process kept judging past a deadline: later connections try again without waiting.
        JudgedElsewhere = 1,
        /// A thread of this process judges it; the others connect meanwhile.
        Judging = 2,
        Judged = 3,
    };

    explicit StoreOwner(std::string path, int lockFile);

    /// True where the deadline stopped the check, which then judged nothing; the judgment stays with this process.
    bool judge(Clock::time_point deadline, bool waitsForOtherJudges);
    /// On the SDK's thread, with its own deadline.
    void judgeLater();
    void connectToPublished(ThreadConnection& slot, Clock::time_point* deadline);
    /// Under the making lock: closes what the process holds idle, then renames the store, its log and its shared memory
    /// if no connection has them open. Tries until the deadline while only this process's calls hold the store.
    bool setAsideIfAlone(Clock::time_point deadline, bool holdsMaking);
    void letGoOfIdleConnections();
    /// SQLite's commit hook of each connection that the owner hands out, with its slot: refuses the commit where the
    /// path no longer names the connection's file, and otherwise notes that the process has written to the store.
    static int beforeCommit(void* slot);
    /// Of a connection that has written, once no thread has it: keeps it open to the end of the process, unless the
    /// path no longer names its file or a connection that the owner keeps has that file open already. Closes those that
    /// the owner kept of files that the path no longer names.
    void keepOpen(ThreadConnection::Handle connection, engine::FileDescriptor file);
    friend struct ThreadConnection;

    const std::string path_;
    /// The owner's description of the lock file; each connection that opens the store has a description of its own, so
    /// that the locks of threads of this process conflict as those of processes do.
    const int lockFile_;
    std::mutex mutex_;
    Judgment judgment_ = Judgment::Unjudged;
    std::vector<std::weak_ptr<ThreadConnection>> slots_;
    std::atomic<uint64_t> generation_{1};
    /// The generation of the store that the process wrote to last; none is 0. Such a store is not set aside within the
    /// run, which would take what was saved away from the path.
    std::atomic<uint64_t> writtenGeneration_{0};
    std::atomic<bool> isWipeLookedFor_{false};
    /// The name of the copy that the owner set aside last, for the judge that makes the store anew; only the judging
    /// thread sets it aside.
    std::string copySetAside_;
    std::mutex keptMutex_;
    /// Each with a descriptor of its file, by its path when it was opened.
    std::vector<std::pair<ThreadConnection::Handle, engine::FileDescriptor>> kept_;
};

}  // namespace firebase
