#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/desktop/FolderHold.h"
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
///
/// Dialogs are shown one at a time, so that no two are open whose buttons read the same. One that is asked for while
/// another is open waits its turn; the next in line is shown at the end of the frame in which the one before it was
/// answered, after what that answer set off, so that Done on a question to quit ends the app before a notice shows.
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

    /// The one that is shown, or null.
    Dialog* dialog() const;

    bool wantsExit() const { return wantsExit_; }

    void showDialog(engine::DialogRequest request, DialogCallback onAnswer) override;
    void setTextInputType(int type) override;
    void exit() override { wantsExit_ = true; }

protected:
    enum class DataFolder : uint8_t {
        Shared = 0,
        /// Every other game is kept out of it from before anything in it is read until after the host's last write.
        Held = 1,
    };

    /// Takes up the settings, the writable directory and the language. Like `start`, it throws `std::runtime_error`
    /// with one line for the user, and `FolderInUse` where another game holds the folder.
    explicit Host(const Options& options, DataFolder folder = DataFolder::Shared);

    /// Gives the director its view, and starts the JVM, which loads the app. Throws `SettingsRefused` where the
    /// settings name a community server in part or by a URI that is refused, before anything reads them.
    void start(engine::Size size, const JavaMachine::Options& java);

    /// Gives the director its view, on which dialogs can show, and starts nothing else.
    void showView(engine::Size size);

private:
    bool takesTyping() const;
    bool takesOnlyDigits() const { return numericKeyboard_ && !dialog(); }
    void showNextDialog();

    /// The destructor saves what is left, so the hold lives until after it: it is let go of with the members.
    std::optional<FolderHold> dataFolder_;
    engine::RefPtr<engine::Node> dialogs_;
    /// Oldest first.
    std::deque<std::pair<engine::DialogRequest, DialogCallback>> waitingDialogs_;
    bool numericKeyboard_ = false;
    bool inBackground_ = false;
    bool wantsExit_ = false;
};

}  // namespace desktop
