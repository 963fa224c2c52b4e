#include <fcntl.h>
#include <linux/capability.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>

#include "platform/desktop/Process.h"
#include "platform/engine/base/RenderingThread.h"
#include "platform/engine/jni/JavaMethod.h"
#include "platform/engine/storage/FileUtils.h"
#include "platform/engine/storage/Settings.h"
#include "platform/firebase/backend/LocalBackend.h"
#include "platform/firebase/backend/Worker.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FullDisk.h"
#include "tests/support/HeldStore.h"
#include "tests/support/SmallDisk.h"
#include "tests/system/Rounds.h"

namespace firebase {
namespace {

using engine::jni::Method;
using Row = LocalBackend::Row;
namespace fs = std::filesystem;

constexpr char probe[] = "com/qorvex/testing/BackendProbe";

std::string askProbe(const char* method) {
    return Method::findStatic(probe, method, "()Ljava/lang/String;").call<std::string>();
}

/// A connection of its own, as another process of the app would hold, which `LocalBackend` does not know of.
class OtherConnection {
public:
    explicit OtherConnection(const std::filesystem::path& store) {
        sqlite3_open(store.c_str(), &connection_);
        sqlite3_busy_timeout(connection_, 10000);
    }
    OtherConnection(const OtherConnection&) = delete;
    OtherConnection& operator=(const OtherConnection&) = delete;
    ~OtherConnection() { sqlite3_close(connection_); }

    void run(const char* sql) {
        EXPECT_EQ(sqlite3_exec(connection_, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }

private:
    sqlite3* connection_ = nullptr;
};

/// A call of the rendering thread waits a second at most for the store in all. A bound of 1.8 s for the whole call, or
/// for the time that its thread waits, leaves most of a second for the rest, and fails where two waits of a second add
/// up.
constexpr auto renderingThreadBound = std::chrono::milliseconds(1800);

/// The limits of the store's waits: for each call of the rendering thread, and for both workers at the end of the
/// process.
constexpr auto renderingThreadLimit = std::chrono::milliseconds(1000);
constexpr auto finishLimit = std::chrono::milliseconds(2000);

/// Where the wait is the point of a test, it lasts its whole limit, less a tick of the clock, however idle the machine,
/// and ends within the bound, however busy.
testing::AssertionResult waitsItsLimit(std::chrono::steady_clock::duration taken, std::chrono::milliseconds limit,
                                       std::chrono::milliseconds bound = renderingThreadBound) {
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(taken);
    if (waited >= limit - std::chrono::milliseconds(10) && waited < bound) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "waited " << waited.count() << " ms, where the limit is " << limit.count()
                                       << " ms and the bound " << bound.count() << " ms";
}

/// How long the call takes.
template <class Work>
std::chrono::steady_clock::duration timeOf(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::steady_clock::now() - start;
}

/// A moment on the clock, with the time that the thread has spent so far on a processor or waiting for one, where the
/// system keeps it.
struct ThreadTime {
    std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now();
    std::chrono::nanoseconds scheduled{};

    /// Of the calling thread, or of the thread of this process with that number.
    static ThreadTime of(pid_t thread = 0) {
        ThreadTime time;
        std::ifstream statistics(thread ? "/proc/self/task/" + std::to_string(thread) + "/schedstat"
                                        : std::string("/proc/thread-self/schedstat"));
        long long running = 0, queued = 0;
        if (statistics >> running >> queued) time.scheduled = std::chrono::nanoseconds(running + queued);
        return time;
    }
};

/// A wait from outside and from within: all that the call took, and the part of it that its thread spent neither on a
/// processor nor in the queue for one, which a busy machine leaves as it is.
struct Wait {
    std::chrono::steady_clock::duration taken;
    std::chrono::steady_clock::duration waited;

    Wait(const ThreadTime& start, const ThreadTime& end)
        : taken(end.now - start.now), waited(taken - (end.scheduled - start.scheduled)) {}
};

/// How long the call takes, and waits, on the calling thread.
template <class Work>
Wait waitOf(Work&& work) {
    const ThreadTime start = ThreadTime::of();
    work();
    return {start, ThreadTime::of()};
}

/// The number of the SDK's own thread, which this starts if it has not started yet.
pid_t workerThread() {
    std::promise<pid_t> thread;
    firebase::Worker::post([&thread] { thread.set_value(gettid()); });
    return thread.get_future().get();
}

/// Once the SDK's own thread has done what it was given so far, as `support::awaitNativeWorker`: its time then.
ThreadTime workerTime() {
    std::promise<ThreadTime> time;
    firebase::Worker::post([&time] { time.set_value(ThreadTime::of()); });
    return time.get_future().get();
}

/// A wait is timed from before it can start, and lasts its whole limit less a tick of the clock and the `early` that it
/// may give up before it, however idle the machine; the time that its thread spent waiting ends within the bound,
/// however busy.
testing::AssertionResult waitsItsLimit(const Wait& wait, std::chrono::milliseconds limit,
                                       std::chrono::milliseconds early = {},
                                       std::chrono::milliseconds bound = renderingThreadBound) {
    using std::chrono::duration_cast, std::chrono::milliseconds;
    const auto taken = duration_cast<milliseconds>(wait.taken);
    const auto waited = duration_cast<milliseconds>(wait.waited);
    if (taken >= limit - early - milliseconds(10) && waited < bound) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "took " << taken.count() << " ms and waited " << waited.count()
                                       << " ms, where the limit is " << limit.count() << " ms and the bound "
                                       << bound.count() << " ms";
}

/// A byte of the lock file beside the store, held as another process of the app holds it: with a description of the
/// file of its own. 1 is held while that process judges the store.
class ForeignLock {
public:
    ForeignLock(const std::filesystem::path& store, off_t byte)
        : file_(::open((store.string() + "-lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
        struct flock request {};
        request.l_type = F_WRLCK;
        request.l_whence = SEEK_SET;
        request.l_start = byte;
        request.l_len = 1;
        EXPECT_EQ(fcntl(file_, F_OFD_SETLK, &request), 0);
    }
    ForeignLock(const ForeignLock&) = delete;
    ForeignLock& operator=(const ForeignLock&) = delete;
    ~ForeignLock() { close(file_); }

private:
    int file_;
};

constexpr off_t judgingByte = 1;
constexpr off_t makingByte = 2;

/// A table "filler" of `count` random blobs of `bytes` each, made through the backend.
void makeFiller(int64_t count, int64_t bytes) {
    LocalBackend::run("CREATE TABLE filler (bytes)");
    LocalBackend::run(R"(
        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?)
        INSERT INTO filler SELECT randomblob(?) FROM n)",
                      {count, bytes});
}

/// A store that is damaged, though not cut off, whose fault a check finds only once it has read every other page: a few
/// pages that are free, but that its header forgets, are owned by nobody. Of some four thousand pages, in the journal
/// mode given.
void makeStoreDamagedAtItsEnd(const std::filesystem::path& made, const std::string& journalMode = "WAL") {
    OtherConnection(made).run(("PRAGMA journal_mode = " + journalMode + ";" + R"(
        CREATE TABLE filler (bytes);
        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4000)
        INSERT INTO filler SELECT zeroblob(4000) FROM n;
        CREATE TABLE dropped (bytes);
        INSERT INTO dropped SELECT zeroblob(4000) FROM filler LIMIT 3;
        DROP TABLE dropped)")
                                  .c_str());
    // The first page of the free list, and the count of free pages.
    std::fstream file(made, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(32);
    file.write(std::string(8, '\0').data(), 8);
}

int propertiesIn(const std::string& store, const char* pattern);

/// How many pages were read slowly so far.
std::atomic<int> slowReads{0};

/// From the first use on, stores that the chosen threads read are read as from a slow disk, a millisecond a page, so
/// that a store of a few thousand pages takes several seconds to check there, as one of gigabytes takes on any disk;
/// other threads read them as usual. Through SQLite's default file system, which this wraps. Once in a process.
void slowDownTheReadsOf(bool (*isSlowThread)()) {
    static sqlite3_vfs slow;
    static sqlite3_io_methods slowMethods;
    static const sqlite3_io_methods* usualMethods = nullptr;
    static std::mutex mutex;
    static sqlite3_vfs* usual = nullptr;
    static bool (*isSlow)() = nullptr;
    if (usual) return;
    isSlow = isSlowThread;
    usual = sqlite3_vfs_find(nullptr);
    slow = *usual;
    slow.zName = "slow-reads";
    slow.xOpen = [](sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        const int status = usual->xOpen(usual, name, file, flags, outFlags);
        if (status != SQLITE_OK || !(flags & SQLITE_OPEN_MAIN_DB) || !file->pMethods) return status;
        const std::lock_guard lock(mutex);
        if (!usualMethods) {
            usualMethods = file->pMethods;
            slowMethods = *usualMethods;
            slowMethods.xRead = [](sqlite3_file* opened, void* bytes, int count, sqlite3_int64 offset) {
                if (isSlow()) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    ++slowReads;
                }
                return usualMethods->xRead(opened, bytes, count, offset);
            };
        }
        if (file->pMethods == usualMethods) file->pMethods = &slowMethods;
        return status;
    };
    ASSERT_EQ(sqlite3_vfs_register(&slow, 1), SQLITE_OK);
}

void slowDownTheRenderingThreadsReads() {
    slowDownTheReadsOf(engine::isRenderingThread);
}

/// The SDK's own thread.
std::thread::id sdksThread() {
    std::promise<std::thread::id> id;
    Worker::post([&id] { id.set_value(std::this_thread::get_id()); });
    return id.get_future().get();
}

std::thread::id slowThread;

bool isSlowThread() {
    return std::this_thread::get_id() == slowThread;
}

/// The bytes of the file and of its log, if it has one.
std::string bytesOf(const std::filesystem::path& store) {
    std::string bytes;
    for (const std::string& file : {store.string(), store.string() + "-wal"}) {
        std::ifstream in(file, std::ios::binary);
        bytes.append(std::istreambuf_iterator<char>(in), {});
    }
    return bytes;
}

/// A program with its standard input and output on pipes of the test's. It ends once its input is closed, as it is
/// destroyed.
class PipedProgram {
public:
    explicit PipedProgram(const std::vector<std::string>& arguments) {
        int input[2];
        int output[2];
        EXPECT_EQ(pipe2(input, O_CLOEXEC), 0);
        EXPECT_EQ(pipe2(output, O_CLOEXEC), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        std::vector<char*> argumentList;
        for (const std::string& argument : arguments) argumentList.push_back(const_cast<char*>(argument.c_str()));
        argumentList.push_back(nullptr);
        EXPECT_EQ(posix_spawnp(&pid_, arguments[0].c_str(), &actions, nullptr, argumentList.data(), environ), 0)
            << "the package of " << arguments[0] << " is missing";
        posix_spawn_file_actions_destroy(&actions);
        close(input[0]);
        close(output[1]);
        toProgram_ = input[1];
        fromProgram_ = output[0];
    }
    PipedProgram(const PipedProgram&) = delete;
    PipedProgram& operator=(const PipedProgram&) = delete;
    ~PipedProgram() {
        close(toProgram_);
        close(fromProgram_);
        int status = 0;
        waitpid(pid_, &status, 0);
    }

    void send(const std::string& text) { EXPECT_EQ(write(toProgram_, text.data(), text.size()), std::ssize(text)); }

    /// What it prints until it has printed `end`, which is included, or until it ends.
    std::string readUntil(std::string_view end) {
        std::string printed;
        char byte = 0;
        while (!printed.ends_with(end) && read(fromProgram_, &byte, 1) == 1) printed += byte;
        return printed;
    }

    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    int toProgram_ = -1;
    int fromProgram_ = -1;
};

/// The SQLite shell on a store, as a user may keep it open beside the game. It waits for locks as long as a test may.
class Shell {
public:
    explicit Shell(const std::filesystem::path& store) : program_({"sqlite3", "-batch", store.string()}) {
        // It opens the store as it starts, and reads nothing of it until a statement needs it.
        command(".timeout 20000");
    }

    /// Returns what the statements printed, once the shell has run them.
    std::string run(const std::string& sql) { return command(sql + ";"); }

    /// The same for a command of the shell's own.
    std::string command(const std::string& line) {
        program_.send(line + "\n.print done.\n");
        const std::string printed = program_.readUntil("done.\n");
        EXPECT_TRUE(printed.ends_with("done.\n")) << line << ": " << printed;
        return printed.substr(0, printed.size() - 6);
    }

    pid_t pid() const { return program_.pid(); }

private:
    PipedProgram program_;
};

/// A program that has the file open to read it, as a copy does while it copies, and that holds no lock; it closes it
/// and ends as it is destroyed.
class PlainReader {
public:
    explicit PlainReader(const std::filesystem::path& file)
        : program_({"sh", "-c", R"(exec 3<"$0" && echo open && read line)", file.string()}) {
        EXPECT_EQ(program_.readUntil("\n"), "open\n");
    }

    pid_t pid() const { return program_.pid(); }

private:
    PipedProgram program_;
};

class LocalBackendTest : public support::EngineTest {
protected:
    std::filesystem::path store() const { return dataDirectory() / "cloud.sqlite"; }

    /// The file and its log.
    uintmax_t storedSize() const {
        std::error_code noLog;
        const uintmax_t logSize = std::filesystem::file_size(store().string() + "-wal", noLog);
        return std::filesystem::file_size(store()) + (noLog ? 0 : logSize);
    }

    static bool isWipeOwed() { return !LocalBackend::run("SELECT 1 FROM properties WHERE name = 'wipe_owed'").empty(); }

    /// Which lacks the note that every delete was zeroed.
    static void actAsAnEarlierVersionsStore() {
        LocalBackend::run("DELETE FROM properties WHERE name = 'deletes_zeroed'");
    }
};

TEST_F(LocalBackendTest, JavaAndNativeShareEveryKindOfCell) {
    LocalBackend::run("CREATE TABLE cells (cell)");
    Method::findStatic(probe, "insertEveryKind", "()V").call();

    const std::vector<Row> expected{{std::monostate()}, {int64_t{7}}, {int64_t{1} << 40}, {2.5}, {"점심 🍜'); --"}};
    EXPECT_TRUE(LocalBackend::run("SELECT * FROM cells") == expected);
    EXPECT_EQ(askProbe("cells"), "[[null], [7], [1099511627776], [2.5], [점심 🍜'); --]]");
}

TEST_F(LocalBackendTest, AFailedTransactionLeavesNothingBehind) {
    LocalBackend::run("CREATE TABLE cells AS SELECT 1");

    EXPECT_EQ(askProbe("failHalfway"), "no such table: nowhere");
    const auto failHalfway = [] {
        LocalBackend::run("DELETE FROM cells");
        LocalBackend::run("DELETE FROM nowhere");
    };
    EXPECT_THROW(LocalBackend::transaction(failHalfway), LocalBackend::Failure);

    LocalBackend::transaction([] { LocalBackend::run("INSERT INTO cells VALUES (2)"); });
    EXPECT_EQ(askProbe("cells"), "[[1], [2]]");
}

// The wipe rewrites the whole store, which takes as long as reading it: a start leaves it to the SDK's thread.
TEST_F(LocalBackendTest, AStartLeavesTheOwedWipeToTheWorkerWhichWaitsForAnotherWriterASecondAtMost) {
    if (restartCount() == 0) {
        LocalBackend::run("REPLACE INTO properties VALUES ('wipe_owed', '')");
        return restart();
    }
    OtherConnection writer(store());
    const pid_t worker = workerThread();
    std::optional<ThreadTime> released;
    {
        const support::HeldNativeWorker held;
        // The first connection of the process, on the rendering thread.
        EXPECT_TRUE(isWipeOwed());
        writer.run("BEGIN IMMEDIATE");
        // Before the worker can start its wait, on the worker's own thread, which is idle or held.
        released = ThreadTime::of(worker);
    }
    // Far below the busy limit of thirty seconds. The wipe gives up where the pause of 20 ms before its next try would
    // end past its limit.
    EXPECT_TRUE(waitsItsLimit({*released, workerTime()}, renderingThreadLimit, std::chrono::milliseconds(20)));
    EXPECT_TRUE(isWipeOwed());

    writer.run("COMMIT");
    LocalBackend::wipeIfOwed();
    EXPECT_FALSE(isWipeOwed());
}

TEST_F(LocalBackendTest, AStartWaitsForAnotherProcessThatJudgesTheStoreASecondAtMost) {
    OtherConnection(store()).run("PRAGMA journal_mode = WAL; CREATE TABLE cells (cell); INSERT INTO cells VALUES (1)");
    // As another process holds it while it judges or makes the store.
    const ForeignLock judge(store(), judgingByte);

    // The first connection of the process, on the rendering thread.
    EXPECT_TRUE(waitsItsLimit(
        waitOf([] { EXPECT_EQ(LocalBackend::run("SELECT cell FROM cells"), std::vector<Row>{{int64_t{1}}}); }),
        renderingThreadLimit));
    EXPECT_FALSE(std::filesystem::exists(store().string() + ".damaged"));
}

TEST_F(LocalBackendTest, WaitsOneAfterAnotherWithinACallOfTheRenderingThreadEndAtOneDeadline) {
    OtherConnection(store()).run("PRAGMA journal_mode = WAL; CREATE TABLE cells (cell)");
    const ForeignLock judge(store(), judgingByte);
    OtherConnection writer(store());
    writer.run("BEGIN IMMEDIATE");

    // The judge's second and the writer's would add up.
    EXPECT_TRUE(waitsItsLimit(
        timeOf([] { EXPECT_THROW(LocalBackend::run("INSERT INTO cells VALUES (1)"), LocalBackend::Failure); }),
        renderingThreadLimit));
    writer.run("COMMIT");
    LocalBackend::run("INSERT INTO cells VALUES (3)");
}

TEST_F(LocalBackendTest, TheEndOfTheProcessWaitsForBothWorkersTwoSecondsInAll) {
    const support::HeldStore heldJavaWorker;
    const support::HeldNativeWorker heldNativeWorker;
    // The workers are held for a minute, so the end waits its two seconds. Two seconds for each in turn would add up to
    // four; a busy machine adds far less than a second to two timed waits.
    EXPECT_TRUE(waitsItsLimit(timeOf(LocalBackend::finishPendingWork), finishLimit, std::chrono::seconds(3)));
}

// In the other journal mode a commit waits for the readers, and the first statement for another writer: the Java half's
// transaction gives both one second in all on the rendering thread, as a native one does. The writer lets go of its
// lock after most of a second, and the reader a second after that, so that one second for each would store it.
TEST_F(LocalBackendTest, AJavaTransactionWhoseStatementsEachWaitEndsAtOneDeadline) {
    if (restartCount() == 0) {
        LocalBackend::run("CREATE TABLE cells (cell)");
        return restart();
    }
    OtherConnection reader(store());
    reader.run("PRAGMA journal_mode = DELETE; BEGIN; SELECT count(*) FROM cells");
    // Connected, in the journal mode that the reader keeps.
    EXPECT_TRUE(LocalBackend::run("SELECT * FROM cells").empty());
    OtherConnection writer(store());
    writer.run("BEGIN IMMEDIATE");
    std::thread lettingGo([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        writer.run("ROLLBACK");
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        reader.run("COMMIT");
    });

    std::string failure;
    EXPECT_TRUE(waitsItsLimit(timeOf([&] { failure = askProbe("insertInATransaction"); }), renderingThreadLimit));
    lettingGo.join();
    EXPECT_EQ(failure, "database is locked");
    EXPECT_TRUE(LocalBackend::run("SELECT * FROM cells").empty());
}

// As a copy that a backup tool reads may be.
TEST_F(LocalBackendTest, AStoreInTheOtherJournalModeThatAnotherProcessReadsIsReadWithinASecond) {
    if (restartCount() == 0) {
        LocalBackend::run("CREATE TABLE cells (cell)");
        LocalBackend::run("INSERT INTO cells VALUES (1)");
        return restart();
    }
    OtherConnection reader(store());
    reader.run("PRAGMA journal_mode = DELETE; BEGIN; SELECT count(*) FROM cells");

    EXPECT_LT(timeOf([] { EXPECT_EQ(LocalBackend::run("SELECT cell FROM cells"), std::vector<Row>{{int64_t{1}}}); }),
              renderingThreadBound);
    reader.run("COMMIT");
    LocalBackend::run("INSERT INTO cells VALUES (2)");
}

TEST_F(LocalBackendTest, AStoreThatLacksATableWhileAnotherProcessWritesFailsWithinASecondAndOpensOnceItIsFree) {
    OtherConnection(store()).run("PRAGMA journal_mode = WAL; CREATE TABLE cells (cell); INSERT INTO cells VALUES (1)");
    OtherConnection writer(store());
    writer.run("BEGIN IMMEDIATE");

    EXPECT_LT(timeOf([] { EXPECT_THROW(LocalBackend::run("SELECT cell FROM cells"), LocalBackend::Failure); }),
              renderingThreadBound);
    writer.run("COMMIT");
    EXPECT_EQ(LocalBackend::run("SELECT cell FROM cells"), std::vector<Row>{{int64_t{1}}});
    EXPECT_TRUE(LocalBackend::run("SELECT * FROM accounts").empty());
}

TEST_F(LocalBackendTest, ACutOffStoreThatAnotherProcessJudgesIsWaitedForOnceAndNotAtEveryCall) {
    std::ofstream(store()) << std::string(6000, 'x');
    std::optional<ForeignLock> judge(std::in_place, store(), judgingByte);

    EXPECT_TRUE(
        waitsItsLimit(timeOf([] { EXPECT_THROW(LocalBackend::run("SELECT * FROM accounts"), LocalBackend::Failure); }),
                      renderingThreadLimit));
    // Five calls that waited a second each would take five.
    EXPECT_LT(timeOf([] {
                  for (int call = 0; call < 5; ++call)
                      EXPECT_THROW(LocalBackend::run("SELECT * FROM accounts"), LocalBackend::Failure);
              }),
              renderingThreadBound);
    EXPECT_FALSE(std::filesystem::exists(store().string() + ".damaged"));

    judge.reset();
    EXPECT_TRUE(LocalBackend::run("SELECT * FROM accounts").empty());
    EXPECT_EQ(std::filesystem::file_size(store().string() + ".damaged"), 6000u);
}

// The check reads the whole store, so on a large store or a slow disk it would hold a frame for long. The slow reads
// stand for a store of gigabytes: one of 1.8 GB takes as long to check on a fast disk, but would need its room on every
// machine that runs the suite, and seconds of work in each build. What the game saves meanwhile is in the damaged
// store, which is then kept to the next start: set aside, it would take away what the game was told it saved.
TEST_F(LocalBackendTest, AStoreTooLongToCheckInTheRenderingThreadsSecondIsSetAsideByTheSdksThreadUnlessSavedTo) {
    const struct {
        const char* javaHalf;
        const char* probeMethod;
        const char* answer;
        bool isSetAside;
    } cases[]{{"reads", "countDocuments", "0", true},
              {"writes", "addDocument", "1", false},
              // As the first list of the community does, which is no save.
              {"asks whether a set aside is untold", nullptr, "", true}};
    // One case for each start: the store stays open once it is opened.
    const auto& [javaHalf, probeMethod, answer, isSetAside] = cases[restartCount()];
    for (const auto& entry : fs::directory_iterator(dataDirectory())) fs::remove_all(entry);
    makeStoreDamagedAtItsEnd(store());
    const uintmax_t damagedSize = std::filesystem::file_size(store());
    slowDownTheRenderingThreadsReads();
    testing::internal::CaptureStderr();
    {
        // The first connection of the process, on the rendering thread, whose check would take four seconds at least.
        const support::HeldStore heldJavaWorker;
        const support::HeldNativeWorker heldNativeWorker;
        EXPECT_LT(timeOf([] { EXPECT_TRUE(LocalBackend::run("SELECT * FROM accounts").empty()); }),
                  renderingThreadBound)
            << javaHalf;
        EXPECT_EQ(probeMethod ? askProbe(probeMethod) : LocalBackend::takeUntoldSetAside(), answer) << javaHalf;
        EXPECT_FALSE(std::filesystem::exists(store().string() + ".damaged")) << javaHalf;
    }

    // The rendering thread's connection, idle between two calls, is no other process's.
    support::awaitNativeWorker();
    const std::string logged = testing::internal::GetCapturedStderr();
    std::cerr << logged;
    ASSERT_EQ(std::filesystem::exists(store().string() + ".damaged"), isSetAside) << javaHalf;
    // With what the opening added.
    if (isSetAside) {
        EXPECT_GE(std::filesystem::file_size(store().string() + ".damaged"), damagedSize);
    }
    EXPECT_TRUE(LocalBackend::run("SELECT * FROM accounts").empty()) << javaHalf;
    LocalBackend::run("REPLACE INTO properties VALUES ('kept', '')");
    EXPECT_EQ(propertiesIn(store(), "kept"), 1) << javaHalf;
    EXPECT_THAT(logged, testing::Not(testing::HasSubstr("another"))) << javaHalf;
    if (!isSetAside) {
        EXPECT_THAT(logged, testing::HasSubstr("this game has saved to it")) << javaHalf;
    }
    // The Java half's documents, which it began in the damaged store, go on in the store at the path: in a new one
    // where the damaged one was set aside, and beside the first one where it was kept.
    EXPECT_EQ(askProbe("addDocument"), isSetAside ? "1" : "2") << javaHalf;
    if (restartCount() + 1 < std::ssize(cases)) restart();
}

// The SDK's thread judges a store that takes it long to check, and the rendering thread does not wait for it.
TEST_F(LocalBackendTest, TheRenderingThreadNeitherWaitsForTheSdksThreadsCheckNorTakesItForAnotherProcess) {
    makeStoreDamagedAtItsEnd(store());
    slowThread = sdksThread();
    slowDownTheReadsOf(isSlowThread);
    testing::internal::CaptureStderr();
    // The first connection of the process.
    Worker::post([] { LocalBackend::run("SELECT * FROM accounts"); });
    for (const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20); slowReads < 100;) {
        ASSERT_LT(std::chrono::steady_clock::now(), end) << "the check did not begin";
    }
    // A wait for the check would last the whole second of the call.
    EXPECT_LT(timeOf([] { LocalBackend::run("REPLACE INTO properties VALUES ('meanwhile', '')"); }),
              renderingThreadBound / 2);
    support::awaitNativeWorker();
    const std::string logged = testing::internal::GetCapturedStderr();
    std::cerr << logged;
    // The check found the damage, but the write that it did not wait for is kept at the path, with the store.
    EXPECT_THAT(logged, testing::HasSubstr("this game has saved to it"));
    EXPECT_FALSE(std::filesystem::exists(store().string() + ".damaged"));
    EXPECT_THAT(logged, testing::Not(testing::HasSubstr("another")));
    LocalBackend::run("REPLACE INTO properties VALUES ('later', '')");
    EXPECT_EQ(propertiesIn(store(), "meanwhile"), 1);
    EXPECT_EQ(propertiesIn(store(), "later"), 1);
}

// Whatever the shell does, it has the store open, whether or not one of SQLite's locks tells that: idle in the rollback
// journal's mode, or before its first statement, it holds none. Its writes must land in the store, where they would
// otherwise mix the copy with the new store's log.
TEST_F(LocalBackendTest, ADamagedStoreThatTheShellHoldsOpenIsKeptAndTheShellsWriteLandsInIt) {
    const struct {
        const char* shellIs;
        const char* journalMode;
        const char* holds;
        const char* letsGo;
        bool removesLockFiles;
    } cases[]{
        {"idle", "WAL", "SELECT count(*) FROM filler", "", false},
        {"in a read transaction", "WAL", "BEGIN; SELECT count(*) FROM filler", "COMMIT", false},
        {"idle, with the lock files removed", "WAL", "SELECT count(*) FROM filler", "", true},
        {"in a read transaction, with the lock files removed", "WAL", "BEGIN; SELECT count(*) FROM filler", "COMMIT",
         true},
        {"idle after a read in the rollback journal's mode", "DELETE", "SELECT count(*) FROM filler", "", false},
        {"yet to run a statement", "WAL", nullptr, "", false},
        {"yet to run a statement, with the lock files removed", "WAL", nullptr, "", true},
    };
    // One case for each start: the store stays open once it is opened.
    const auto& [shellIs, journalMode, holds, letsGo, removesLockFiles] = cases[restartCount()];
    for (const auto& entry : fs::directory_iterator(dataDirectory())) fs::remove_all(entry);
    makeStoreDamagedAtItsEnd(store(), journalMode);
    Shell shell(store());
    if (holds) shell.run(holds);
    if (removesLockFiles) {
        for (const char* lockFile : {"cloud.sqlite-lock", "game.lock"}) fs::remove(dataDirectory() / lockFile);
    }
    testing::internal::CaptureStderr();

    // The first connection of the process, which judges it.
    EXPECT_TRUE(LocalBackend::run("SELECT * FROM accounts").empty()) << shellIs;
    support::awaitNativeWorker();
    const std::string logged = testing::internal::GetCapturedStderr();
    std::cerr << logged;
    EXPECT_FALSE(fs::exists(store().string() + ".damaged")) << shellIs;
    EXPECT_THAT(logged, testing::HasSubstr("process " + std::to_string(shell.pid()))) << shellIs;

    shell.run(std::string(letsGo) + "; INSERT INTO properties VALUES ('from the shell', '')");
    EXPECT_EQ(LocalBackend::run("SELECT count(*) FROM properties WHERE name = 'from the shell'"),
              std::vector<Row>{{int64_t{1}}})
        << shellIs;
    if (restartCount() + 1 < std::ssize(cases)) restart();
}

// Every connection zeroes what it deletes, and the wipe empties the log, which holds the pages as they were.
TEST_F(LocalBackendTest, AWipeLeavesNoCopyOfWhatWasDeletedInTheFileOrItsLog) {
    constexpr char secret[] = "secret 8c1f";
    // Pages that split and merge, and pages of their own.
    LocalBackend::run("CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT UNIQUE)");
    LocalBackend::run(R"(
        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)
        INSERT INTO notes (text) SELECT printf('%s %05d %s', ?, i, hex(randomblob(40))) FROM n)",
                      {secret});
    LocalBackend::run("INSERT INTO notes (text) VALUES (? || hex(zeroblob(20000)))", {secret});
    LocalBackend::run("PRAGMA wal_checkpoint(TRUNCATE)");
    LocalBackend::run("UPDATE notes SET text = 'plain ' || id WHERE id % 3 = 0");
    LocalBackend::run("DELETE FROM notes WHERE text LIKE ? || '%'", {secret});
    LocalBackend::run("REPLACE INTO properties VALUES ('wipe_owed', '')");
    ASSERT_NE(bytesOf(store()).find(secret), std::string::npos);

    // A reader of the state before keeps the log as it is, and the wipe owed.
    OtherConnection reader(store());
    reader.run("BEGIN; SELECT count(*) FROM notes");
    LocalBackend::wipeIfOwed();
    EXPECT_TRUE(isWipeOwed());
    reader.run("COMMIT");

    LocalBackend::wipeIfOwed();
    EXPECT_FALSE(isWipeOwed());
    EXPECT_EQ(bytesOf(store()).find(secret), std::string::npos);
    EXPECT_EQ(LocalBackend::run("SELECT count(*) FROM notes"), std::vector<Row>{{int64_t{1000}}});
}

// The wipe of a store that takes long to read, as a large one does: the rendering thread's writes meanwhile are neither
// refused nor held past their second.
TEST_F(LocalBackendTest, TheRenderingThreadsWritesGoOnWhileTheSdksThreadWipesAStoreThatTakesLongToRead) {
    makeFiller(4000, 4000);
    LocalBackend::run("DELETE FROM filler WHERE rowid % 2 = 0");
    LocalBackend::run("REPLACE INTO properties VALUES ('wipe_owed', '')");
    slowThread = sdksThread();
    slowDownTheReadsOf(isSlowThread);

    std::promise<void> wiped;
    Worker::post([] { LocalBackend::wipeIfOwed(); });
    Worker::post([&wiped] { wiped.set_value(); });
    const std::future<void> isWiped = wiped.get_future();
    int writes = 0;
    do {
        EXPECT_LT(timeOf([&] {
                      EXPECT_NO_THROW(LocalBackend::run("INSERT INTO properties VALUES (?, '')",
                                                        {"write " + std::to_string(writes)}));
                  }),
                  renderingThreadBound)
            << "write " << writes;
        ++writes;
    } while (isWiped.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready);
    EXPECT_FALSE(isWipeOwed());
}

// The store holds the accounts' salted phone keys, and the home folder may be open to others.
TEST_F(LocalBackendTest, TheStoreItsLogAndItsSharedMemoryAreTheOwnersAlone) {
    umask(022);
    const std::string files[]{store(), store().string() + "-wal", store().string() + "-shm",
                              store().string() + "-lock"};
    LocalBackend::run("REPLACE INTO properties VALUES ('kept', '')");
    for (const std::string& file : files) {
        EXPECT_EQ(std::filesystem::status(file).permissions(),
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
            << file << " after " << restartCount() << " restarts";
    }
    // As earlier versions left them.
    for (const std::string& file : files) std::filesystem::permissions(file, std::filesystem::perms(0644));
    if (restartCount() == 0) restart();
}

// A store that an earlier version made left what it deleted in the free space of its pages, and is rewritten whole.
TEST_F(LocalBackendTest, AWipeOfAnEarlierVersionsStoreThatCannotFinishLeavesTheFileAndItsLogNoLarger) {
    makeFiller(3200, 1000);
    actAsAnEarlierVersionsStore();
    LocalBackend::run("DELETE FROM filler WHERE rowid % 2 = 0");
    LocalBackend::run("PRAGMA wal_checkpoint(TRUNCATE)");
    LocalBackend::run("REPLACE INTO properties VALUES ('wipe_owed', '')");

    // Room for the new copy, which the vacuum makes first, but not for that copy in the log, whose pages have headers.
    // In the folder resolved, as the store's connection follows no link on the way to a file that it attaches.
    const std::filesystem::path copy = std::filesystem::canonical(dataDirectory()) / "copy";
    LocalBackend::run("VACUUM INTO ?", {copy.string()});
    const uintmax_t copySize = std::filesystem::file_size(copy);
    std::filesystem::remove(copy);
    const auto pageSize = static_cast<uintmax_t>(std::get<int64_t>(LocalBackend::run("PRAGMA page_size").at(0).at(0)));
    const uintmax_t logSize = 32 + copySize / pageSize * (24 + pageSize);
    ASSERT_GT(logSize - copySize, 2 * pageSize);

    OtherConnection reader(store());
    std::optional<support::FullDisk> fullDisk;
    const struct {
        const char* stopper;
        std::function<void()> begin;
        std::function<void()> end;
    } cases[]{
        {"a reader, while the log holds changes that are not in the file yet",
         [&] { reader.run("BEGIN; SELECT count(*) FROM filler"); }, [&] { reader.run("COMMIT"); }},
        {"a reader of the file alone, once the file holds all of the log",
         [&] { reader.run("PRAGMA wal_checkpoint(PASSIVE); BEGIN; SELECT count(*) FROM filler"); },
         [&] { reader.run("COMMIT"); }},
        {"a disk that fills up", [&] { fullDisk.emplace((copySize + logSize) / 2); }, [&] { fullDisk.reset(); }},
    };
    for (const auto& [stopper, begin, end] : cases) {
        begin();
        const uintmax_t found = storedSize();
        // As each start would.
        for (int start = 0; start < 3; ++start) {
            LocalBackend::wipeIfOwed();
            EXPECT_LE(storedSize(), found) << "after " << start + 1 << " with " << stopper;
        }
        end();
        EXPECT_TRUE(isWipeOwed()) << stopper;
    }

    const uintmax_t found = storedSize();
    LocalBackend::wipeIfOwed();
    EXPECT_FALSE(isWipeOwed());
    EXPECT_LT(storedSize(), found);
}

// As the rendering thread's write may, at a start that leaves the wipe to the worker. The vacuum has then made the new
// copy, and the log holds it until the checkpoint that the reader keeps waiting.
TEST_F(LocalBackendTest, AWipeOfAnEarlierVersionsStoreWhoseCopyIsMadeWaitsForAReaderThatBeginsAfterTheVacuum) {
    makeFiller(5000, 4000);
    actAsAnEarlierVersionsStore();
    LocalBackend::run("PRAGMA wal_checkpoint(TRUNCATE)");
    const uintmax_t copySize = std::filesystem::file_size(store()) * 9 / 10;
    LocalBackend::run("REPLACE INTO properties VALUES ('wipe_owed', '')");
    OtherConnection reader(store());

    Worker::post([] { LocalBackend::wipeIfOwed(); });
    const std::string log = store().string() + "-wal";
    std::error_code noLog;
    for (const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
         std::filesystem::file_size(log, noLog) < copySize;) {
        ASSERT_LT(std::chrono::steady_clock::now(), end) << "the vacuum made no copy";
    }
    reader.run("BEGIN; SELECT count(*) FROM filler");
    // The reader stays until well past the second that the wipe waits for others before it makes the copy, and far
    // less than the busy limit of the worker's call.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    reader.run("COMMIT");
    support::awaitNativeWorker();

    EXPECT_FALSE(isWipeOwed());
    // But for the pages written since.
    EXPECT_LT(std::filesystem::file_size(log), copySize / 100) << "the log still holds the copy";
}

// As one that another connection runs, for instance the one that a commit runs once the log is long: it holds SQLite's
// lock of the checkpoint in the shared memory, whose byte is the 122nd.
TEST_F(LocalBackendTest, AWipeWaitsForAnotherConnectionsCheckpoint) {
    LocalBackend::run("REPLACE INTO properties VALUES ('wipe_owed', '')");
    const int sharedMemory = ::open((store().string() + "-shm").c_str(), O_RDWR | O_CLOEXEC);
    struct flock checkpointLock {};
    checkpointLock.l_type = F_WRLCK;
    checkpointLock.l_whence = SEEK_SET;
    checkpointLock.l_start = 121;
    checkpointLock.l_len = 1;
    ASSERT_EQ(fcntl(sharedMemory, F_OFD_SETLK, &checkpointLock), 0);

    Worker::post([] { LocalBackend::wipeIfOwed(); });
    // A tenth of the second that the wipe waits for others.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    close(sharedMemory);
    support::awaitNativeWorker();
    EXPECT_FALSE(isWipeOwed());
}

// The rendering thread opens the store unchecked, as another process judges it for long, and saves to it; the SDK's
// thread then judges it with its first connection, and finds it damaged. Set aside, it would take the save with it. The
// next start finds it alone, and sets it aside with the save in it.
TEST_F(LocalBackendTest, ADamagedStoreThatTheGameSavedToWhileAnotherProcessJudgedItIsKeptByItsOwnLaterJudge) {
    if (restartCount() == 1) {
        EXPECT_TRUE(LocalBackend::run("SELECT * FROM properties WHERE name = 'saved unchecked'").empty());
        ASSERT_TRUE(fs::exists(store().string() + ".damaged"));
        EXPECT_EQ(propertiesIn(store().string() + ".damaged", "saved unchecked"), 1);
        return;
    }
    makeStoreDamagedAtItsEnd(store());
    {
        const ForeignLock judge(store(), judgingByte);
        LocalBackend::run("INSERT INTO properties VALUES ('saved unchecked', '')");
    }
    testing::internal::CaptureStderr();
    Worker::post([] { LocalBackend::run("SELECT * FROM accounts"); });
    support::awaitNativeWorker();
    const std::string logged = testing::internal::GetCapturedStderr();
    std::cerr << logged;
    EXPECT_THAT(logged, testing::HasSubstr("this game has saved to it"));
    EXPECT_FALSE(fs::exists(store().string() + ".damaged"));
    EXPECT_EQ(propertiesIn(store(), "saved unchecked"), 1);
    restart();
}

// Another program renames the store while the game has it open, as a user may move it away, and no lock of ours can
// keep that out: a write that would land in the renamed file fails and says so, and the next one lands at the path.
TEST_F(LocalBackendTest, AWriteToAStoreRenamedUnderItsConnectionFailsAndTheNextLandsAtThePath) {
    LocalBackend::run("INSERT INTO properties VALUES ('before', '')");
    const fs::path moved = dataDirectory() / "moved.sqlite";
    for (const char* suffix : {"", "-wal", "-shm"}) fs::rename(store().string() + suffix, moved.string() + suffix);

    EXPECT_THAT([] { LocalBackend::run("INSERT INTO properties VALUES ('meanwhile', '')"); },
                testing::ThrowsMessage<LocalBackend::Failure>(testing::StartsWith("not saved: ")));
    LocalBackend::run("INSERT INTO properties VALUES ('after', '')");
    EXPECT_EQ(propertiesIn(store(), "after"), 1);
    EXPECT_EQ(propertiesIn(moved, "before"), 1);
    EXPECT_EQ(propertiesIn(moved, "meanwhile") + propertiesIn(store(), "meanwhile"), 0);
}

// Each connection that saved stays open to the end of the process, so that no judge sets its file aside; threads that
// save and end, and a store that another program keeps renaming away, must not open more and more of them.
TEST_F(LocalBackendTest, ThreadsThatSaveAndEndAndStoresRenamedAwayLeaveOneConnectionOpenForTheStore) {
    // Of the store, its log and its shared memory, by /proc; a descriptor names its file with its links resolved.
    const auto descriptorsOfTheStore = [this] {
        const std::string resolved = fs::weakly_canonical(store()).string();
        int count = 0;
        for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
            std::error_code gone;
            const std::string named = fs::read_symlink(entry.path(), gone).string();
            if (named == resolved || named == resolved + "-wal" || named == resolved + "-shm") ++count;
        }
        return count;
    };
    LocalBackend::run("INSERT INTO properties VALUES ('first', '')");
    const int opened = descriptorsOfTheStore();
    constexpr int threads = 40;
    for (int thread = 0; thread < threads; ++thread) {
        std::thread([thread] {
            LocalBackend::run("INSERT INTO properties VALUES (?, '')", {"thread " + std::to_string(thread)});
        }).join();
    }
    EXPECT_EQ(propertiesIn(store(), "thread %"), threads);
    // The first thread's connection is kept besides this thread's own, and SQLite may hold a few descriptors of
    // connections that it closed while others had the file locked; a connection for each thread would hold 80 more.
    const int bound = 2 * opened + 4;
    EXPECT_LE(descriptorsOfTheStore(), bound);

    for (int rename = 0; rename < 10; ++rename) {
        const std::string moved = (dataDirectory() / ("moved " + std::to_string(rename))).string();
        for (const char* suffix : {"", "-wal", "-shm"}) fs::rename(store().string() + suffix, moved + suffix);
        EXPECT_THROW(LocalBackend::run("INSERT INTO properties VALUES ('refused', '')"), LocalBackend::Failure);
        LocalBackend::run("INSERT INTO properties VALUES ('after a rename', '')");
        std::thread([] { LocalBackend::run("INSERT INTO properties VALUES ('by a thread', '')"); }).join();
    }
    EXPECT_EQ(propertiesIn(store(), "by a thread"), 1);
    int descriptors = 0;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        std::error_code gone;
        if (fs::read_symlink(entry.path(), gone).filename().string().starts_with("moved ")) ++descriptors;
    }
    EXPECT_EQ(descriptors, 0) << "of files that are no longer the store";
    EXPECT_LE(descriptorsOfTheStore(), bound);
}

// Set aside, a store is told once, in the log and to whoever asks first.
TEST_F(LocalBackendTest, ADamagedFileIsSetAsideAndToldOnce) {
    std::ofstream(dataDirectory() / "cloud.sqlite") << std::string(4096, 'x');
    testing::internal::CaptureStderr();

    EXPECT_TRUE(LocalBackend::run("SELECT * FROM accounts").empty());
    const std::string logged = testing::internal::GetCapturedStderr();
    std::cerr << logged;
    const fs::path copy = dataDirectory() / "cloud.sqlite.damaged";
    EXPECT_EQ(std::filesystem::file_size(copy), 4096u);
    EXPECT_THAT(logged, testing::HasSubstr("set aside as " + copy.string()));
    EXPECT_EQ(LocalBackend::takeUntoldSetAside(), copy.string());
    EXPECT_EQ(LocalBackend::takeUntoldSetAside(), "");
}

// A set aside that no list of the run told, as where the player never opened the community, is told in a later run,
// once: the new store keeps it until then.
TEST_F(LocalBackendTest, ASetAsideThatARunDidNotTellIsToldByALaterOneOnce) {
    const fs::path copy = dataDirectory() / "cloud.sqlite.damaged";
    if (restartCount() == 0) {
        std::ofstream(store()) << std::string(4096, 'x');
        EXPECT_TRUE(LocalBackend::run("SELECT * FROM accounts").empty());
        ASSERT_TRUE(fs::exists(copy));
        return restart();
    }
    EXPECT_EQ(LocalBackend::takeUntoldSetAside(), restartCount() == 1 ? copy.string() : "");
    EXPECT_EQ(LocalBackend::takeUntoldSetAside(), "");
    if (restartCount() == 1) restart();
}

// A program that reads the store as a plain file, as a copy does, holds none of SQLite's locks. The store is kept while
// it has it open, and set aside by the first start after it has closed it.
TEST_F(LocalBackendTest, ADamagedStoreThatAPlainReaderHasOpenIsKeptUntilItClosesIt) {
    if (restartCount() == 0) {
        makeStoreDamagedAtItsEnd(store());
        PlainReader reader(store());
        testing::internal::CaptureStderr();

        EXPECT_TRUE(LocalBackend::run("SELECT * FROM accounts").empty());
        support::awaitNativeWorker();
        const std::string logged = testing::internal::GetCapturedStderr();
        std::cerr << logged;
        EXPECT_FALSE(fs::exists(store().string() + ".damaged"));
        EXPECT_THAT(logged, testing::HasSubstr("another program (process " + std::to_string(reader.pid()) + ")"));
        EXPECT_EQ(LocalBackend::takeUntoldSetAside(), "");
        return restart();
    }
    EXPECT_TRUE(LocalBackend::run("SELECT * FROM accounts").empty());
    EXPECT_TRUE(fs::exists(store().string() + ".damaged"));
    EXPECT_EQ(LocalBackend::takeUntoldSetAside(), store().string() + ".damaged");
}

// A kill between the renames of a set aside leaves the copy at its new name and its log at the old one. The next start
// makes a new store there, beside which SQLite would delete that log, and the copy's last writes with it.
TEST_F(LocalBackendTest, TheLogOfACopyWhoseSetAsideWasCutOffIsKeptAndJoinsNoNewStore) {
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open(store().c_str(), &writer), SQLITE_OK);
    // As the game's connections do, it leaves its log as it is when it closes.
    sqlite3_db_config(writer, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    ASSERT_EQ(sqlite3_exec(writer, R"(
        PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;
        CREATE TABLE kept (text); INSERT INTO kept VALUES ('written last, in the log alone'))",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(writer);
    fs::rename(store(), store().string() + ".damaged");

    EXPECT_TRUE(LocalBackend::run("SELECT name FROM sqlite_master WHERE name = 'kept'").empty());
    const fs::path orphan = store().string() + ".damaged-orphan-wal";
    EXPECT_NE(bytesOf(orphan).find("written last, in the log alone"), std::string::npos);
    EXPECT_EQ(fs::status(orphan).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    LocalBackend::run("CREATE TABLE after (text)");
    EXPECT_EQ(LocalBackend::run("SELECT count(*) FROM after"), std::vector<Row>{{int64_t{0}}});
}

/// The data folder on a file system in memory of its own, as a temporary folder often is.
class StoreInMemoryTest : public LocalBackendTest {
protected:
    /// Where there is none, says why in one line.
    bool hasDisk() const {
        if (!disk_.isMounted()) std::cout << disk_.unavailable() << '\n';
        return disk_.isMounted();
    }

private:
    support::SmallDisk disk_{dataDirectory(), "64M"};
};

// The system tells who has the file open there too: a reader keeps a damaged store where it is, and without one it is
// set aside.
TEST_F(StoreInMemoryTest, ADamagedStoreIsSetAsideOnlyWhereNoProgramHasItOpen) {
    if (!hasDisk()) return;
    // One case for each start: a process judges the store once.
    const bool isRead = restartCount() == 0;
    for (const auto& entry : fs::directory_iterator(dataDirectory())) fs::remove_all(entry);
    makeStoreDamagedAtItsEnd(store());
    std::optional<PlainReader> reader;
    if (isRead) reader.emplace(store());

    EXPECT_TRUE(LocalBackend::run("SELECT * FROM accounts").empty());
    support::awaitNativeWorker();
    EXPECT_EQ(fs::exists(store().string() + ".damaged"), !isRead);
    if (isRead) restart();
}

// Copies that an earlier version set aside, readable by all, hold the accounts too. What a link names may lie outside
// the folder, and is left as it is, as is the link.
TEST_F(LocalBackendTest, CopiesThatAnEarlierVersionSetAsideAreMadeTheOwnersAloneButNoLinkAndNothingThatItNames) {
    umask(022);
    const fs::path elsewhere = dataDirectory() / "elsewhere";
    fs::create_directory(elsewhere);
    const fs::path copies = dataDirectory() / "cloud.sqlite.damaged";
    // The earliest versions set the log aside on its own.
    const std::vector<fs::path> copiesOfLogs{dataDirectory() / "cloud.sqlite-wal.damaged",
                                             dataDirectory() / "cloud.sqlite-wal.damaged2"};
    const fs::path notACopy = dataDirectory() / "cloud.sqlite.kept by hand";
    for (const std::string suffix : {"", "-wal", "2", "2-shm"}) std::ofstream(copies.string() + suffix) << "copy";
    for (const fs::path& copy : copiesOfLogs) std::ofstream(copy) << "copy";
    std::ofstream(notACopy) << "mine";
    std::ofstream(elsewhere / "named") << "named";
    std::ofstream(elsewhere / "linked") << "linked";
    fs::create_symlink(elsewhere / "named", copies.string() + "3");
    fs::create_hard_link(elsewhere / "linked", copies.string() + "4");
    for (const auto& entry : fs::recursive_directory_iterator(dataDirectory())) {
        if (!entry.is_symlink()) fs::permissions(entry, fs::perms(0644));
    }

    LocalBackend::run("SELECT * FROM accounts");
    for (const std::string suffix : {"", "-wal", "2", "2-shm"}) {
        EXPECT_EQ(fs::status(copies.string() + suffix).permissions(), fs::perms::owner_read | fs::perms::owner_write)
            << suffix;
    }
    for (const fs::path& copy : copiesOfLogs)
        EXPECT_EQ(fs::status(copy).permissions(), fs::perms::owner_read | fs::perms::owner_write) << copy;
    EXPECT_EQ(fs::status(notACopy).permissions(), fs::perms(0644));
    for (const char* name : {"named", "linked"}) EXPECT_EQ(fs::status(elsewhere / name).permissions(), fs::perms(0644));
}

// Readable by all, as earlier versions left them. A store that cannot be opened still holds the accounts.
TEST_F(LocalBackendTest, AStoreThatIsSetAsideIsTheOwnersAloneWithItsLog) {
    umask(022);
    const struct {
        const char* damage;
        size_t size;
        const char* logSuffix;
    } cases[]{{"cut off", 6000, "-wal"}, {"not a store", 4096, nullptr}};
    // One case for each start: the store stays open once it is opened.
    const auto& [damage, size, logSuffix] = cases[restartCount()];
    for (const auto& entry : fs::directory_iterator(dataDirectory())) fs::remove_all(entry);
    std::ofstream(store()) << std::string(size, 'x');
    std::vector<std::string> suffixes{""};
    // SQLite takes in the log of a store that it opens, which is where the open finds the damage.
    if (logSuffix) suffixes.emplace_back(logSuffix);
    for (const std::string& suffix : suffixes) {
        if (!suffix.empty()) std::ofstream(store().string() + suffix) << "the log of the store";
        fs::permissions(store().string() + suffix, fs::perms(0644));
    }

    EXPECT_TRUE(LocalBackend::run("SELECT * FROM accounts").empty()) << damage;
    EXPECT_EQ(fs::file_size(store().string() + ".damaged"), size) << damage;
    for (const std::string& suffix : suffixes) {
        EXPECT_EQ(fs::status(store().string() + ".damaged" + suffix).permissions(),
                  fs::perms::owner_read | fs::perms::owner_write)
            << damage << ", " << suffix;
    }
    if (restartCount() + 1 < std::ssize(cases)) restart();
}

/// The count of properties whose names are like the pattern. Read with a connection of its own, which is closed again
/// before more processes are made.
int propertiesIn(const std::string& store, const char* pattern) {
    sqlite3* connection = nullptr;
    int count = -1;
    if (sqlite3_open_v2(store.c_str(), &connection, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(connection, "SELECT count(*) FROM properties WHERE name LIKE ?", -1, &statement, nullptr);
        sqlite3_bind_text(statement, 1, pattern, -1, SQLITE_STATIC);
        if (sqlite3_step(statement) == SQLITE_ROW) count = sqlite3_column_int(statement, 0);
        sqlite3_finalize(statement);
    }
    sqlite3_close(connection);
    return count;
}

/// What the data folder holds when processes of the app start at once.
enum class Before { Nothing, ACutOffStore, NothingInAFolderThatCannotBeRead };

/// For a process of the superuser, whom a folder's mode would not stop.
void obeyFileModes() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    ASSERT_EQ(syscall(SYS_capget, &header, data), 0);
    for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
        data[capability / 32].effective &= ~(1U << (capability % 32));
    ASSERT_EQ(syscall(SYS_capset, &header, data), 0);
}

// No lock is skipped: where the lock file cannot be opened, the store is not opened either.
TEST_F(LocalBackendTest, AStoreWhoseLockFileCannotBeOpenedIsRefusedAndLeftAlone) {
    // A folder whose store no thread of this process has opened, such as the SDK's thread after the launch.
    const support::HeldNativeWorker held;
    const fs::path folder = dataDirectory() / "another";
    fs::create_directory(folder);
    ASSERT_TRUE(engine::FileUtils::getInstance()->setWritablePath(folder));
    const fs::path store = folder / "cloud.sqlite";
    const std::string lockFile = store.string() + "-lock";
    const struct {
        const char* lockFileIs;
        std::function<void()> layOut;
    } cases[]{
        {"a folder", [&] { fs::create_directory(lockFile); }},
        {"a link to itself", [&] { fs::create_symlink(lockFile, lockFile); }},
        {"a link into a folder that is not there", [&] { fs::create_symlink(folder / "gone" / "x", lockFile); }},
        {"missing from a folder that cannot be written",
         [&] {
             OtherConnection(store).run("PRAGMA journal_mode = DELETE; CREATE TABLE kept (cell)");
             fs::permissions(folder, fs::perms(0500));
         }},
    };
    for (const auto& [lockFileIs, layOut] : cases) {
        for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry);
        layOut();
        const std::vector<std::string> before = [&] {
            std::vector<std::string> names;
            for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
            return names;
        }();
        std::optional<std::string> refusal;
        {
            // This thread's rights, as a user's.
            __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
            __user_cap_data_struct saved[2]{};
            ASSERT_EQ(syscall(SYS_capget, &header, saved), 0);
            obeyFileModes();
            try {
                LocalBackend::run("SELECT 1");
            } catch (const LocalBackend::Failure& failure) {
                refusal = failure.what();
            }
            ASSERT_EQ(syscall(SYS_capset, &header, saved), 0);
        }
        fs::permissions(folder, fs::perms::owner_all);
        ASSERT_TRUE(refusal) << lockFileIs;
        EXPECT_THAT(*refusal, testing::HasSubstr("lock file")) << lockFileIs;
        std::vector<std::string> after;
        for (const auto& entry : fs::directory_iterator(folder)) after.push_back(entry.path().filename());
        EXPECT_EQ(after, before) << lockFileIs;
    }
}

// What a link stands for may lie outside the folder, and be another program's: the store is not written through one.
TEST_F(LocalBackendTest, AStoreWhoseFilesAreLinksIsRefusedAndWhatTheyLinkToIsLeftAlone) {
    const support::HeldNativeWorker held;
    const fs::path elsewhere = dataDirectory() / "elsewhere";
    const struct {
        const char* name;
        void (*link)(const fs::path& target, const fs::path& link);
        const char* suffix;
        bool isRefused;
    } cases[]{
        {"a symbolic link", [](auto& target, auto& link) { fs::create_symlink(target, link); }, "", true},
        {"a hard link", [](auto& target, auto& link) { fs::create_hard_link(target, link); }, "", true},
        {"a log that is a hard link", [](auto& target, auto& link) { fs::create_hard_link(target, link); }, "-wal",
         true},
        {"a lock file that is a symbolic link", [](auto& target, auto& link) { fs::create_symlink(target, link); },
         "-lock", true},
        // Only locked, never written.
        {"a lock file that is a hard link", [](auto& target, auto& link) { fs::create_hard_link(target, link); },
         "-lock", false},
    };
    for (const auto& [name, link, suffix, isRefused] : cases) {
        // A folder each, as the process keeps the lock file of a store that it has opened once.
        const fs::path folder = dataDirectory() / name;
        const std::string store = (folder / "cloud.sqlite").string();
        fs::create_directory(folder);
        ASSERT_TRUE(engine::FileUtils::getInstance()->setWritablePath(folder));
        std::ofstream(elsewhere) << "not the game's";
        fs::permissions(elsewhere, fs::perms(0644));
        if (*suffix) OtherConnection(store).run("PRAGMA journal_mode = DELETE; CREATE TABLE kept (cell)");
        link(elsewhere, store + suffix);

        if (isRefused) {
            EXPECT_THAT([] { LocalBackend::run("SELECT 1"); }, testing::ThrowsMessage<LocalBackend::Failure>(
                                                                   testing::StartsWith("cannot open " + store + ": ")))
                << name;
        } else {
            EXPECT_NO_THROW(LocalBackend::run("SELECT 1")) << name;
        }
        std::ostringstream content;
        content << std::ifstream(elsewhere).rdbuf();
        EXPECT_EQ(content.str(), "not the game's") << name;
        EXPECT_EQ(fs::status(elsewhere).permissions(), fs::perms(0644)) << name;
        fs::remove(elsewhere);
    }
}

// A link on the way to the data folder, as a home or a temporary folder reached through one, is the user's to make; a
// store that is itself a link is still refused there.
TEST_F(LocalBackendTest, AStoreInAFolderReachedThroughALinkOpensAndOneThatIsALinkThereIsStillRefused) {
    const fs::path real = dataDirectory() / "real";
    fs::create_directories(real / "kept");
    fs::create_directories(real / "linked");
    fs::create_directory_symlink(real, dataDirectory() / "through");
    std::ofstream(real / "elsewhere") << "not the game's";
    fs::create_symlink(real / "elsewhere", real / "linked" / "cloud.sqlite");

    ASSERT_TRUE(engine::FileUtils::getInstance()->setWritablePath(dataDirectory() / "through" / "kept"));
    EXPECT_NO_THROW(LocalBackend::run("INSERT INTO properties VALUES ('kept', '')"));
    EXPECT_EQ(LocalBackend::run("SELECT value FROM properties WHERE name = 'kept'").size(), 1u);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(real / "kept" / "cloud.sqlite")));

    ASSERT_TRUE(engine::FileUtils::getInstance()->setWritablePath(dataDirectory() / "through" / "linked"));
    EXPECT_THROW(LocalBackend::run("SELECT 1"), LocalBackend::Failure);
    std::ostringstream content;
    content << std::ifstream(real / "elsewhere").rdbuf();
    EXPECT_EQ(content.str(), "not the game's");
}

/// Writes the record in a process of a test, trying again while the store refuses: a call of the rendering thread gives
/// up after a second, and another process that a test stops, or that a busy machine starves, may keep the store longer.
/// A parent may keep a child waiting for another that it stops, and then give it 20 s more to tell; the child tries for
/// longer than all of that, so that the parent's wait is the one that fails where the store holds it up.
void record(const std::string& name) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (true) {
        try {
            LocalBackend::run("INSERT INTO properties VALUES (?, '')", {name});
            return;
        } catch (const LocalBackend::Failure& failure) {
            if (std::chrono::steady_clock::now() > end) {
                std::cerr << name << ": " << failure.what() << std::endl;
                desktop::endProcess(EXIT_FAILURE);
            }
        }
    }
}

const char* nameOf(Before before) {
    switch (before) {
    case Before::Nothing: return "Nothing";
    case Before::ACutOffStore: return "ACutOffStore";
    case Before::NothingInAFolderThatCannotBeRead: return "NothingInAFolderThatCannotBeRead";
    }
    return "";
}

class ProcessesThatStartAtOnceTest : public testing::TestWithParam<Before> {
protected:
    static constexpr int processes = 4;

    /// On a thread other than the rendering thread, whose call waits as long as a busy machine may need: a refusal is
    /// then a fault, such as a store that another process is still making taken for a damaged one, or a journal mode
    /// that two change at once.
    static bool recordsAtTheFirstTry(const std::string& name) {
        bool isRecorded = false;
        std::thread([&] {
            try {
                LocalBackend::run("INSERT INTO properties VALUES (?, '')", {name});
                isRecorded = true;
            } catch (const LocalBackend::Failure& failure) {
                std::cerr << name << ": " << failure.what() << std::endl;
            }
        }).join();
        return isRecorded;
    }

    /// The exit status of each process, which records its own start in the store as it opens it. They are let go
    /// together once all are waiting.
    static std::vector<int> startAtOnce(int round) {
        int gate[2];
        EXPECT_EQ(pipe(gate), 0);
        std::vector<pid_t> children;
        for (int process = 0; process < processes; ++process) {
            const pid_t child = fork();
            if (child == 0) {
                obeyFileModes();
                close(gate[1]);
                char ignored;
                std::ignore = read(gate[0], &ignored, 1);
                const std::string name = "started " + std::to_string(round) + "." + std::to_string(process);
                desktop::endProcess(recordsAtTheFirstTry(name) ? EXIT_SUCCESS : EXIT_FAILURE);
            }
            children.push_back(child);
        }
        close(gate[0]);
        close(gate[1]);
        std::vector<int> statuses;
        for (const pid_t child : children) {
            int status = -1;
            waitpid(child, &status, 0);
            statuses.push_back(status);
        }
        return statuses;
    }

    static int startsRecordedIn(const std::string& store) { return propertiesIn(store, "started %"); }

    static std::vector<std::string> namesInFolder() {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(support::temporaryDirectory()))
            names.push_back(entry.path().filename());
        std::ranges::sort(names);
        return names;
    }
};

// None of them may take a store that another is making for a damaged one, and all of them open the one store.
TEST_P(ProcessesThatStartAtOnceTest, OpenOneStoreAndSetAsideOnlyWhatWasDamaged) {
    // A copy of a process with other threads could not use their locks.
    ASSERT_EQ(std::ranges::distance(std::filesystem::directory_iterator("/proc/self/task")), 1);
    const std::filesystem::path folder = support::temporaryDirectory();
    const std::string store = folder / "cloud.sqlite";
    engine::FileUtils::getInstance()->setWritablePath(folder);

    const int rounds = support::rounds(20);
    for (int round = 0; round < rounds; ++round) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) std::filesystem::remove(entry);
        if (GetParam() == Before::ACutOffStore) std::ofstream(store) << std::string(6000, 'x');
        // Such a folder cannot be opened, and so not locked.
        if (GetParam() == Before::NothingInAFolderThatCannotBeRead)
            std::filesystem::permissions(folder, fs::perms(0300));

        const std::vector<int> statuses = startAtOnce(round);
        std::filesystem::permissions(folder, fs::perms::owner_all);
        for (const int status : statuses) ASSERT_EQ(status, 0) << "in round " << round;
        std::vector<std::string> expected{"cloud.sqlite"};
        if (GetParam() == Before::ACutOffStore) expected.emplace_back("cloud.sqlite.damaged");
        std::vector<std::string> names = namesInFolder();
        std::erase_if(names, [](const std::string& name) {
            return name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-lock");
        });
        ASSERT_EQ(names, expected) << "in round " << round;
        ASSERT_EQ(startsRecordedIn(store), processes) << "in round " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(Every, ProcessesThatStartAtOnceTest,
                         testing::Values(Before::Nothing, Before::ACutOffStore,
                                         Before::NothingInAFolderThatCannotBeRead),
                         [](const auto& info) { return std::string(nameOf(info.param)); });

/// Copies of this process on one store that is damaged, though not cut off: its first pages are sound, and SQLite reads
/// and writes them, but a check finds the fault near its end. Each copy runs one function and writes what it records.
class ProcessesOnADamagedStoreTest : public testing::Test {
protected:
    static constexpr int storePages = 4096;

    ProcessesOnADamagedStoreTest() : folder_(support::temporaryDirectory()), store_(folder_ / "cloud.sqlite") {
        engine::FileUtils::getInstance()->setWritablePath(folder_);
    }

    void SetUp() override {
        // A copy of a process with other threads could not use their locks.
        ASSERT_EQ(std::ranges::distance(std::filesystem::directory_iterator("/proc/self/task")), 1);
        const std::string made = folder_ / "damaged";
        OtherConnection(made).run(R"(
            PRAGMA journal_mode = WAL; PRAGMA page_size = 4096;
            CREATE TABLE properties (name TEXT PRIMARY KEY, value TEXT NOT NULL);
            CREATE TABLE filler (bytes);
            WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4000)
            INSERT INTO filler SELECT zeroblob(4000) FROM n)");
        ASSERT_GE(std::filesystem::file_size(made), storePages * 4096u * 9 / 10);
        // The last page, an overflow page of the filler, points nowhere.
        std::fstream file(made, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(-4096, std::ios::end);
        file << std::string(4096, '\xff');
        damaged_ = made;
        // A child that ended fails its `letGo` as a write that is refused, rather than ending this process.
        ASSERT_NE(sigaction(SIGPIPE, nullptr, &pipeAction_), -1);
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        ASSERT_NE(sigaction(SIGPIPE, &ignore, nullptr), -1);
    }

    void TearDown() override { sigaction(SIGPIPE, &pipeAction_, nullptr); }

    /// Into the folder, which it empties first.
    void layOutTheDamagedStore() const {
        for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
            if (entry.path() != damaged_) std::filesystem::remove(entry);
        }
        std::filesystem::copy_file(damaged_, store_);
    }

    /// The child waits at each `await` for a byte from the parent's `letGo`, and tells of each `tell` with one.
    struct Child {
        pid_t pid = -1;
        int toChild = -1;
        int fromChild = -1;

        void letGo() const { EXPECT_EQ(write(toChild, "g", 1), 1); }
        /// False when the child ended or did not tell within the time.
        bool hears(std::chrono::milliseconds limit = std::chrono::seconds(20)) const {
            pollfd ready{fromChild, POLLIN, 0};
            char ignored;
            return poll(&ready, 1, static_cast<int>(limit.count())) == 1 && read(fromChild, &ignored, 1) == 1;
        }
        int end() const {
            close(toChild);
            close(fromChild);
            int status = -1;
            waitpid(pid, &status, 0);
            return status;
        }
    };

    struct ChildSide {
        int fromParent;
        int toParent;
        void await() const {
            char ignored;
            std::ignore = read(fromParent, &ignored, 1);
        }
        void tell() const { std::ignore = write(toParent, "t", 1); }
    };

    static Child start(const std::function<void(const ChildSide&)>& work) {
        int down[2];
        int up[2];
        EXPECT_EQ(pipe(down), 0);
        EXPECT_EQ(pipe(up), 0);
        const pid_t pid = fork();
        if (pid == 0) {
            // The kernel hangs up on a process group with a stopped member when it finds the group orphaned, and the
            // tests stop children; only the test ends them.
            std::signal(SIGHUP, SIG_IGN);
            close(down[1]);
            close(up[0]);
            work({down[0], up[1]});
            desktop::endProcess(EXIT_SUCCESS);
        }
        close(down[0]);
        close(up[1]);
        return {pid, down[1], up[0]};
    }

    /// A process that holds the byte of the lock file, tells, and lets go once it is let go.
    Child startHolding(off_t byte) const {
        return start([this, byte](const ChildSide& parent) {
            const ForeignLock held(store_, byte);
            parent.tell();
            parent.await();
        });
    }

    /// A process that records `first` as it opens the store and tells, and, where there is `later`, records that too
    /// once it is let go.
    static Child startRecorder(std::string first, std::optional<std::string> later = {}) {
        return start([first = std::move(first), later = std::move(later)](const ChildSide& parent) {
            record(first);
            parent.tell();
            if (!later) return;
            parent.await();
            record(*later);
        });
    }

    /// Processes let go at once, each of which records itself at its start, tells, and records itself again once it is
    /// let go again. Each then finds both of its records at the path, once its SDK's thread has done what it was given
    /// meanwhile, such as a check of the store that it took over; it fails where they are not both there.
    std::vector<Child> startRecorders(int processes) const {
        std::vector<Child> children;
        for (int process = 0; process < processes; ++process) {
            children.push_back(start([this, process](const ChildSide& parent) {
                const std::string name = "record " + std::to_string(process);
                parent.await();
                record(name + " at the start");
                parent.tell();
                parent.await();
                record(name + " later");
                support::awaitNativeWorker();
                if (const int found = propertiesIn(store_, (name + " %").c_str()); found != 2) {
                    std::cerr << name << ": " << found << " of the 2 records that were saved are at " << store_
                              << std::endl;
                    desktop::endProcess(EXIT_FAILURE);
                }
            }));
        }
        for (const Child& child : children) child.letGo();
        return children;
    }

    static int recordsIn(const std::string& store) { return propertiesIn(store, "record %"); }

    /// Whether the process has the store open, as /proc shows it.
    bool hasStoreOpen(pid_t pid) const {
        // A descriptor names its file with every link on the way resolved.
        const std::filesystem::path resolved = std::filesystem::weakly_canonical(store_);
        std::error_code gone;
        for (const auto& entry : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", gone)) {
            std::error_code ignored;
            if (std::filesystem::read_symlink(entry.path(), ignored) == resolved) return true;
        }
        return false;
    }

    std::filesystem::path folder_;
    std::filesystem::path store_;
    std::filesystem::path damaged_;
    struct sigaction pipeAction_ {};
};

// A process opens the store unchecked while another holds the judging lock for long; the judge that comes next finds
// the store damaged, but must leave it where it is.
TEST_F(ProcessesOnADamagedStoreTest, AJudgeSetsNothingAsideThatAnotherProcessOpenedUncheckedMeanwhile) {
    layOutTheDamagedStore();
    const Child slowJudge = startHolding(judgingByte);
    ASSERT_TRUE(slowJudge.hears());
    const Child unchecked = startRecorder("record unchecked, before", "record unchecked, after");
    ASSERT_TRUE(unchecked.hears());
    slowJudge.letGo();
    EXPECT_EQ(slowJudge.end(), 0);

    const Child judge = start([](const ChildSide&) { record("record judge"); });
    EXPECT_EQ(judge.end(), 0);
    unchecked.letGo();
    EXPECT_EQ(unchecked.end(), 0);

    EXPECT_EQ(recordsIn(store_), 3);
    EXPECT_FALSE(std::filesystem::exists(store_.string() + ".damaged"));
}

// Whoever removes the lock file, another process's connection is still seen by SQLite's locks, and what it writes later
// lands in the store and not in a copy set aside.
TEST_F(ProcessesOnADamagedStoreTest, AStoreThatAnotherProcessHasOpenIsKeptWhenItsLockFileIsRemoved) {
    layOutTheDamagedStore();
    // The first opens it unchecked, as another process judges it for long.
    const Child slowJudge = startHolding(judgingByte);
    ASSERT_TRUE(slowJudge.hears());
    const Child first = startRecorder("record first, before", "record first, after");
    ASSERT_TRUE(first.hears());
    slowJudge.letGo();
    EXPECT_EQ(slowJudge.end(), 0);
    std::filesystem::remove(store_.string() + "-lock");

    const Child judge = start([](const ChildSide&) { record("record judge"); });
    EXPECT_EQ(judge.end(), 0);
    first.letGo();
    EXPECT_EQ(first.end(), 0);

    EXPECT_EQ(recordsIn(store_), 3);
    EXPECT_FALSE(std::filesystem::exists(store_.string() + ".damaged"));
}

// Processes that start at once, one of which is stopped as soon as it has the store open, as a slow disk or a debugger
// may stop it, whatever it holds then. All of them write to the one store.
TEST_F(ProcessesOnADamagedStoreTest, StartAtOnceWithOneStoppedAndKeepEveryRecordInOneStore) {
    constexpr int processes = 4;
    const int rounds = support::rounds(4);
    for (int round = 0; round < rounds; ++round) {
        layOutTheDamagedStore();
        const std::vector<Child> children = startRecorders(processes);
        // The first that opens it is likely the one that judges it.
        std::optional<size_t> stopped;
        for (const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
             !stopped && std::chrono::steady_clock::now() < end;) {
            for (size_t index = 0; index < children.size() && !stopped; ++index) {
                if (hasStoreOpen(children[index].pid)) stopped = index;
            }
        }
        ASSERT_TRUE(stopped);
        kill(children[*stopped].pid, SIGSTOP);
        // The others go on meanwhile, where the stopped one holds nothing that they need.
        std::vector<bool> heard(children.size());
        const auto stopEnd = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        for (size_t index = 0; index < children.size(); ++index) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(stopEnd - std::chrono::steady_clock::now());
            if (index != *stopped) heard[index] = children[index].hears(std::max(left, std::chrono::milliseconds(0)));
        }
        kill(children[*stopped].pid, SIGCONT);
        for (size_t index = 0; index < children.size(); ++index) {
            if (!heard[index]) {
                EXPECT_TRUE(children[index].hears()) << "in round " << round;
            }
        }
        for (const Child& child : children) child.letGo();
        for (const Child& child : children) ASSERT_EQ(child.end(), 0) << "in round " << round;
        ASSERT_EQ(recordsIn(store_), 2 * processes) << "in round " << round;
    }
}

// The locks of the lock file end with the process that holds them.
TEST_F(ProcessesOnADamagedStoreTest, AProcessKilledWhileItOpensTheStoreHoldsNobodyUp) {
    layOutTheDamagedStore();
    const Child opener = startHolding(makingByte);
    ASSERT_TRUE(opener.hears());
    const Child other = startRecorder("record other");
    EXPECT_FALSE(other.hears(std::chrono::milliseconds(1500))) << "it opened the store while another did";

    kill(opener.pid, SIGKILL);
    EXPECT_TRUE(WIFSIGNALED(opener.end()));
    EXPECT_TRUE(other.hears());
    EXPECT_EQ(other.end(), 0);
    EXPECT_EQ(recordsIn(store_), 1);
}

/// Where the process shows the locks of its description of the lock file beside the store; empty until it has one.
std::filesystem::path lockInfoOf(pid_t pid, const std::filesystem::path& lockFile) {
    std::error_code gone;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", gone)) {
        std::error_code ignored;
        if (std::filesystem::read_symlink(entry.path(), ignored) == lockFile) {
            return "/proc/" + std::to_string(pid) + "/fdinfo/" + entry.path().filename().string();
        }
    }
    return {};
}

/// Waits until the process that was sent SIGSTOP has stopped, for a while at most.
bool isStopped(pid_t pid) {
    for (const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
         std::chrono::steady_clock::now() < end;) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string line;
        std::getline(stat, line);
        // The state follows the name, which is in parentheses.
        const size_t nameEnd = line.rfind(')');
        if (nameEnd != std::string::npos && line.substr(nameEnd + 2, 1) == "T") return true;
    }
    return false;
}

/// Whether that description holds that byte of the file, of inode `inode`. A line ends "DEVICE:INODE FIRST LAST", and
/// the kernel joins the locks of neighbouring bytes into one.
bool holdsByte(const std::filesystem::path& lockInfo, ino_t inode, off_t byte) {
    const std::string file = ":" + std::to_string(inode) + " ";
    std::ifstream info(lockInfo);
    for (std::string line; std::getline(info, line);) {
        const size_t at = line.find(file);
        if (!line.starts_with("lock:") || at == std::string::npos) continue;
        std::istringstream range(line.substr(at + file.size()));
        off_t first = -1;
        off_t last = -1;
        if (range >> first >> last && first <= byte && byte <= last) return true;
    }
    return false;
}

// As the other test, but the process is stopped or killed while it holds a chosen lock of the lock file: the judging
// one, which it holds while it checks the store, or the making one, which it holds while it makes the store or opens
// it. Where it holds the judging lock alone, the others go on meanwhile; where it is stopped while it makes the store,
// they go on once it does. A process that is killed may have written its first record already, but no later one.
TEST_F(ProcessesOnADamagedStoreTest, StartAtOnceWithOneStoppedOrKilledWhileItHoldsEachLockAndKeepEveryRecord) {
    constexpr int processes = 4;
    const std::filesystem::path lockFile = store_.string() + "-lock";
    const struct {
        off_t byte;
        int signal;
    } cases[]{{judgingByte, SIGSTOP}, {makingByte, SIGSTOP}, {judgingByte, SIGKILL}, {makingByte, SIGKILL}};
    const int rounds = support::rounds(3);
    for (const auto& [byte, signal] : cases) {
        for (int round = 0; round < rounds; ++round) {
            const std::string where = "byte " + std::to_string(byte) + ", signal " + std::to_string(signal) +
                                      ", round " + std::to_string(round);
            layOutTheDamagedStore();
            std::ofstream{lockFile};
            struct stat made {};
            ASSERT_EQ(stat(lockFile.c_str(), &made), 0);
            const std::vector<Child> children = startRecorders(processes);
            std::optional<size_t> hit;
            std::vector<bool> heard(children.size());
            std::vector<std::filesystem::path> lockInfo(children.size());
            for (const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
                 !hit && std::chrono::steady_clock::now() < end && std::ranges::count(heard, false) > 0;) {
                for (size_t index = 0; index < children.size() && !hit; ++index) {
                    if (heard[index]) continue;
                    if (lockInfo[index].empty()) lockInfo[index] = lockInfoOf(children[index].pid, lockFile);
                    if (!lockInfo[index].empty() && holdsByte(lockInfo[index], made.st_ino, byte)) {
                        kill(children[index].pid, signal);
                        hit = index;
                    }
                }
                for (size_t index = 0; index < children.size() && !hit; ++index) {
                    if (!heard[index]) heard[index] = children[index].hears(std::chrono::milliseconds(0));
                }
            }
            // A judge also opens the store, and sets it aside.
            bool holdsMaking = false;
            if (hit && signal == SIGSTOP) {
                ASSERT_TRUE(isStopped(children[*hit].pid)) << where;
                holdsMaking = holdsByte(lockInfo[*hit], made.st_ino, makingByte);
            }
            const bool othersGoOn = !hit || signal == SIGKILL || (byte == judgingByte && !holdsMaking);
            // Those that may wait for a stopped opener get two seconds in all.
            const auto stopEnd = std::chrono::steady_clock::now() + std::chrono::seconds(othersGoOn ? 20 : 2);
            for (size_t index = 0; index < children.size(); ++index) {
                if (heard[index] || (hit && index == *hit)) continue;
                const auto left =
                    std::chrono::duration_cast<std::chrono::milliseconds>(stopEnd - std::chrono::steady_clock::now());
                heard[index] = children[index].hears(std::max(left, std::chrono::milliseconds(0)));
                if (othersGoOn) {
                    EXPECT_TRUE(heard[index]) << where << ", process " << index;
                }
            }
            if (hit && signal == SIGSTOP) kill(children[*hit].pid, SIGCONT);
            for (size_t index = 0; index < children.size(); ++index) {
                if (!heard[index] && !(hit && index == *hit && signal == SIGKILL)) {
                    EXPECT_TRUE(children[index].hears()) << where << ", process " << index;
                }
            }
            for (size_t index = 0; index < children.size(); ++index) {
                if (!(hit && index == *hit && signal == SIGKILL)) children[index].letGo();
            }
            for (size_t index = 0; index < children.size(); ++index) {
                const int status = children[index].end();
                const std::string records = "record " + std::to_string(index) + " %";
                if (hit && index == *hit && signal == SIGKILL) {
                    EXPECT_TRUE(WIFSIGNALED(status)) << where;
                    EXPECT_LE(propertiesIn(store_, records.c_str()), 1) << where << ", process " << index;
                } else {
                    EXPECT_EQ(status, 0) << where << ", process " << index;
                    EXPECT_EQ(propertiesIn(store_, records.c_str()), 2) << where << ", process " << index;
                }
            }
        }
    }
}

}  // namespace
}  // namespace firebase
