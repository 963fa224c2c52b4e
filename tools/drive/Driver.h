#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/desktop/Options.h"
#include "platform/engine/base/Color.h"
#include "platform/engine/base/Geometry.h"
#include "platform/java/host/JavaMachine.h"
#include "tools/drive/Finger.h"

namespace desktop {
class Host;
}

namespace drive {

class HeadlessHost;

/// How much of the system is started.
enum class Depth {
    /// The JVM, the director and an empty running scene.
    Engine,
    /// The framework launched, with an empty root screen.
    Framework,
    /// The same with this app's service code and theme.
    Service,
    /// The whole app, as `ladder` starts it.
    App,
};

struct VisibleText {
    std::string text;
    engine::Vec2 center;
};

/// What the host's dialog shows.
struct ShownDialog {
    std::string title;
    std::string message;
    /// From left to right.
    std::vector<std::string> buttons;
    /// How many fields it asks the user to fill.
    size_t inputCount = 0;
};

/// Runs the system with no display, on a clock that only it advances, and plays the user. `ladder-drive`, the tests and
/// the benchmarks share it. A process can start the system once.
///
/// Points are the engine's: the origin is at the bottom left. What cannot be done throws `std::runtime_error`.
class Driver {
public:
    static constexpr double frameSeconds = 1.0 / 60;

    /// Ends with the first frame, so that a scene is running.
    void start(const desktop::Options& options, Depth depth);

    // Time. A frame rasterises nothing unless pixels are read back.

    /// Each moves the clock by `frameSeconds`, and ends by draining the autorelease pool.
    void runFrames(int count = 1);

    /// Runs frames until the clock has moved by exactly this much.
    void advance(double seconds);

    /// For replies from other threads: runs frames, with the clock standing still, until the condition holds. False
    /// when it still does not after half a minute of real time, or the patience given.
    [[nodiscard]] bool runUntil(const std::function<bool()>& condition);
    [[nodiscard]] bool runUntil(const std::function<bool()>& condition, std::chrono::seconds limit);

    // Input. Each of these ends with a frame.

    /// Touches the middle of the topmost visible label with exactly this text; a dialog's buttons are labels too.
    void tapText(std::string_view text);

    /// Types one character after another. "\n" is Return, "\b" is Backspace and "\t" is Tab.
    void type(std::string_view text);

    /// Presses and releases the Back key.
    void back();

    void enterBackground();
    void enterForeground();

    /// Changes the device's language, such as to "ko", while the system runs.
    void setLanguage(const std::string& code);

    /// The answer to the next file chooser. Without one the chooser is cancelled.
    void supplyFile(const std::filesystem::path& file);

    // What there is to see, as of now: a change shows without a frame having run.

    /// The labels that are on screen, and neither clipped away nor covered, from the bottommost to the topmost.
    std::vector<VisibleText> visibleTexts();
    std::vector<std::string> texts();
    bool shows(std::string_view text);

    engine::Color pixel(engine::Vec2 point) { return pixels({point, {1, 1}}).front(); }

    /// Row by row from the top. One call draws once, so it is much cheaper than many of `pixel`.
    std::vector<engine::Color> pixels(const engine::Rect& area);

    void saveScreenshot(const std::filesystem::path& pngFile);

    /// Answer it with `tapText` or `back`.
    std::optional<ShownDialog> dialog();

    /// The links and files that would have gone to the desktop's opener, oldest first.
    std::vector<std::string> opened();
    /// Hears of each as it happens, for an app that ends right afterwards.
    void watchOpened(std::function<void(const std::string&)> watcher);

    /// What the Java half has recorded of the things that a desktop cannot show, oldest first.
    std::vector<std::string> journal();

    /// Shows a page of tools/drive/pages and lets its transition end.
    void open(std::string_view page);

    engine::Size windowSize();
    desktop::Host& host();

    Finger touch{*this};
    /// Read by `start`.
    desktop::JavaMachine::Options javaOptions{.extraJars = {}, .checksJni = true, .keepsJournal = true};

private:
    void runFrame(double seconds);

    HeadlessHost& headlessHost();

    /// Never destroyed, like the system that it hosts.
    HeadlessHost* host_ = nullptr;
};

}  // namespace drive
