/*
 * Tests the desktop host through an app that runs in it: touches, keys and trips to the background
 * go in, and the tests look at what reaches the app, its text field or the dialog on top. Dialogs
 * are asked for through a helper that gathers the answers, so a test can tell which button was
 * taken and that nothing was answered too early. The opener is tried with small shell scripts put
 * first in the search path, and the file chooser with a real folder. The last test starts the host
 * with options of its own and restarts it to see what is kept.
 */
#include <cstdlib>
#include <fstream>

#include "platform/desktop/FileChooser.h"
#include "platform/desktop/Host.h"
#include "platform/desktop/Opener.h"
#include "platform/engine/app/Application.h"
#include "platform/engine/app/Director.h"
#include "platform/engine/app/Scheduler.h"
#include "platform/engine/graphics/TextField.h"
#include "platform/engine/scene/Layer.h"
#include "platform/engine/storage/FileUtils.h"
#include "platform/engine/storage/Settings.h"
#include "tests/support/EngineTest.h"

namespace desktop {
namespace {

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

class TouchLog : public Layer {
public:
    TouchLog() { addTouchListener(TouchMode::OneByOne, -1, true); }

    bool onTouchBegan(Touch*) override {
        // Claims the touch, so that its end or its cancelling is reported here too.
        log += "began ";
        return true;
    }
    void onTouchEnded(Touch*) override { log += "ended "; }
    void onTouchCancelled(Touch*) override { log += "cancelled "; }

    std::string log;
};

class HostTest : public support::EngineTest {
protected:
    // Returns without waiting for the answer, and the dialog may still be queued behind another.
    // Answers add up over several dialogs, while the typed inputs are those of the latest answer
    // alone.
    void ask(DialogRequest request) {
        host().showDialog(std::move(request), [this](const DialogAnswer& answer) {
            answers.push_back(answer.button);
            typed = answer.inputs;
        });
        advance(0.2);
    }

    Vec2 centerOf(const std::string& text) {
        const auto visible = visibleTexts();
        // A text that is not on screen gives an index past the end, and at() then throws instead
        // of handing out a wrong point.
        return visible.at(std::ranges::find(visible, text, &drive::VisibleText::text) - visible.begin()).center;
    }

    TextField* focusedField() {
        TextField* field = show(TextField::create("", "", 12));
        field->attachWithIME();
        return field;
    }

    std::vector<int> answers;
    std::vector<std::string> typed;
};

TEST_F(HostTest, ADialogTakesAllInputFromTheAppUntilItIsAnswered) {
    TouchLog* app = show(createNode<TouchLog>());
    TextField* field = focusedField();
    // The finger is already down when the dialog comes, so the app must hear that its touch is
    // cancelled and must not hear of the release.
    touch.down({5, 5});
    ask({"Reset", "Sure?", {"No", "Yes"}, {}});
    touch.up();
    touch.tap({5, 5});
    type("lost\n");
    EXPECT_EQ(app->log, "began cancelled ");
    EXPECT_THAT(answers, IsEmpty());

    tapText("Yes");
    touch.tap({5, 5});
    // The field has kept its focus under the dialog and gets the keys again without another tap.
    type("kept");
    EXPECT_THAT(answers, ElementsAre(1));
    EXPECT_EQ(app->log, "began cancelled began ended ");
    EXPECT_EQ(field->getString(), "kept");
}

TEST_F(HostTest, AButtonNeedsBothThePressAndTheRelease) {
    ask({"", "Sure?", {"No", "Yes"}, {}});
    touch.drag(centerOf("Yes"), centerOf("No"));
    // The other half of the rule: a press outside followed by a release on the button is no answer
    // either.
    touch.drag({5, 5}, centerOf("Yes"));
    EXPECT_THAT(answers, IsEmpty());
}

TEST_F(HostTest, DialogsComeOneAtATimeAndBackIsTheFirstButtonOfTheOneShown) {
    ask({"First", "", {"No", "Done"}, {}});
    ask({"Second", "", {"Done"}, {}});
    ask({"Third", "", {"Never", "Now", "Later"}, {}});
    EXPECT_EQ(dialog().value().title, "First");
    // Three dialogs have been asked for by now, but only the texts of the first are on screen.
    EXPECT_THAT(texts(), ElementsAre("First", "No", "Done"));
    back();
    EXPECT_EQ(dialog().value().title, "Second");
    tapText("Done");
    EXPECT_EQ(dialog().value().title, "Third");
    tapText("Later");
    EXPECT_FALSE(dialog());
    // Back gives button 0 of the first, Done is button 0 of the second, and Later is button 2 of
    // the third.
    EXPECT_THAT(answers, ElementsAre(0, 0, 2));
}

// The answer's work comes first: an app that quits at Done never shows the dialog that waited behind the question.
TEST_F(HostTest, TheNextDialogWaitsForTheFrameInWhichTheOneBeforeItWasAnswered) {
    std::vector<std::string> seen;
    host().showDialog({"Quit?", "", {"Cancel", "Done"}, {}}, [&](const DialogAnswer&) {
        // Queued from within the answer, this looks at the dialog once the answer has returned but
        // before the waiting notice is shown.
        Director::getInstance()->getScheduler()->performOnRenderingThread(
            [&] { seen.push_back(dialog() ? dialog()->title : "none"); });
    });
    ask({"Notice", "", {"Done"}, {}});
    tapText("Done");
    EXPECT_THAT(seen, ElementsAre("none"));
    EXPECT_EQ(dialog().value().title, "Notice");
}

TEST_F(HostTest, AnEndlessMessageLeavesTheButtonsInReach) {
    // Too wide for a line as well as too tall for the window, in both the title and the message.
    ask({std::string(500, 'W'), std::string(300, '\n') + std::string(5000, 'w'), {"아니요", "Now", "Later"}, {}});
    tapText("아니요");
    EXPECT_THAT(answers, ElementsAre(0));
}

TEST_F(HostTest, ADialogAnswersWithWhatWasTypedIntoItsInputs) {
    // The digits-only keyboard is meant for the app's fields; the dialog's inputs must still take
    // the point and the Korean name.
    host().setTextInputType(2);
    ask({"Place", "", {"Cancel", "Done"}, {{"Latitude", "37"}, {"Name", ""}}});
    // Typed after the 37 already there, this gives 37.55, and the backspace makes it 37.5. The
    // first line end moves on to the next input, and the one in the last input answers with the
    // last button.
    type(".55\b\n서울\n");
    EXPECT_THAT(answers, ElementsAre(1));
    EXPECT_THAT(typed, ElementsAre("37.5", "서울"));
}

TEST_F(HostTest, TheNumericKeyboardHasOnlyDigits) {
    TextField* field = focusedField();
    host().setTextInputType(2);
    // Only 1 and 2 get through, and they stay when the keyboard is changed back.
    type("1a가2");
    host().setTextInputType(0);
    type("b");
    EXPECT_EQ(field->getString(), "12b");
}

TEST_F(HostTest, TheAppHearsOnceOfEachTripToTheBackgroundAndLosesItsTouch) {
    struct Delegate : Application {
        bool applicationDidFinishLaunching() override { return true; }
        void applicationDidEnterBackground() override { log += "away "; }
        void applicationWillEnterForeground() override { log += "back "; }
        std::string log;
    } delegate;
    TouchLog* app = show(createNode<TouchLog>());

    // The app is in front already, so this must not be reported, and neither must the second
    // enterBackground() below.
    enterForeground();
    touch.down({5, 5});
    enterBackground();
    enterBackground();
    enterForeground();
    EXPECT_EQ(delegate.log, "away back ");
    EXPECT_EQ(app->log, "began cancelled ");
}

TEST_F(HostTest, TheOpenerGetsOneArgumentAndItsFailuresAreShown) {
    const std::filesystem::path program = dataDirectory() / "xdg-open";
    // Notes each argument with a bar after it in a file beside the script, and fails for bad:
    // alone. It uses only what the shell has built in, since the search path is about to hold
    // nothing but this folder.
    std::ofstream(program) << "#!/bin/sh\nprintf '%s|' \"$@\" >> \"$0.log\"\n[ \"$1\" != bad: ]\n";
    permissions(program, std::filesystem::perms::owner_all);
    setenv("PATH", dataDirectory().c_str(), 1);

    Opener opener(host());
    const auto failureOf = [&](const std::string& target) {
        opener.open(target);
        // The opener learns of its program's end only when polled, so each turn polls before it
        // asks.
        EXPECT_TRUE(runUntil([&] { return opener.poll(), !opener.isBusy(); }));
        std::string message = dialog() ? dialog()->message : "";
        // Closes the notice, so that the next call does not read the same one again.
        back();
        return message;
    };
    EXPECT_EQ(failureOf("https://example.com/?a=$(b); c"), "");
    EXPECT_EQ(failureOf("bad:"), "bad:");
    EXPECT_EQ(failureOf("--manual"), "--manual");
    // The address came through as a single argument with its shell characters untouched. There is
    // no entry for --manual, which was refused without running the program.
    EXPECT_EQ(FileUtils::getInstance()->readFile(program.string() + ".log"), "https://example.com/?a=$(b); c|bad:|");

    // Now there is no program to start at all, which must be told in the same way as one that
    // fails.
    remove(program);
    EXPECT_EQ(failureOf("mailto:a@example.com"), "mailto:a@example.com");
}

// As on a system with nothing that opens a picture.
TEST_F(HostTest, WhatTheOpenerPrintsGoesToTheLogAndItsFailureToANotice) {
    const std::filesystem::path program = dataDirectory() / "xdg-open";
    // Writes to both outputs and ends without a line end, so that the log has to complete the last
    // line itself.
    std::ofstream(program) << "#!/bin/sh\necho 'mimetype argument missing'\necho 'x-www-browser: not found' >&2\n"
                              "printf 'no line end' >&2\nexit 3\n";
    permissions(program, std::filesystem::perms::owner_all);
    setenv("PATH", dataDirectory().c_str(), 1);

    Opener opener(host());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    opener.open("shot.jpg");
    // Kept for later, since an assertion that failed here would leave the test with its output
    // still captured.
    const bool ended = runUntil([&] { return opener.poll(), !opener.isBusy(); });
    const std::string printed = testing::internal::GetCapturedStdout();
    const std::string logged = testing::internal::GetCapturedStderr();

    ASSERT_TRUE(ended);
    EXPECT_EQ(printed, "");
#ifdef NDEBUG
    EXPECT_EQ(logged, "") << "the log keeps debug lines out of a release build's terminal";
#else
    EXPECT_EQ(logged,
              "D/opener: mimetype argument missing\nD/opener: x-www-browser: not found\nD/opener: no line end\n");
#endif
    EXPECT_EQ(dialog().value().title, "No program could open this");
    EXPECT_EQ(dialog().value().message, "shot.jpg");
}

// What the opener, or a program that it leaves running with its output, goes on printing would otherwise be kept in
// memory for as long as either lives: a megabyte here, gigabytes from a program that never stops.
TEST_F(HostTest, WhatTheOpenerPrintsBeyondWhatTheLogTakesIsRefusedAndItsFailureStillShown) {
    const std::filesystem::path program = dataDirectory() / "xdg-open";
    std::ofstream(program) << "#!/bin/sh\necho 'first line'\n"
                              "head -c 1048576 /dev/zero | tr '\\0' x\necho $? >\"$0.status\"\nexit 3\n";
    permissions(program, std::filesystem::perms::owner_all);
    // This script needs head and tr, so the system's folders follow the one with the script.
    setenv("PATH", (dataDirectory().string() + ":/usr/bin:/bin").c_str(), 1);

    Opener opener(host());
    testing::internal::CaptureStderr();
    opener.open("shot.jpg");
    const bool ended = runUntil([&] { return opener.poll(), !opener.isBusy(); });
    const std::string logged = testing::internal::GetCapturedStderr();

    ASSERT_TRUE(ended);
    // The status is that of tr, the last in the pipe: 1 means that its write failed and it ended
    // by itself. The script then went on to its own exit code, so the failure can still be shown.
    EXPECT_EQ(FileUtils::getInstance()->readFile(program.string() + ".status"), "1\n") << "the megabyte was refused";
#ifndef NDEBUG
    EXPECT_THAT(logged, testing::StartsWith("D/opener: first line\nD/opener: xxx"));
    // The bound is 17408 bytes, against the 1048576 that the script tried to print.
    EXPECT_LT(logged.size(), 17 * 1024);
#endif
    EXPECT_EQ(dialog().value().message, "shot.jpg");
}

TEST_F(HostTest, TheFileChooserWalksThroughFoldersAndPages) {
    create_directories(dataDirectory() / "album");
    // Six pictures, the last with its ending in capitals, and one file that the filter must leave
    // out.
    for (const char* name : {"1.png", "2.png", "3.png", "4.png", "5.png", "6.PNG", "0.txt"}) {
        std::ofstream(dataDirectory() / "album" / name) << name;
    }
    std::vector<std::string> chosen;
    const FileChooser chooser{host(), "Picture", {"png"}, [&](const std::string& path) { chosen.push_back(path); }};

    chooser.show(dataDirectory());
    tapText("album/");
    EXPECT_FALSE(shows("0.txt"));
    // The sixth picture is on a later page.
    tapText("More…");
    tapText("6.PNG");

    chooser.show(dataDirectory());
    // The first path leads to no file, so the chooser stays open and takes the second, which it
    // reads from the folder shown.
    type("missing.png\nalbum/2.png\n");

    chooser.show(dataDirectory());
    back();
    // Each time it was shown gave exactly one call, and leaving with Back gives an empty path.
    EXPECT_THAT(chosen, ElementsAre(dataDirectory() / "album/6.PNG", dataDirectory() / "album/2.png", ""));
}

class HostOptionsTest : public support::EngineTest {
protected:
    // The options are set in the constructor because it runs before SetUp() and the test's body,
    // on the restart as well.
    HostOptionsTest() {
        options.size = {400, 300};
        options.language = restartCount() == 0 ? "ko" : "";
        settings = R"({"sample": {"name": "사다리"}})";
        setenv("LC_ALL", "ja_JP.UTF-8", 1);
    }
};

TEST_F(HostOptionsTest, ReachTheEngineAndTheDataOutlivesTheProcess) {
    // The writable path ends with a separator, so this is the same file as the one read below
    // through dataDirectory().
    const std::string file = FileUtils::getInstance()->getWritablePath() + "kept";
    if (restartCount() == 0) {
        EXPECT_EQ(windowSize(), Size(400, 300));
        // The option goes before the system's setting: LC_ALL names Japanese in this run too.
        EXPECT_EQ(Application::getCurrentLanguageCode(), "ko");
        EXPECT_EQ(Settings::text("sample.name"), "사다리");
        EXPECT_TRUE(FileUtils::replaceFile(file, "bytes"));
        return restart();
    }
    // This time the language is taken from LC_ALL, with ja_JP.UTF-8 cut down to ja.
    EXPECT_EQ(Application::getCurrentLanguageCode(), "ja");
    EXPECT_EQ(FileUtils::getInstance()->readFile(dataDirectory() / "kept"), "bytes");
}

}  // namespace
}  // namespace desktop
