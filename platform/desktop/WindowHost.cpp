/*
 * Runs the game in a window: it translates SDL's events into touches, keys and text for the base
 * class, and paces the frames. Each `step` handles events until the next frame is due, polls the
 * opener and runs one frame. One constructor starts the JVM and the game, the other shows only a
 * notice, and `showNotice` drives that one until it is dismissed. Closing the keyboard is merely
 * noted in `keyboardClosing_` and carried out at two points of `step`.
 */
#include "platform/desktop/WindowHost.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

#include "platform/desktop/FileChooser.h"
#include "platform/desktop/Window.h"
#include "platform/engine/app/Director.h"
#include "platform/engine/audio/AudioEngine.h"
#include "platform/engine/base/SaturatingCast.h"
#include "platform/engine/graphics/Keyboard.h"
#include "platform/engine/graphics/Renderer.h"
#include "platform/engine/storage/FileUtils.h"

namespace desktop {

using namespace engine;
using std::chrono::steady_clock;

namespace {

/// Frames go on in the background, where a paused director still runs its end-of-frame hook and drains the pool.
constexpr float backgroundFrameSeconds = 0.25f;

// Takes over a string that SDL allocated and frees it; null gives an empty text.
std::string takeText(char* allocatedBySdl) {
    std::string text = allocatedBySdl ? allocatedBySdl : "";
    SDL_free(allocatedBySdl);
    return text;
}

/// Also tells the input method where the field is, so that its candidates appear beside it. Closing waits for the
/// input handled so far: SDL drops the text already queued when text input stops, and a keyboard that only moves from
/// one field to the next, as Return does in a dialog, closes and opens again at once.
void setKeyboardOpen(bool open, bool& isClosing) {
    // An opening also cancels a closing noted earlier in the same round, so text input never stops
    // between two fields.
    isClosing = !open;
    if (!open) return;
    const Rect field = Keyboard::getInstance()->getOwnerBounds();
    const auto inWindow = [](Vec2 point) {
        return Renderer::getInstance()->viewToWindow(Director::getInstance()->convertToView(point));
    };
    // The field's top is its `maxY`, as y grows upward there, but downward in the window.
    // Subtracting the converted corners gives a width and height in window units.
    const Vec2 topLeft = inWindow({field.minX(), field.maxY()});
    const Vec2 extent = inWindow({field.maxX(), field.minY()}) - topLeft;
    SDL_Rect area{saturatingCast<int>(topLeft.x), saturatingCast<int>(topLeft.y), saturatingCast<int>(extent.x),
                  saturatingCast<int>(extent.y)};
    SDL_StartTextInput();
    SDL_SetTextInputRect(&area);
}

}  // namespace

WindowHost::WindowHost(const Options& options, const JavaMachine::Options& java)
    : Host(options, DataFolder::Held), window_(Window::onDisplay(options.size)) {
    start(window_->size(), java);
    // Once the JVM has started, so that settings that are refused show no window but their notice's.
    window_->show();
    // SDL may turn text input on by itself when the video starts; here it waits until a field
    // opens the keyboard.
    SDL_StopTextInput();
    Keyboard::getInstance()->setOpenHandler([this](bool open) { setKeyboardOpen(open, keyboardClosing_); });
}

// Never calls `start`, so no JVM is launched for a notice, and does not ask for
// `DataFolder::Held`. Any answer to the dialog ends the loop in `showNotice`.
WindowHost::WindowHost(const Options& options, DialogRequest notice)
    : Host(options), window_(Window::onDisplay(options.size)) {
    showView(window_->size());
    window_->show();
    SDL_StopTextInput();
    Keyboard::getInstance()->setOpenHandler([this](bool open) { setKeyboardOpen(open, keyboardClosing_); });
    showDialog(std::move(notice), [this](const DialogAnswer&) { exit(); });
}

void WindowHost::showNotice(const Options& options, DialogRequest notice) {
    WindowHost host(options, std::move(notice));
    while (!host.wantsExit()) host.step();
}

WindowHost::~WindowHost() {
    // The handler captures `this`, and the keyboard is a shared instance that could otherwise call
    // into a host that is gone.
    Keyboard::getInstance()->setOpenHandler(nullptr);
    AudioEngine::getInstance()->close();
}

void WindowHost::step() {
    const auto millisecondsLeft = [this] {
        const auto left = std::max(nextFrame_ - steady_clock::now(), steady_clock::duration::zero());
        // Rounds up, so that 0.4 ms left waits 1 ms instead of spinning on a timeout of zero. A
        // frame that is overdue gives zero, which still empties the queue without waiting.
        return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
    };
    // The time left is worked out again after each event, so a stream of input does not push the
    // frame back by a full wait each time.
    for (SDL_Event event; SDL_WaitEventTimeout(&event, millisecondsLeft());) handle(event);
    closeKeyboardIfClosing();

    const std::chrono::duration<float> interval(isInBackground() ? backgroundFrameSeconds
                                                                 : Director::getInstance()->getFrameInterval());
    // Counting from the planned time keeps the pace even when a frame starts slightly late. After
    // a long stall the time is moved up to now, so missed frames are not run in a burst.
    nextFrame_ = std::max(nextFrame_ + duration_cast<steady_clock::duration>(interval), steady_clock::now());
    opener_.poll();
    runFrame();
    // The frame itself can close the keyboard too, and its closing should not wait for the next
    // round of events.
    closeKeyboardIfClosing();
}

void WindowHost::closeKeyboardIfClosing() {
    // The exchange clears the note, so that one closing stops the input once.
    if (std::exchange(keyboardClosing_, false)) SDL_StopTextInput();
}

void WindowHost::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT: return exit();
    case SDL_WINDOWEVENT: return handleWindow(event.window);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.button != SDL_BUTTON_LEFT) return;
        return handleMouse(event.button.state == SDL_PRESSED ? TouchPhase::Began : TouchPhase::Ended, event.button.x,
                           event.button.y);
    case SDL_MOUSEMOTION:
        // Movement counts only while the left button is down; a mouse that merely hovers is no
        // finger.
        if (event.motion.state & SDL_BUTTON_LMASK) handleMouse(TouchPhase::Moved, event.motion.x, event.motion.y);
        return;
    case SDL_KEYDOWN:
    case SDL_KEYUP: return handleKey(event.key);
    case SDL_TEXTINPUT: return insertText(event.text.text);
    case SDL_TEXTEDITING: return setComposition(event.edit.text);
    // Unlike the text of the two events above, this one is on the heap and belongs to the
    // receiver.
    case SDL_TEXTEDITING_EXT: return setComposition(takeText(event.editExt.text));
    default: return;
    }
}

void WindowHost::handleKey(const SDL_KeyboardEvent& key) {
    const bool isPressed = key.state == SDL_PRESSED;
    // Back gets both the press and the release. Repeats of a held Escape fall through to the
    // switch, which ignores them.
    if (key.keysym.sym == SDLK_ESCAPE && !key.repeat) return backKey(isPressed);
    if (!isPressed) return;

    switch (key.keysym.sym) {
    case SDLK_BACKSPACE: return deleteBackward();
    case SDLK_TAB: return pressTab();
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        // A held Return counts once, whereas Backspace and Tab go on repeating.
        if (!key.repeat) pressReturn();
        return;
    case SDLK_v:
        if (key.keysym.mod & KMOD_CTRL) paste();
        return;
    default: return;
    }
}

void WindowHost::handleWindow(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_MINIMIZED: return setInBackground(true);
    case SDL_WINDOWEVENT_RESTORED:
    // In the background the next frame may be planned up to a quarter of a second ahead; making it
    // due now lets the game react at once.
    case SDL_WINDOWEVENT_MAXIMIZED: nextFrame_ = steady_clock::now(); return setInBackground(false);
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED: return Renderer::getInstance()->invalidate();
    default: return;
    }
}

void WindowHost::handleMouse(TouchPhase phase, int x, int y) {
    const Vec2 point = Renderer::getInstance()->windowToView({static_cast<float>(x), static_cast<float>(y)});
    const bool isOnBlackBar = !Rect({}, window_->size()).contains(point);
    // A touch cannot begin on the bars around the picture, but moves and releases there still
    // pass, so a drag that ends outside is not left hanging.
    if (phase != TouchPhase::Began || !isOnBlackBar) touch(phase, point);
}

void WindowHost::paste() {
    const std::string text = takeText(SDL_GetClipboardText());
    // Pastes the first line only; without a line break `find_first_of` gives `npos` and the whole
    // text is taken.
    insertText(text.substr(0, text.find_first_of("\r\n")));
}

void WindowHost::chooseFile(const std::string& title, const std::vector<std::string>& extensions,
                            FileCallback onChosen) {
    FileChooser{*this, title, extensions, std::move(onChosen)}.show(FileChooser::startingFolder());
}

void WindowHost::setKeepsScreenAwake(bool keepsAwake) {
    keepsAwake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
}

void WindowHost::moveToBackground() {
    // The background state is not set here: it follows when SDL reports the window as minimized
    // and `handleWindow` gets the event.
    window_->minimize();
}

}  // namespace desktop
