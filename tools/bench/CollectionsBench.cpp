#include <string>

#include "platform/engine/base/RefVector.h"
#include "qorvex/foundation/collections/QXArray.h"
#include "qorvex/foundation/collections/QXDictionary.h"
#include "tools/bench/Ratio.h"

namespace qorvex {
namespace {

constexpr long smallSize = 1000;
constexpr long largeSize = 100000;

// Both sides hold the same number of elements in all, so that the processor's caches favour neither.
template <class Container, long size, class Add>
void fill(benchmark::State& state, Add add) {
    const auto element = adopt(QXObject::New());
    for ([[maybe_unused]] auto iteration : state) {
        RefVector<Container> containers;
        for (long added = 0; added < largeSize; ++added) {
            if (added % size == 0) containers.push_back(adopt(Container::New()));
            add(*containers.back(), added, element);
        }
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
BENCH_RATIO(dictionary, insert<largeSize>, insert<smallSize>, 3);

}  // namespace
}  // namespace qorvex
