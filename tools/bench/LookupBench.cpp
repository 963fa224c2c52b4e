/*
 * Measures how the time of a title search depends on the number of stored sets: 100,000 on one
 * side and 1,000 on the other. A side uploads 1,000 sets through the database manager, multiplies
 * them with SQL in the local store, then times 5,000 searches one after another. A search must
 * find exactly one set, so the copied titles have to match what `titleOf` builds.
 */
#include <algorithm>
#include <chrono>
#include <optional>
#include <stdexcept>

#include "community/data/stores/ZRNDatabaseManager.h"
#include "platform/engine/base/AutoreleasePool.h"
#include "platform/firebase/backend/LocalBackend.h"
#include "tools/bench/Ratio.h"
#include "tools/drive/SampleCommunity.h"

namespace community {
namespace {

using firebase::LocalBackend;

constexpr int uploadedCount = 1000;
constexpr int searchCount = 5000;

std::string titleOf(int number, int copy) {
    return "set " + std::to_string(number) + " of copy " + std::to_string(copy);
}

void uploadSets() {
    drive::signInAs();
    for (int number = 0; number < uploadedCount; ++number) {
        auto* set = drive::makeSet(titleOf(number, 0), {"Noodles", "Pizza", "Salad"}, {"lunch", "food"});
        ZRNDatabaseManager::Instance()->uploadItemData(set, nullptr, nullptr);
        // Number 999 ends on a wait too, so the store has taken the last upload before `copySets`
        // reads its rows.
        if (number % 100 == 99) drive::waitForStore();
    }
}

/// Each upload waits for the disk, so the rest are copies of the stored rows under ids and titles of their own.
void copySets(int copies) {
    // The uploaded rows count as copy 0, so n runs from 1 to copies - 1: 100 adds 99 copies, and 1
    // adds none.
    const std::string numbers =
        "WITH RECURSIVE copies(n) AS (SELECT 1 WHERE 1 < ?1 UNION ALL SELECT n + 1 FROM copies WHERE n + 1 < ?1) ";
    LocalBackend::transaction([&] {
        LocalBackend::run(numbers +
                              "INSERT INTO documents SELECT collection, id || n,"
                              " replace(members, 'copy 0', 'copy ' || n) FROM documents, copies",
                          {int64_t{copies}});
        // Only the title differs between copies, and it must change here as it did in the
        // document.
        LocalBackend::run(numbers +
                              "INSERT INTO document_index SELECT collection, field, kind,"
                              " iif(field = 'title', replace(value, 'copy 0', 'copy ' || n), value), id || n"
                              " FROM document_index, copies",
                          {int64_t{copies}});
    });
    LocalBackend::run("PRAGMA wal_checkpoint(TRUNCATE)");
}

/// The median time from the request to its completion. It is real time, because another thread does the work.
template <int Copies>
double searchByTitle() {
    bench::driver(drive::Depth::Framework);
    uploadSets();
    copySets(Copies);

    std::vector<double> seconds;
    for (int search = 0; search < searchCount; ++search) {
        std::optional<size_t> found;
        const auto start = std::chrono::steady_clock::now();
        // 37 and 1000 share no factor, so the numbers reach each title once in 1,000 searches.
        // With 100 copies, search 7 asks for number 259 of copy 1.
        ZRNDatabaseManager::Instance()->searchItemTitle(titleOf(search * 37 % uploadedCount, search / 7 % Copies),
                                                        nullptr,
                                                        [&](const auto& sets, QXError*) { found = sets.size(); });
        drive::deliverRepliesUntil([&] { return found.has_value(); });
        seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (found != 1) throw std::runtime_error("the search did not find its one set");
        AutoreleasePool::drain();
    }
    std::ranges::sort(seconds);
    return seconds[seconds.size() / 2];
}

BENCH_RATIO(lookup, searchByTitle<100>, searchByTitle<1>, 3);

}  // namespace
}  // namespace community
