#pragma once

#include <memory>
#include <optional>

#include "platform/engine/base/Geometry.h"

struct SDL_Window;

namespace desktop {

/// The window that the renderer draws into. Making one throws `std::runtime_error` with one line for the user.
class Window {
public:
    /// On the user's display, hidden until `show`. Without a size it is 9:16, and as high as fits there.
    static std::unique_ptr<Window> onDisplay(std::optional<engine::Size> size);
    /// In memory; it needs no display.
    static std::unique_ptr<Window> offscreen(engine::Size size);

    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// The size that it was made with, which stays the app's screen however the user resizes the window.
    engine::Size size() const { return size_; }

    void show();
    void minimize();

private:
    Window(engine::Size size, unsigned flags);

    void setIcon();

    engine::Size size_;
    SDL_Window* window_;
};

}  // namespace desktop
