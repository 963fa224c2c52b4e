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
    explicit WindowHost(const Options& options, const JavaMachine::Options& java = {});
    ~WindowHost() override;

    /// Handles input, asleep between events, until the next frame is due, and then runs that frame.
    void step();

    void open(const std::string& target) override { opener_.open(target); }
    void chooseFile(const std::string& title, const std::vector<std::string>& extensions,
                    FileCallback onChosen) override;
    void setKeepsScreenAwake(bool keepsAwake) override;
    void moveToBackground() override;

private:
    void handle(const SDL_Event& event);
    void handleKey(const SDL_KeyboardEvent& key);
    void handleWindow(const SDL_WindowEvent& event);
    void handleMouse(engine::TouchPhase phase, int x, int y);
    void paste();

    std::unique_ptr<Window> window_;
    Opener opener_{*this};
    std::chrono::steady_clock::time_point nextFrame_;
};

}  // namespace desktop
