#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <variant>
#include <vector>

#include "tools/drive/Driver.h"

/// Declares the benchmark that prints "NAME RATIO" and fails when `measured` costs over `limit` times `baseline`.
///
///     BENCH_RATIO(plist, readHistory, parseBareXml, 4);
#define BENCH_RATIO(name, measured, baseline, limit) const ::bench::Ratio name##Ratio(#name, measured, baseline, limit)

namespace bench {

/// Two costs measured in one run, each in a process of its own, so that the machine's speed cancels out.
struct Ratio {
    /// Costs its processor time per iteration, or per item if it calls `SetItemsProcessed`. It is called many times.
    using Loop = void (*)(benchmark::State&);
    /// Returns a cost of its own, such as a time or a size. It is called once in its process.
    using Figure = double (*)();
    using Side = std::variant<Loop, Figure>;

    Ratio(std::string name, Side measured, Side baseline, double limit);

    static std::vector<const Ratio*>& all();

    std::string name;
    Side measured;
    Side baseline;
    double limit;
};

/// English at 540 x 960, with an empty data directory and seeded random numbers.
desktop::Options options();

/// For a side that needs the system: the first call starts it, at 540 x 960 with an empty data directory.
drive::Driver& driver(drive::Depth depth);

}  // namespace bench
