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
/// statement makes it. Its life (made, judged, set aside when damaged) is the business of the process's one
/// `StoreOwner`, which sets it aside only where no connection of any program has it open.
///
/// Any thread may use it. Each has a connection of its own, which the owner may close between two of the thread's
/// calls; the next call connects again. A reader never waits for a writer. Each call waits for other connections and
/// processes until one deadline: on the rendering thread about a second in all. A write that a full disk refuses gives
/// back, once it is rolled back, the room that the log took, unless another connection reads or the log holds what the
/// file has yet to take in.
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

    /// Where a damaged store was set aside in this run, and a new one made in its place, the name of the copy, once:
    /// the player is to be told, as what was kept on the device is in the copy. "" until another is set aside.
    static std::string takeUntoldSetAside();

    /// Runs one statement with `arguments` in place of its question marks.
    static std::vector<Row> run(const std::string& sql, const Row& arguments = {});

    /// Keeps all that `work` writes or, when it throws, none of it. Transactions do not nest.
    static void transaction(const std::function<void()>& work);

    /// Every connection zeroes what it deletes, but the log keeps the pages as they were, and the file keeps them until
    /// a checkpoint copies the zeroed ones over. A transaction that deletes what must leave no copy sets the property
    /// "wipe_owed", and then, outside it, calls this: it copies the whole log into the file and empties it, and clears
    /// the property. Each try keeps writers out only briefly, and it waits a second at most in all for readers of an
    /// earlier state; when they stop it, the first connection of the next process has the SDK's thread finish it, and
    /// until then it is still owed. A store that an earlier version made, which did not zero its deletes, is rewritten
    /// whole the first time, which keeps writers out for as long as it takes.
    static void wipeIfOwed();

    /// For the end of the process: waits, for two seconds at most in all, until the SDK's thread and the Java half's
    /// have done what they were asked so far. The user may already have been told that it is saved. A wipe that runs
    /// is stopped, and one that is owed is not begun: the next start finishes it.
    static void finishPendingWork();

    /// The cell's text; "" for any other kind.
    static std::string text(const Cell& cell);
};

}  // namespace firebase
