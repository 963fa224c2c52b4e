#pragma once

#include <chrono>
#include <memory>

#include "platform/desktop/Host.h"
#include "platform/desktop/Opener.h"

union SDL_Event;
struct SDL_KeyboardEvent;
struct SDL_WindowEvent;

namespace desktop {

class Window;

/// The host that people use: a real window, in which the mouse is the finger and Escape is Back.
class WindowHost : public Host {
public:
    /// Takes the data folder for this process before anything in it is read, and throws `FolderInUse` when another
    /// game has it.
    explicit WindowHost(const Options& options, const JavaMachine::Options& java = {});
    ~WindowHost() override;

    /// Shows this notice alone in a window, with no app, until it is answered or the window is closed. Throws
    /// `std::runtime_error` where there is no display.
    static void showNotice(const Options& options, engine::DialogRequest notice);

    /// Handles input, asleep between events, until the next frame is due, and then runs that frame.
    void step();

    void open(const std::string& target) override { opener_.open(target); }
    void chooseFile(const std::string& title, const std::vector<std::string>& extensions,
                    FileCallback onChosen) override;
    void setKeepsScreenAwake(bool keepsAwake) override;
    void moveToBackground() override;

private:
    WindowHost(const Options& options, engine::DialogRequest notice);

    void handle(const SDL_Event& event);
    void handleKey(const SDL_KeyboardEvent& key);
    void handleWindow(const SDL_WindowEvent& event);
    void handleMouse(engine::TouchPhase phase, int x, int y);
    void paste();
    /// Stops text input where the keyboard closed since, and stayed closed.
    void closeKeyboardIfClosing();

    std::unique_ptr<Window> window_;
    Opener opener_{*this};
    std::chrono::steady_clock::time_point nextFrame_;
    bool keyboardClosing_ = false;
};

}  // namespace desktop
