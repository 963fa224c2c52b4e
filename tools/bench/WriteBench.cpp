#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "platform/engine/base/AutoreleasePool.h"
#include "platform/firebase/backend/LocalBackend.h"
#include "qorvex/firebase/firestore/QXFirebaseFirestore.h"
#include "tools/bench/Ratio.h"
#include "tools/drive/SampleCommunity.h"

namespace qorvex {
namespace {

using firebase::LocalBackend;

constexpr char path[] = "sets";
constexpr int updateCount = 2000;
/// As many of each kind as the store keeps at most of those that no note waits for.
constexpr int keptIdCount = 10'000;

/// The median time of an update, from the request to its answer, with the ids of applied writes at their bound or with
/// almost none. It is real time, because another thread does the work.
template <bool IsFull>
double updateADocument() {
    bench::driver(drive::Depth::Framework);
    auto* bridge = QXFirebaseFirestore::Instance();
    bridge->addDocumentWithData(path, QXFirebaseFirestore::fieldsWithValues({{"n", Value(0)}}), nullptr);
    drive::waitForStore();
    const std::string id = LocalBackend::text(LocalBackend::run("SELECT id FROM documents").at(0).at(0));
    if (IsFull) {
        LocalBackend::run(
            "INSERT INTO applied_writes (id, kept, kept_until)"
            " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n LIMIT ?)"
            " SELECT 'earlier' || i || kept, kept, CAST(strftime('%s', 'now') AS INTEGER) + i FROM n,"
            " (SELECT 0 AS kept UNION ALL SELECT 1)",
            {int64_t{keptIdCount}});
    }

    std::vector<double> seconds;
    for (int update = 0; update < updateCount; ++update) {
        bool isAnswered = false;
        bool isRefused = false;
        const auto start = std::chrono::steady_clock::now();
        bridge->updateData(path, id, QXFirebaseFirestore::fieldsWithValues({{"n", Value(update)}}),
                           [&](auto*, auto*, QXError* error) {
                               isRefused = error != nullptr;
                               isAnswered = true;
                           });
        drive::deliverRepliesUntil([&] { return isAnswered; });
        seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (isRefused) throw std::runtime_error("the update was refused");
        AutoreleasePool::drain();
    }
    std::ranges::sort(seconds);
    return seconds[seconds.size() / 2];
}

BENCH_RATIO(writeIds, updateADocument<true>, updateADocument<false>, 2);

}  // namespace
}  // namespace qorvex
