/*
 * Compares one scroll step in a table of 100,000 rows with one in a table of 100, so a step whose
 * cost grew with the row count would break the limit of 1.5.
 */
#include <benchmark/benchmark.h>

#include "platform/engine/app/Director.h"
#include "platform/engine/base/AutoreleasePool.h"
#include "platform/engine/scene/Scene.h"
#include "tools/bench/Ratio.h"
#include "tools/drive/SampleList.h"

namespace {

using namespace qorvex;

/// Steps up and down through the middle of the table, so that rows keep coming and going.
template <long rowCount>
void scrollStep(benchmark::State& state) {
    constexpr int stepsEachWay = 100;
    constexpr float stepLength = 15;

    bench::driver(drive::Depth::Framework);
    const auto list = makeRef<drive::SampleList>();
    list->rows = {rowCount};
    const RefPtr table = list->makeTable({0, 0, 320, 440});
    Director::getInstance()->getRunningScene()->addChild(table);

    const float middle = table->topDestinationOffset() / 2;
    int step = 0;
    for ([[maybe_unused]] auto iteration : state) {
        // Steps wrap at 200. Step 0 lies 1,500 above the middle offset, step 100 lies on it, and
        // step 199 is back at 1,485.
        step = (step + 1) % (2 * stepsEachWay);
        table->setContentOffset({0, middle + stepLength * static_cast<float>(std::abs(step - stepsEachWay))});
        AutoreleasePool::drain();
    }
    table->removeFromParent();
}

BENCH_RATIO(scroll, scrollStep<100000>, scrollStep<100>, 1.5);

}  // namespace
