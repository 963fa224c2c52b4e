#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/app/Director.h"
#include "platform/engine/app/View.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/scene/Scene.h"

namespace engine {

/// The director with a running scene of 320 x 480 and no host, for tests that choose the length of each frame.
class BareFrameTest : public testing::Test {
protected:
    BareFrameTest() {
        Clock::set(0);
        director.setView(View::create("Test", {320, 480}));
        scene = Scene::create();
        director.runWithScene(scene);
        director.runFrame();
    }

    ~BareFrameTest() override { director.end(); }

    void runFrames(int count = 1, double seconds = 1.0 / 60) {
        for (int frame = 0; frame < count; ++frame) {
            Clock::advance(seconds);
            director.runFrame();
        }
    }

    template <class T>
    T* show(T* node) {
        scene->addChild(node);
        return node;
    }

    /// A callback of any arguments that logs the text.
    auto logs(const std::string& text) {
        return [this, text](auto&&...) { log.push_back(text); };
    }

    std::vector<std::string> takeLog() { return std::exchange(log, {}); }

    Director& director = *Director::getInstance();
    RefPtr<Scene> scene;
    std::vector<std::string> log;
};

}  // namespace engine
