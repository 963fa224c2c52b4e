#include <string>

#include "platform/engine/base/RefVector.h"
#include "qorvex/foundation/collections/QXArray.h"
#include "qorvex/foundation/collections/QXDictionary.h"
#include "tools/bench/Ratio.h"

namespace qorvex {
namespace {

constexpr long smallSize = 1000;
constexpr long largeSize = 100000;

// The small side fills a hundred containers in turn. Both sides then touch the same amount of memory, and the ratio
// shows how the container scales and not how large the processor's caches are.
template <class Container, long size, class Add>
void fill(benchmark::State& state, Add add) {
    const auto element = adopt(QXObject::New());
    for ([[maybe_unused]] auto iteration : state) {
        RefVector<Container> containers(largeSize / size);
        for (auto& container : containers) container = adopt(Container::New());
        for (long added = 0; added < largeSize; ++added) add(*containers[added % (largeSize / size)], added, element);
    }
    state.SetItemsProcessed(state.iterations() * largeSize);
}

template <long size>
void append(benchmark::State& state) {
    fill<QXArray, size>(state, [](QXArray& array, long, Ref* element) { array.addObject(element); });
}

template <long size>
void insert(benchmark::State& state) {
    fill<QXDictionary, size>(state, [](QXDictionary& dictionary, long key, Ref* element) {
        dictionary.setObject(std::to_string(key), element);
    });
}

// A cost that grew with the size would show as a ratio near 100.
BENCH_RATIO(array, append<largeSize>, append<smallSize>, 2);
BENCH_RATIO(dictionary, insert<largeSize>, insert<smallSize>, 2);

}  // namespace
}  // namespace qorvex
