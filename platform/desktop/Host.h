#pragma once

#include <string>
#include <vector>

#include "platform/desktop/Options.h"
#include "platform/engine/app/HostServices.h"
#include "platform/engine/base/RefPtr.h"
#include "platform/engine/input/Touch.h"
#include "platform/java/host/JavaMachine.h"

namespace engine {
class Node;
}

namespace desktop {

class Dialog;

/// What a phone's system does around an app: it starts the app, keeps dialogs above it, and leads the input to one or
/// the other. A subclass decides where the input comes from and where the frames go. A process has one host.
class Host : public engine::HostServices {
public:
    static constexpr engine::Size defaultSize{540, 960};

    ~Host() override;

    /// Runs the launch callback of the app's delegate. An app that declines has asked to exit.
    void launchApp();

    void runFrame();

    /// The point is counted from the screen's top left.
    void touch(engine::TouchPhase phase, engine::Vec2 point);
    void backKey(bool isPressed);
    void insertText(std::string text);
    void setComposition(const std::string& text);
    void deleteBackward();
    void pressReturn();
    void pressTab();

    bool isInBackground() const { return inBackground_; }
    void setInBackground(bool inBackground);

    /// The topmost, or null.
    Dialog* dialog() const;

    bool wantsExit() const { return wantsExit_; }

    void showDialog(engine::DialogRequest request, DialogCallback onAnswer) override;
    void setTextInputType(int type) override;
    void exit() override { wantsExit_ = true; }

protected:
    /// Takes up the settings, the writable directory and the language. Like `start`, it throws `std::runtime_error`
    /// with one line for the user.
    explicit Host(const Options& options);

    /// Gives the director its view, and starts the JVM, which loads the app.
    void start(engine::Size size, const JavaMachine::Options& java);

    /// Gives the director its view, on which dialogs can show, and starts nothing else.
    void showView(engine::Size size);

private:
    bool takesTyping() const;
    bool takesOnlyDigits() const { return numericKeyboard_ && !dialog(); }

    engine::RefPtr<engine::Node> dialogs_;
    bool numericKeyboard_ = false;
    bool inBackground_ = false;
    bool wantsExit_ = false;
};

}  // namespace desktop
