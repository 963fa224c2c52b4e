/*
 * Steps the engine by hand, moving its clock and then asking the host for a frame, and turns the
 * user's actions into calls of that host. `start` has to come first, since it creates the host
 * through which frames, input and dialogs go, and asking for the host earlier throws. What is on
 * screen is read from the renderer instead, after recording the scene anew. Waiting for other
 * threads runs frames of zero seconds, so real time can pass while animations stand still.
 */
#include "tools/drive/Driver.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <thread>

#include "platform/desktop/Dialog.h"
#include "platform/engine/app/Application.h"
#include "platform/engine/app/Director.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/graphics/Image.h"
#include "platform/engine/graphics/Renderer.h"
#include "platform/engine/scene/Scene.h"
#include "tools/drive/HeadlessHost.h"
#include "tools/drive/Page.h"
#include "tools/drive/Stage.h"

namespace drive {

using namespace engine;

namespace {

constexpr auto patience = std::chrono::seconds(30);
constexpr auto pauseForOtherThreads = std::chrono::microseconds(500);
// Taking 1/60 off a second sixty times may leave a tiny remainder instead of zero. `advance`
// counts what is below this as nothing, or it would run a needless extra frame.
constexpr double negligibleSeconds = 1e-9;
constexpr double longestTransitionSeconds = 1;

// Both callers record a frame just before this, so that the pixels show the scene as it is now.
RefPtr<Image> readScreen() {
    RefPtr<Image> screen = Renderer::getInstance()->readPixels();
    if (!screen) throw std::runtime_error("cannot read the screen");
    return screen;
}

// True for the second and later bytes of a UTF-8 character, whose top two bits are 10. In "é", C3
// A9, the masked bytes are C0 and 80, so only A9 continues.
bool continuesCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

}  // namespace

void Driver::start(const desktop::Options& options, Depth depth) {
    // Asks the process and not `host_`, so that a second Driver is refused as well.
    if (HostServices::current()) throw std::runtime_error("this process has started the system already");
    Clock::advance(0);
    host_ = new HeadlessHost(options, javaOptions);
    switch (depth) {
    case Depth::Engine: Director::getInstance()->runWithScene(Scene::create()); break;
    case Depth::Framework: launchFramework(); break;
    case Depth::Service: launchService(); break;
    case Depth::App: host_->launchApp(); break;
    }
    // Takes no time, so that what was just launched gets its first frame before the clock moves
    // on.
    runFrame(0);
}

HeadlessHost& Driver::headlessHost() {
    if (!host_) throw std::runtime_error("the system has not been started");
    return *host_;
}

desktop::Host& Driver::host() {
    return headlessHost();
}

Size Driver::windowSize() {
    return Director::getInstance()->getWinSize();
}

void Driver::runFrame(double seconds) {
    // The clock moves first, so that the frame already sees the new time.
    Clock::advance(seconds);
    host().runFrame();
}

void Driver::runFrames(int count) {
    for (int frame = 0; frame < count; ++frame) runFrame(frameSeconds);
}

void Driver::advance(double seconds) {
    // The last frame is cut to what is left: 0.02 seconds run as one frame of 0.01667 and one of
    // 0.00333. The check comes at the end, so zero seconds still run one frame.
    do {
        runFrame(std::min(seconds, frameSeconds));
        seconds -= frameSeconds;
    } while (seconds > negligibleSeconds);
}

bool Driver::runUntil(const std::function<bool()>& condition) {
    return runUntil(condition, patience);
}

bool Driver::runUntil(const std::function<bool()>& condition, std::chrono::seconds limit) {
    // The condition is checked before the first frame and after each one, ahead of the deadline,
    // so one that holds already costs no frame and one met by the last frame still counts. The
    // deadline is in real time, as the engine's clock does not move here.
    for (const auto end = std::chrono::steady_clock::now() + limit; !condition(); runFrame(0)) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(pauseForOtherThreads);
    }
    return true;
}

void Driver::tapText(std::string_view text) {
    std::vector<VisibleText> visible = visibleTexts();
    // Topmost first, so that of several labels with the same text the one in front gets the tap.
    std::ranges::reverse(visible);
    std::string others;
    for (const VisibleText& label : visible) {
        if (label.text == text) return touch.tap(label.center);
        others += " \"" + label.text + '"';
    }
    throw std::runtime_error("no visible text is \"" + std::string(text) + "\"; the screen shows" +
                             (others.empty() ? " none" : others));
}

void Driver::type(std::string_view text) {
    for (auto start = text.begin(); start != text.end();) {
        // Keeps the bytes of one character together, so that the host never gets half of one.
        // Searching from `start + 1` takes at least one byte each time, so the loop ends even on
        // malformed text.
        const auto end = std::find_if_not(start + 1, text.end(), continuesCharacter);
        switch (*start) {
        case '\n': host().pressReturn(); break;
        case '\b': host().deleteBackward(); break;
        case '\t': host().pressTab(); break;
        default: host().insertText({start, end});
        }
        start = end;
    }
    // One frame for the whole text: the characters all reach the host before it runs.
    runFrames();
}

void Driver::back() {
    host().backKey(true);
    host().backKey(false);
    runFrames();
}

void Driver::enterBackground() {
    host().setInBackground(true);
    runFrames();
}

void Driver::enterForeground() {
    host().setInBackground(false);
    runFrames();
}

void Driver::setLanguage(const std::string& code) {
    Application::setCurrentLanguageCode(code);
}

void Driver::supplyFile(const std::filesystem::path& file) {
    headlessHost().supplyFile(file);
}

std::vector<VisibleText> Driver::visibleTexts() {
    Director::getInstance()->recordFrame();
    std::vector<VisibleText> visible;
    for (const auto& [text, bounds] : Renderer::getInstance()->visibleTexts())
        visible.push_back({text, bounds.center()});
    return visible;
}

std::vector<std::string> Driver::texts() {
    std::vector<std::string> texts;
    for (VisibleText& label : visibleTexts()) texts.push_back(std::move(label.text));
    return texts;
}

bool Driver::shows(std::string_view text) {
    // A label has to match as a whole; a part of its text is not enough.
    return std::ranges::count(texts(), text) > 0;
}

std::vector<Color> Driver::pixels(const Rect& area) {
    Director::getInstance()->recordFrame();
    const RefPtr<Image> screen = readScreen();
    // Rounding both edges down makes a 1 by 1 area exactly one pixel: from x 3.7 to 4.7 it covers
    // column 3.
    const auto whole = [](float value) { return static_cast<int>(std::floor(value)); };
    std::vector<Color> colors;
    for (int y = whole(area.maxY()) - 1; y >= whole(area.minY()); --y) {
        for (int x = whole(area.minX()); x < whole(area.maxX()); ++x) {
            // The engine counts rows from the bottom and the image from the top. In an image 100
            // high, an area from y 10 to 12 reads y 11 and then 10, which are rows 88 and 89.
            colors.push_back(screen->getPixel(x, screen->getHeight() - 1 - y));
        }
    }
    return colors;
}

void Driver::saveScreenshot(const std::filesystem::path& pngFile) {
    Director::getInstance()->recordFrame();
    if (!readScreen()->saveToFile(absolute(pngFile))) throw std::runtime_error("cannot write " + pngFile.string());
}

std::optional<ShownDialog> Driver::dialog() {
    const desktop::Dialog* top = host().dialog();
    if (!top) return std::nullopt;
    // Copies the texts, so that the result stays valid once the dialog is gone.
    return ShownDialog{top->request().title, top->request().message, top->request().buttons,
                       top->request().inputs.size()};
}

std::vector<std::string> Driver::opened() {
    return headlessHost().opened();
}

void Driver::watchOpened(std::function<void(const std::string&)> watcher) {
    headlessHost().watchOpened(std::move(watcher));
}

std::vector<std::string> Driver::journal() {
    return desktop::JavaMachine::journal();
}

void Driver::open(std::string_view page) {
    Page::open(page);
    advance(longestTransitionSeconds);
    // Checked before the wait, so that a failure during the transition is told at once with its
    // own message, and again after it for one that came while loading.
    Page::throwIfFailed();
    if (!runUntil(Page::isReady)) throw std::runtime_error("the page never finished loading");
    Page::throwIfFailed();
}

}  // namespace drive
