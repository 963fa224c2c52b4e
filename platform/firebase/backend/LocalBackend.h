#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace firebase {

/// The SQLite file that stands in for the hosted services, shared with the Java half's `LocalBackend`. It lies in the
/// data directory, under the name in the setting "firebase.backend_file", readable by its owner only, and the first
/// statement makes it. The first connection of each process sets the file aside when it is damaged and no other process
/// has it open; processes that start at once take turns at that, through the locks of the file "<name>-lock" beside it.
///
/// Any thread may use it. Each has a connection of its own, and a reader never waits for a writer. Each call waits for
/// other connections and processes until one deadline: on the rendering thread about a second in all. A write that a
/// full disk refuses gives back, once it is rolled back, the room that the log took, unless another connection reads or
/// the log holds what the file has yet to take in.
class LocalBackend {
public:
    using Cell = std::variant<std::monostate, int64_t, double, std::string>;
    using Row = std::vector<Cell>;

    /// What every operation throws when SQLite refuses.
    struct Failure : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    /// Whether the file is there, for readers that should not make it.
    static bool exists();

    /// Runs one statement with `arguments` in place of its question marks.
    static std::vector<Row> run(const std::string& sql, const Row& arguments = {});

    /// Keeps all that `work` writes or, when it throws, none of it. Transactions do not nest.
    static void transaction(const std::function<void()>& work);

    /// SQLite leaves copies of what it deletes in free space and in the log. A transaction that deletes what must leave
    /// none sets the property "wipe_owed", and then, outside it, calls this: it rewrites the file whole and empties the
    /// log, and clears the property. It waits a second at most for other connections before it makes the new copy, and
    /// then as long as the call may: when a reader, a writer or a full disk stops it, it leaves the file and the log no
    /// larger (but for one page where there was no log), and the first connection of the next process has the SDK's
    /// thread finish it; until then it is still owed.
    static void wipeIfOwed();

    /// For the end of the process: waits, for two seconds at most in all, until the SDK's thread and the Java half's
    /// have done what they were asked so far. The user may already have been told that it is saved.
    static void finishPendingWork();

    /// The cell's text; "" for any other kind.
    static std::string text(const Cell& cell);
};

}  // namespace firebase
