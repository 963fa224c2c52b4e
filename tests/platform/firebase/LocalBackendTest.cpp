#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <optional>

#include "platform/desktop/Process.h"
#include "platform/engine/jni/JavaMethod.h"
#include "platform/engine/storage/FileUtils.h"
#include "platform/firebase/backend/LocalBackend.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FullDisk.h"
#include "tests/system/Rounds.h"

namespace firebase {
namespace {

using engine::jni::Method;
using Row = LocalBackend::Row;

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

TEST_F(LocalBackendTest, AStartWaitsForAnotherWriterASecondAtMostAndLeavesTheWipeOwed) {
    if (restartCount() == 0) {
        LocalBackend::run("REPLACE INTO properties VALUES ('wipe_owed', '')");
        return restart();
    }
    OtherConnection writer(store());
    writer.run("BEGIN IMMEDIATE");
    const auto start = std::chrono::steady_clock::now();
    // The first connection of the process finishes what is owed.
    EXPECT_TRUE(isWipeOwed());
    // Far below the busy limit of thirty seconds, with room for a busy machine.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));

    writer.run("COMMIT");
    LocalBackend::wipeIfOwed();
    EXPECT_FALSE(isWipeOwed());
}

TEST_F(LocalBackendTest, AStartWaitsForAnotherProcessThatJudgesTheStoreASecondAtMost) {
    OtherConnection(store()).run("PRAGMA journal_mode = WAL; CREATE TABLE cells (cell); INSERT INTO cells VALUES (1)");
    // As another process holds it while it judges or makes the store.
    const int folder = ::open(dataDirectory().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_EQ(flock(folder, LOCK_EX), 0);

    const auto start = std::chrono::steady_clock::now();
    // The first connection of the process, on the rendering thread.
    EXPECT_EQ(LocalBackend::run("SELECT cell FROM cells"), std::vector<LocalBackend::Row>{{int64_t{1}}});
    // About a second, with room for a busy machine.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
    close(folder);
    EXPECT_FALSE(std::filesystem::exists(store().string() + ".damaged"));
}

TEST_F(LocalBackendTest, AWipeThatCannotFinishLeavesTheFileAndItsLogNoLarger) {
    LocalBackend::run("CREATE TABLE filler (bytes)");
    LocalBackend::run(R"(
        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3200)
        INSERT INTO filler SELECT randomblob(1000) FROM n)");
    LocalBackend::run("DELETE FROM filler WHERE rowid % 2 = 0");
    LocalBackend::run("PRAGMA wal_checkpoint(TRUNCATE)");
    LocalBackend::run("REPLACE INTO properties VALUES ('wipe_owed', '')");

    // Room for the new copy, which the vacuum makes first, but not for that copy in the log, whose pages have headers.
    const std::filesystem::path copy = dataDirectory() / "copy";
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

TEST_F(LocalBackendTest, ADamagedFileIsSetAside) {
    std::ofstream(dataDirectory() / "cloud.sqlite") << std::string(4096, 'x');

    EXPECT_TRUE(LocalBackend::run("SELECT * FROM accounts").empty());
    EXPECT_EQ(std::filesystem::file_size(dataDirectory() / "cloud.sqlite.damaged"), 4096u);
}

/// What the data folder holds when processes of the app start at once.
enum class Before { Nothing, ACutOffStore };

class ProcessesThatStartAtOnceTest : public testing::TestWithParam<Before> {
protected:
    static constexpr int processes = 4;

    /// The exit status of each process, which records its own start in the store as it opens it. They are let go
    /// together once all are waiting.
    static std::vector<int> startAtOnce(int round) {
        int gate[2];
        EXPECT_EQ(pipe(gate), 0);
        std::vector<pid_t> children;
        for (int process = 0; process < processes; ++process) {
            const pid_t child = fork();
            if (child == 0) {
                close(gate[1]);
                char ignored;
                std::ignore = read(gate[0], &ignored, 1);
                const std::string name = "started " + std::to_string(round) + "." + std::to_string(process);
                try {
                    LocalBackend::run("INSERT INTO properties VALUES (?, '')", {name});
                } catch (const LocalBackend::Failure& failure) {
                    std::cerr << name << ": " << failure.what() << std::endl;
                    desktop::endProcess(EXIT_FAILURE);
                }
                desktop::endProcess(EXIT_SUCCESS);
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

    /// Read with a connection of its own, which is closed again before the next round's processes are made.
    static int startsRecordedIn(const std::string& store) {
        sqlite3* connection = nullptr;
        int count = -1;
        if (sqlite3_open_v2(store.c_str(), &connection, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            const auto noteCount = [](void* count, int, char** cells, char**) {
                *static_cast<int*>(count) = std::stoi(cells[0]);
                return 0;
            };
            sqlite3_exec(connection, "SELECT count(*) FROM properties WHERE name LIKE 'started %'", noteCount, &count,
                         nullptr);
        }
        sqlite3_close(connection);
        return count;
    }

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

        for (const int status : startAtOnce(round)) ASSERT_EQ(status, 0) << "in round " << round;
        std::vector<std::string> expected{"cloud.sqlite"};
        if (GetParam() == Before::ACutOffStore) expected.emplace_back("cloud.sqlite.damaged");
        std::vector<std::string> names = namesInFolder();
        std::erase_if(names, [](const std::string& name) { return name.ends_with("-wal") || name.ends_with("-shm"); });
        ASSERT_EQ(names, expected) << "in round " << round;
        ASSERT_EQ(startsRecordedIn(store), processes) << "in round " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(Every, ProcessesThatStartAtOnceTest, testing::Values(Before::Nothing, Before::ACutOffStore),
                         [](const auto& info) { return info.param == Before::Nothing ? "Nothing" : "ACutOffStore"; });

}  // namespace
}  // namespace firebase
