#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/TestProcess.h"
#include "tools/drive/Driver.h"

namespace engine {
class Node;
}

namespace support {

/// The engine, the JVM and an empty running scene: 320 x 480, in English, with seeded random numbers. The test plays
/// the user through the operations of `drive::Driver`.
///
/// `SetUp` launches, so a subclass changes `options` and `settings` in its constructor. Where the tests of one fixture
/// differ in those, or lay out files first, it clears `launchesInSetUp` and each test calls `launch`.
class EngineTest : public testing::Test, public drive::Driver {
protected:
    EngineTest() : EngineTest(drive::Depth::Engine) {}
    explicit EngineTest(drive::Depth depth);

    void SetUp() override;

    void launch();

    /// The running scene.
    engine::Node& scene();

    /// Adds the node to the running scene.
    template <class T>
    T* show(T* node) {
        addToScene(node);
        return node;
    }

    /// The writable directory. It exists before the launch, and is kept over restarts.
    const std::filesystem::path& dataDirectory() const { return options.dataDirectory; }

    static void restart() { support::restart(); }
    static int restartCount() { return support::restartCount(); }

    desktop::Options options;
    /// The JSON text of the settings file; empty for none.
    std::string settings;
    bool launchesInSetUp = true;

private:
    void addToScene(engine::Node* node);

    drive::Depth depth_;
};

}  // namespace support
