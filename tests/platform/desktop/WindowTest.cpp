#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <optional>
#include <thread>

#include "platform/desktop/Dialog.h"
#include "platform/desktop/WindowHost.h"
#include "platform/engine/app/Director.h"
#include "platform/engine/graphics/Keyboard.h"
#include "platform/engine/graphics/Renderer.h"
#include "tests/support/Shell.h"
#include "tests/support/TestProcess.h"
#include "tests/support/VirtualDisplay.h"
#include "tools/drive/Page.h"

namespace desktop {
namespace {

using namespace engine;
using support::runShell;
using testing::HasSubstr;

/// A real window on a real X server, worked by xdotool.
class WindowTest : public testing::Test {
protected:
    WindowTest() {
        support::startVirtualDisplay();
        const std::vector<std::string> arguments{"--size", "320x480", "--lang", "en"};
        host = std::make_unique<WindowHost>(Options::parse(arguments));
        host->launchApp();
        drive::Page::open("engine");
    }

    bool eventually(const std::function<bool()>& condition) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!condition() && std::chrono::steady_clock::now() < end) host->step();
        return condition();
    }

    bool comesToShow(const std::string& text) {
        return eventually(
            [&] { return std::ranges::count(Renderer::getInstance()->visibleTexts(), text, &VisibleText::text); });
    }

    /// %1 names the window.
    static void xdotool(std::string commands) {
        for (size_t at = 0; (at = commands.find("%1", at)) != std::string::npos;) commands.replace(at, 2, "$window");
        const auto run = runShell("window=$(game_window) && xdotool " + commands);
        EXPECT_EQ(run.status, 0) << run.output;
    }

    std::unique_ptr<WindowHost> host;
};

TEST_F(WindowTest, TakesClicksAndKeysAlsoAfterAResize) {
    ASSERT_TRUE(comesToShow("Type here"));
    xdotool("windowfocus --sync %1 mousemove --window %1 100 384 click 1");
    ASSERT_TRUE(eventually([] { return Keyboard::getInstance()->getOwner() != nullptr; }));
    xdotool("key --window 0 H i x BackSpace 7");
    ASSERT_TRUE(comesToShow("Hi7"));

    // Twice the size, between black bars of 180.
    xdotool("windowmove %1 0 0 windowsize --sync %1 1000 960");
    ASSERT_TRUE(eventually([] { return Renderer::getInstance()->viewToWindow({}).x == 180; }));
    xdotool("mousemove --window %1 770 872 click 1");
    ASSERT_TRUE(comesToShow("You typed: Hi7"));
    xdotool("key --window 0 Escape");
    EXPECT_TRUE(eventually([&] { return !host->dialog(); }));
    EXPECT_TRUE(comesToShow("Hi7"));
}

// The virtual display has neither an input method nor a window manager, so these two send what those would.
TEST_F(WindowTest, ShowsASyllableWhileItIsComposed) {
    ASSERT_TRUE(comesToShow("Type here"));
    xdotool("mousemove --window %1 100 384 click 1");
    ASSERT_TRUE(eventually([] { return SDL_IsTextInputActive(); }));

    const struct {
        SDL_EventType type;
        const char* text;
        const char* shown;
    } steps[] = {{SDL_TEXTEDITING, "ㅎ", "ㅎ"},
                 {SDL_TEXTEDITING, "한", "한"},
                 {SDL_TEXTINPUT, "하", "하"},
                 {SDL_TEXTEDITING, "나", "하나"}};
    for (const auto& [type, text, shown] : steps) {
        SDL_Event event{.type = type};
        SDL_strlcpy(type == SDL_TEXTINPUT ? event.text.text : event.edit.text, text, sizeof event.text.text);
        SDL_PushEvent(&event);
        EXPECT_TRUE(comesToShow(shown)) << shown;
    }
}

// Text typed ahead of the game, as a busy computer hands it over in one go: Return moves the keyboard to the next
// field, and the text queued behind it lands there.
TEST_F(WindowTest, TextTypedAheadAfterReturnLandsInTheNextFieldOfADialog) {
    std::optional<DialogAnswer> answered;
    host->showDialog({"Account", "", {"Cancel", "Continue"}, {{"Name", ""}, {"Password", "", true}}},
                     [&](const DialogAnswer& answer) { answered = answer; });
    ASSERT_TRUE(eventually([&] { return host->dialog() && SDL_IsTextInputActive(); }));

    for (const char* typed : {"ana", "\n", "ana's secret", "\n"}) {
        SDL_Event event{.type = *typed == '\n' ? SDL_KEYDOWN : SDL_TEXTINPUT};
        if (event.type == SDL_KEYDOWN) {
            event.key.state = SDL_PRESSED;
            event.key.keysym.sym = SDLK_RETURN;
        } else {
            SDL_strlcpy(event.text.text, typed, sizeof event.text.text);
        }
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    ASSERT_TRUE(eventually([&] { return answered.has_value(); }));
    EXPECT_EQ(answered->button, 1);
    EXPECT_THAT(answered->inputs, testing::ElementsAre("ana", "ana's secret"));
}

TEST_F(WindowTest, IsInTheBackgroundWhileMinimised) {
    for (const SDL_WindowEventID change : {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}) {
        SDL_Event event{.type = SDL_WINDOWEVENT};
        event.window.event = change;
        SDL_PushEvent(&event);
        EXPECT_TRUE(eventually([&] { return host->isInBackground() == (change == SDL_WINDOWEVENT_MINIMIZED); }));
    }
}

TEST(LadderTest, OpensAPortraitWindowThatFitsFromAnyFolderAndEndsCleanly) {
    support::startVirtualDisplay();
    const auto run = runShell(
        "cd /; ladder --lang en & window=$(game_window) && xdotool getwindowgeometry $window; kill $!; wait $!");
    EXPECT_THAT(run.output, HasSubstr("513x912"));
    EXPECT_EQ(run.status, 0) << run.output;
}

// As while the game starts, when a window that it makes and closes may be gone before the search asks about it. The
// search by process, where several games run, asks each window too. The windows here are this process's.
TEST(LadderTest, ItsWindowIsFoundWhileOtherWindowsComeAndGo) {
    support::startVirtualDisplay();
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* game = SDL_CreateWindow("Ladder", 0, 0, 100, 100, SDL_WINDOW_SHOWN);
    ASSERT_NE(game, nullptr) << SDL_GetError();
    std::atomic<bool> found = false;
    std::jthread others([&] {
        while (!found) SDL_DestroyWindow(SDL_CreateWindow("Other", 0, 0, 10, 10, SDL_WINDOW_SHOWN));
    });
    const auto run = runShell(
        "for search in {1..20}; do game_window >/dev/null && game_window --pid $PPID >/dev/null "
        "|| exit; done");
    found = true;
    others.join();
    SDL_DestroyWindow(game);
    SDL_Quit();
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, "");
}

TEST(LadderTest, RefusesABadStartInOneLine) {
    current_path(support::temporaryDirectory());
    std::ofstream("broken.json") << "{";
    const struct {
        const char* command;
        const char* complaint;
    } cases[] = {
        {"ladder --fast", "--fast"},
        {"ladder --size", "needs a value"},
        {"ladder --size 540x", "540x"},
        {"ladder --size 0x960", "0x960"},
        {"ladder --lang Korean", "Korean"},
        {"ladder --settings missing.json", "missing.json"},
        {"ladder --settings broken.json", "broken.json"},
        {"ladder --data-dir broken.json/data", "broken.json/data"},
        {"ladder", "no display"},
        {"DISPLAY=:63999 ladder", "no display"},
    };
    for (const auto& [command, complaint] : cases) {
        const auto run = runShell(std::string("unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER; ") + command);
        EXPECT_EQ(run.status, 1) << command;
        EXPECT_THAT(run.output, HasSubstr(complaint));
        EXPECT_EQ(std::ranges::count(run.output, '\n'), 1) << run.output;
    }
    EXPECT_THAT(runShell("ladder --help || echo failed").output, testing::EndsWith("show this text\n"));
}

}  // namespace
}  // namespace desktop
