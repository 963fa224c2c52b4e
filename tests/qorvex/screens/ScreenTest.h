#pragma once

#include <functional>
#include <string>
#include <vector>

#include "qorvex/screens/QVLayerController.h"
#include "qorvex/ui/controls/QVButton.h"
#include "tests/support/FrameworkTest.h"

namespace qorvex {

using Calls = std::vector<std::string>;

/// Notes each call as "Name Event", with a star when it brings a context.
class Screen : public QVLayerController {
public:
    Screen(std::string name, Calls& calls) : name_(std::move(name)), calls_(calls) {}

    /// Runs inside each call, after it has been noted.
    std::function<void(const std::string& event)> onCall;
    /// Of the screen's one button, whose taps are noted as "Tap".
    Rect buttonFrame{0, 0, 320, 400};

    void layerDidLoad() override {
        QVButton* button = QVButton::Create()->init(buttonFrame);
        button->addTarget(this, &Screen::buttonTapped);
        getLayer()->addChild(button);
        note("DidLoad");
    }
    void layerWillAppear(QXContext* context) override { note("WillAppear", context); }
    void layerDidAppear(QXContext* context) override { note("DidAppear", context); }
    void layerWillDisappear(QXContext* context) override { note("WillDisappear", context); }
    void layerDidDisappear(QXContext* context) override { note("DidDisappear", context); }
    void didMotionShake(QVLayerController*) override { note("Shake"); }
    void buttonTapped(Ref*) override { note("Tap"); }
    bool dispatchKeyEvent(QXKeyEvent*) override { return false; }

private:
    void note(const char* event, QXContext* context = nullptr) {
        calls_.push_back(name_ + " " + event + (context ? "*" : ""));
        if (const auto hook = onCall) hook(event);
    }

    std::string name_;
    Calls& calls_;
};

class ScreenTest : public support::FrameworkTest {
protected:
    RefPtr<Screen> makeScreen(const char* name) { return makeRef<Screen>(name, calls); }
    Calls takeCalls() { return std::exchange(calls, {}); }

    /// The calls that the tap causes at once.
    Calls tapAt(Vec2 point) {
        calls.clear();
        touch.tap(point);
        return takeCalls();
    }

    Calls calls;
};

}  // namespace qorvex
