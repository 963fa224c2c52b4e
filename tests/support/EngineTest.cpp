/*
 * Prepares a small English-language engine with a data folder in the test's temporary directory,
 * and launches it from `SetUp` or when the test calls `launch`.
 */
#include "tests/support/EngineTest.h"

#include <fstream>

#include "platform/engine/app/Director.h"
#include "platform/engine/base/Random.h"
#include "platform/engine/scene/Scene.h"

namespace support {

EngineTest::EngineTest(drive::Depth depth) : depth_(depth) {
    options.size = {320, 480};
    options.language = "en";
    options.dataDirectory = temporaryDirectory() / "data";
    create_directories(options.dataDirectory);
    javaOptions.extraJars = {"ladder-tests.jar"};
    // Repeatable, yet different after each restart: 1 at first, 2 after one.
    engine::seedRandom(1 + restartCount());
}

void EngineTest::SetUp() {
    if (launchesInSetUp) launch();
}

void EngineTest::launch() {
    // Written only at launch, so changes made to the text before then still count.
    if (!settings.empty()) {
        options.settingsFile = temporaryDirectory() / "settings.json";
        std::ofstream(options.settingsFile) << settings;
    }
    start(options, depth_);
}

engine::Node& EngineTest::scene() {
    return *engine::Director::getInstance()->getRunningScene();
}

void EngineTest::addToScene(engine::Node* node) {
    scene().addChild(node);
}

}  // namespace support
