#include "qorvex/foundation/QXRunnable.h"
#include "qorvex/runtime/events/QXEventDispatcher.h"
#include "tools/bench/Ratio.h"

namespace qorvex {
namespace {

constexpr long smallBatch = 10;
constexpr long largeBatch = 10000;

class CountingRunnable : public QXRunnable {
public:
    explicit CountingRunnable(long& count) : count_(count) {}

    void run() override { ++count_; }

private:
    long& count_;
};

// Both sides post and run the same work, drained after every `batch` posts. The queue reuses its records and moves
// only pointers under its lock, so the cost of a runnable should not grow with the size of the frame's batch. A large
// batch touches more memory, which the limit allows for; a cost that grew with the batch would show as a ratio near
// 1000.
template <long batch>
void postAndDrain(benchmark::State& state) {
    const auto queue = makeRef<QXEventDispatcher>();
    long ran = 0;
    for ([[maybe_unused]] auto iteration : state) {
        for (long posted = 1; posted <= largeBatch; ++posted) {
            queue->queueRunnableLocked(new CountingRunnable(ran));
            if (posted % batch == 0) queue->processEventsLocked();
        }
    }
    benchmark::DoNotOptimize(ran);
    state.SetItemsProcessed(state.iterations() * largeBatch);
}

BENCH_RATIO(queue, postAndDrain<largeBatch>, postAndDrain<smallBatch>, 3);

}  // namespace
}  // namespace qorvex
