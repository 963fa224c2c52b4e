#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>

#include "game/board/InGameLayerController.h"
#include "game/board/WBInGameScrollLayer.h"
#include "game/setup/Lottery.h"
#include "game/shell/RootController.h"
#include "platform/desktop/WindowHost.h"
#include "platform/engine/app/Director.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/graphics/Renderer.h"
#include "platform/engine/scene/Scene.h"
#include "tools/bench/Ratio.h"

// These go through the host that people use, so frames are really drawn, and they need a display.
namespace {

using namespace game;
using desktop::WindowHost;

constexpr double frameSeconds = 1.0 / 60;
/// Two seconds, in which no tracker can have arrived.
constexpr int walkingFrames = 120;

enum class Content { EmptyScene, App };

/// Up to its first frame.
WindowHost& launch(Content content) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    static WindowHost* const host = new WindowHost(bench::options());
    if (content == Content::App) {
        host->launchApp();
    } else {
        Director::getInstance()->runWithScene(Scene::create());
    }
    host->runFrame();
    return *host;
}

template <class Work>
double secondsOf(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

template <class Work>
double processorTimeOf(Work work) {
    const std::clock_t start = std::clock();
    work();
    return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

void nextFrame(WindowHost& host) {
    Clock::advance(frameSeconds);
    host.runFrame();
}

/// A game in which every tracker has just started.
WindowHost& startGame(int players) {
    WindowHost& host = launch(Content::App);
    auto* data = InGameSettingData::Create();
    data->setPlayerGameItemList(numberedPlayers(players));
    data->setPenaltyGameItemList(drawWinners(1, players));
    auto* screen = InGameLayerController::Create()->init(data);
    RootController::Instance()->pushLayerController(screen, false);
    nextFrame(host);
    screen->getBoard()->quickResult();
    return host;
}

template <Content content>
double launchTime() {
    return secondsOf([] { launch(content); });
}

template <int players>
double walkingFrameTime() {
    WindowHost& host = startGame(players);
    return processorTimeOf([&] {
        for (int frame = 0; frame < walkingFrames; ++frame) nextFrame(host);
    });
}

double slowFrameTime() {
    WindowHost& host = startGame(100);
    std::vector<double> times(5 * walkingFrames);
    for (double& time : times) time = secondsOf([&] { nextFrame(host); });
    std::ranges::sort(times);
    return times[times.size() * 99 / 100];
}

double peakMemory() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss);
}

double memoryOfABigGame() {
    walkingFrameTime<100>();
    return peakMemory();
}

double memoryOfTheBareHost() {
    WindowHost& host = launch(Content::EmptyScene);
    for (int frame = 0; frame < walkingFrames; ++frame) nextFrame(host);
    return peakMemory();
}

template <bool redraws>
double untouchedScreenTime() {
    WindowHost& host = launch(Content::App);
    const auto run = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            if (redraws) Renderer::getInstance()->invalidate();
            host.step();
        }
    };
    run(40);  // until the mode control has slid into place
    return processorTimeOf([&] { run(60); });
}

BENCH_RATIO(launch, launchTime<Content::App>, launchTime<Content::EmptyScene>, 1.5);
BENCH_RATIO(memory, memoryOfABigGame, memoryOfTheBareHost, 1.5);
BENCH_RATIO(idle, untouchedScreenTime<false>, untouchedScreenTime<true>, 0.15);
BENCH_RATIO(frame100, walkingFrameTime<100>, walkingFrameTime<6>, 2);

// The 99th-percentile frame as a share of the 16.7 ms that a frame may take. That is up to the machine, so no limit.
BENCH_RATIO(
    frame100p99, slowFrameTime, [] { return frameSeconds; }, INFINITY);

}  // namespace
