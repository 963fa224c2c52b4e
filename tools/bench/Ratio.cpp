/*
 * Measures the sides of each chosen ratio in child processes, reads their costs back from the
 * children's output, and holds the quotient of the best costs against the limit. Ratios register
 * themselves during static initialisation, before `main` looks them up by name. The program fails
 * if a chosen ratio is over its limit or cannot be measured.
 */
#include "tools/bench/Ratio.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

#include "platform/desktop/Host.h"
#include "platform/engine/base/Random.h"
#include "tools/drive/ChildProcess.h"
#include "tools/drive/TemporaryDirectory.h"

namespace bench {
namespace {

/// The sides take turns and each keeps its best round, so that a busy moment of the machine spoils neither.
constexpr int rounds = 3;
constexpr double secondsPerRound = 0.3;
// The leading newline starts a fresh line after whatever the side printed, and `measure` searches
// from the end for the last mark.
constexpr std::string_view costMark = "\ncost of this side: ";

std::filesystem::path dataDirectory;

class CostReporter : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override {
        const Run& run = runs.front();
        // The counter is a rate, so its inverse is the seconds per item: 2,000,000 items per
        // second make a cost of 0.0000005. Without it the cost is processor seconds per iteration.
        const auto rate = run.counters.find("items_per_second");
        cost = rate != run.counters.end() ? 1 / rate->second.value
                                          : run.cpu_accumulated_time / static_cast<double>(run.iterations);
    }

    // Stays NaN if no run is reported, and `measure` then rejects it as not finite.
    double cost = NAN;
};

double measureHere(Ratio::Figure figure) {
    return figure();
}

double measureHere(Ratio::Loop loop) {
    // Registration lasts as long as the process, and the call below runs whatever is registered,
    // so this suits one side per process.
    benchmark::RegisterBenchmark("side", loop)->MinTime(secondsPerRound);
    CostReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return reporter.cost;
}

std::optional<double> measure(const Ratio::Side& side) {
    const drive::TemporaryDirectory temporary;
    dataDirectory = temporary.path();
    const auto child = drive::ChildProcess::run(drive::ChildProcess::Output::Hidden, [&] {
        const double cost = std::visit([](auto function) { return measureHere(function); }, side);
        // Seventeen significant digits let `std::stod` restore the same double.
        std::printf("%s%.17g\n", costMark.data(), cost);
        return EXIT_SUCCESS;
    });
    const size_t mark = child.output.rfind(costMark);
    if (child.status == EXIT_SUCCESS && mark != std::string::npos) {
        const double cost = std::stod(child.output.substr(mark + costMark.size()));
        if (std::isfinite(cost)) return cost;
    }
    std::fputs(child.output.c_str(), stderr);
    return std::nullopt;
}

bool holds(const Ratio& ratio) {
    double measured = std::numeric_limits<double>::infinity();
    double baseline = measured;
    for (int round = 0; round < rounds; ++round) {
        const auto measuredNow = measure(ratio.measured);
        const auto baselineNow = measure(ratio.baseline);
        if (!measuredNow || !baselineNow) {
            std::fprintf(stderr, "%s could not be measured\n", ratio.name.c_str());
            return false;
        }
        measured = std::min(measured, *measuredNow);
        baseline = std::min(baseline, *baselineNow);
    }
    std::printf("%s %.2f\n", ratio.name.c_str(), measured / baseline);
    // Equality passes. Zero over zero gives NaN, which fails the comparison and counts as over the
    // limit.
    if (measured / baseline <= ratio.limit) return true;
    std::fprintf(stderr, "%s is over its limit of %g\n", ratio.name.c_str(), ratio.limit);
    return false;
}

}  // namespace

Ratio::Ratio(std::string name, Side measured, Side baseline, double limit)
    : name(std::move(name)), measured(measured), baseline(baseline), limit(limit) {
    // The list keeps the address, so a ratio must stay in place until `main` ends.
    all().push_back(this);
}

std::vector<const Ratio*>& Ratio::all() {
    // Made on first use, because ratios in other source files may register before this file's own
    // globals are ready.
    static std::vector<const Ratio*> ratios;
    return ratios;
}

desktop::Options options() {
    engine::seedRandom(1);
    desktop::Options chosen;
    chosen.size = desktop::Host::defaultSize;
    chosen.language = "en";
    chosen.dataDirectory = dataDirectory;
    return chosen;
}

drive::Driver& driver(drive::Depth depth) {
    static drive::Driver driver;
    static bool started = false;
    // Only the first call's depth counts; later calls return the same running driver.
    if (!std::exchange(started, true)) {
        driver.javaOptions = {};
        driver.start(options(), depth);
    }
    return driver;
}

}  // namespace bench

/// Runs the benchmarks that the arguments name, or all of them.
int main(int argc, char** argv) {
    std::vector<const bench::Ratio*> chosen;
    for (const std::string_view name : std::span(argv + 1, argv + argc)) {
        const auto ratio = std::ranges::find(bench::Ratio::all(), name, &bench::Ratio::name);
        if (ratio == bench::Ratio::all().end()) {
            std::fprintf(stderr, "ladder-bench: no benchmark is named \"%s\"\n", name.data());
            return EXIT_FAILURE;
        }
        chosen.push_back(*ratio);
    }

    bool allHold = true;
    // `&=` does not short-circuit, so the remaining ratios still run after one fails.
    for (const bench::Ratio* ratio : chosen.empty() ? bench::Ratio::all() : chosen) allHold &= bench::holds(*ratio);
    return allHold ? EXIT_SUCCESS : EXIT_FAILURE;
}
