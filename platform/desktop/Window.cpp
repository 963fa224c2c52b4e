/*
 * Creates the SDL window, visible or off screen, and ties the renderer to it for as long as it
 * lives. Both factories set their SDL hints first, then start the video, and only then construct
 * the window, which begins hidden. Failures on that path become exceptions that end with SDL's own
 * error text.
 */
#include "platform/desktop/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/desktop/HostTexts.h"
#include "platform/engine/app/Display.h"
#include "platform/engine/graphics/Fonts.h"
#include "platform/engine/graphics/Image.h"
#include "platform/engine/graphics/Renderer.h"

namespace desktop {

using namespace engine;

namespace {

constexpr const char* iconFile = "res/app_Icon_256.png";
constexpr int aspectWidth = 9;
constexpr int aspectHeight = 16;
/// The rest is for the title bar and some air.
constexpr int percentOfDisplay = 90;
constexpr int smallestSide = 100;

[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error(what + ": " + SDL_GetError());
}

/// Left to itself SDL falls back on drivers that show nothing, and the game would run unseen.
void chooseDisplayDriver() {
    // A variable that is set but empty counts as missing. A driver that the user names through
    // SDL's hint or its environment variable lets the start go on without either.
    const bool hasX11 = SDL_getenv("DISPLAY") && *SDL_getenv("DISPLAY");
    const bool hasWayland = SDL_getenv("WAYLAND_DISPLAY") && *SDL_getenv("WAYLAND_DISPLAY");
    if (!hasX11 && !hasWayland && !SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
        throw std::runtime_error("no display: neither DISPLAY nor WAYLAND_DISPLAY is set");
    }
    // At this normal priority the hint does not replace a driver set in the environment. With
    // Wayland present, X11 remains as the second choice.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, hasWayland ? "wayland,x11" : "x11");
}

// Works in whole steps of 9 by 16, so the ratio stays exact. On a usable area of 1920 by 1080 the
// step is min(213, 67) = 67, cut to 60 by the percentage, which gives 540 by 960.
Size sizeThatFits() {
    SDL_Rect display{};
    if (SDL_GetDisplayUsableBounds(0, &display) != 0) fail("cannot measure the display");
    const int step = std::min(display.w / aspectWidth, display.h / aspectHeight) * percentOfDisplay / 100;
    return Size(aspectWidth, aspectHeight) * static_cast<float>(step);
}

}  // namespace

std::unique_ptr<Window> Window::onDisplay(std::optional<Size> size) {
    chooseDisplayDriver();
    // The hints go before the video starts, since SDL reads some of them then. This one lets the
    // click that focuses the window also count as a click in the game.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Long compositions then arrive whole as `SDL_TEXTEDITING_EXT`, whose text the receiver has to
    // free.
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail("no display");
    // This starts to read the font lists on a thread of its own, while the window and the JVM start. It must not come
    // earlier: starting the video may fork, and under the sanitizers a fork beside a busy thread can hang.
    Fonts::getInstance();
    // A display that reports no density, or one below 1, leaves the value in `Display` as it was.
    if (float dpi = 0; SDL_GetDisplayDPI(0, nullptr, nullptr, &dpi) == 0 && dpi >= 1) {
        Display::setDpi(static_cast<int>(std::lround(dpi)));
    }

    std::unique_ptr<Window> window(
        new Window(size ? *size : sizeThatFits(), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    SDL_SetWindowMinimumSize(window->window_, smallestSide, smallestSide);
    window->setIcon();
    return window;
}

std::unique_ptr<Window> Window::offscreen(Size size) {
    // The override priority wins even over a driver named in the environment, so that no real
    // window can appear.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // Without this SDL would turn SIGINT and SIGTERM into quit events, which somebody would have
    // to read.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail("cannot draw off screen");
    return std::unique_ptr<Window>(new Window(size, 0));
}

Window::Window(Size size, unsigned flags)
    : size_(size),
      window_(SDL_CreateWindow(HostTexts::current().windowTitle.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               static_cast<int>(size.width), static_cast<int>(size.height),
                               flags | SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN)) {
    if (!window_) fail("cannot open a window");
    if (!Renderer::getInstance()->attach(window_)) fail("cannot draw into the window");
}

Window::~Window() {
    // The renderer lets go first, while the window it draws into still exists.
    Renderer::getInstance()->detach();
    SDL_DestroyWindow(window_);
}

void Window::show() {
    SDL_ShowWindow(window_);
}

void Window::minimize() {
    SDL_MinimizeWindow(window_);
}

// An icon that cannot be read is no error: the window simply keeps the default one.
void Window::setIcon() {
    Image icon;
    if (!icon.initWithFile(iconFile)) return;
    std::vector<uint8_t> pixels = icon.getPixels();
    // The surface borrows `pixels` without copying them, so the vector must outlive it. SDL makes
    // its own copy for the window, and the surface can be freed right after.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), icon.getWidth(), icon.getHeight(), Image::bytesPerPixel * 8,
                                           icon.getWidth() * Image::bytesPerPixel, SDL_PIXELFORMAT_RGBA32);
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
}

}  // namespace desktop
