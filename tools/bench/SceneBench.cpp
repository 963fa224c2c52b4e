/*
 * Compares the frame time of a grid of 100 columns with that of 6, at 40 rows each: 4,000 tiles
 * against 240. If tiles outside the window cost as much as visible ones, the ratio would head for
 * 17, far over the limit of 2.5.
 */
#include "platform/engine/actions/RepeatForever.h"
#include "platform/engine/actions/RotateBy.h"
#include "platform/engine/app/Director.h"
#include "platform/engine/scene/ColorLayer.h"
#include "platform/engine/scene/Scene.h"
#include "tools/bench/Ratio.h"

namespace {

using namespace engine;

constexpr int rows = 40;
constexpr Size cell{90, 24};

/// Frames of a flat grid, of which six columns fit the window, while one of its cells keeps changing.
template <int columns>
void gridFrames(benchmark::State& state) {
    drive::Driver& driver = bench::driver(drive::Depth::Engine);
    Scene* grid = Scene::create();
    for (int column = 0; column < columns; ++column) {
        for (int row = 0; row < rows; ++row) {
            auto* tile = ColorLayer::create(Color::WHITE, cell * 0.9f);
            tile->setPosition(cell.width * static_cast<float>(column), cell.height * static_cast<float>(row));
            grid->addChild(tile);
        }
    }
    grid->getChildren().front()->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    Director::getInstance()->replaceScene(grid);
    // Frames run before the loop keep the new grid's first drawing out of the timing.
    driver.runFrames();

    for (auto _ : state) driver.runFrames();
}

BENCH_RATIO(offScreenNodes, gridFrames<100>, gridFrames<6>, 2.5);

}  // namespace
