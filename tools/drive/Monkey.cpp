/*
 * Plays random input into the app and throws when the screen stays blank or stops answering
 * touches. `play` repeats one cycle: a weighted random act, some frames, a check that something
 * shows and, at every fiftieth event, a probe whether a touch still changes the picture. The
 * choices here all draw from one generator, so an added or reordered draw changes what a seed
 * plays. Frames go through `runFrame`, which moves the clock and turns down questions about
 * quitting.
 */
#include "tools/drive/Monkey.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "platform/desktop/Host.h"
#include "platform/engine/app/Director.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/graphics/Keyboard.h"
#include "platform/engine/graphics/Renderer.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/storage/FileUtils.h"
#include "qorvex/formats/locale/QXLocale.h"
#include "qorvex/ui/controls/QVPageControl.h"
#include "qorvex/ui/controls/QVProgressBar.h"
#include "tools/drive/CommandLine.h"
#include "tools/drive/Driver.h"
#include "tools/drive/Watchdog.h"

namespace drive {

using namespace engine;

namespace {

// clang-format off
constexpr std::string_view words[] = {
    "a", "Kim", "0", "2", "7", "100", "-1", "99999999999", "1681", " ", ",", "#food", "%s%n", "<b>&\"'\\", "../x",
    "사다리", "점심", "ㅎ", "😀", "👨‍👩‍👧", "e\u0301", "שלום", "\b", "\b\b\b\b\b\b\b\b", "\t", "\n", "\n", "Leo\n", "김하늘\n",
    "a name that is much too long for the place where it has to be shown",
    "보여 줄 자리에 비해서 너무나도 길어서 다 들어가지 않는 이름 🦁"};
// clang-format on
constexpr const char* compositions[] = {"ㅎ", "하", "한", ""};

constexpr const char* files[] = {"res/app_Icon_256.png", "settings.json", "missing.jpg"};

// Compared letter for letter in `asksToQuit`; if the dialog's wording changes, the monkey no
// longer backs out of it and may tap its button.
constexpr std::string_view serviceQuitQuestion = "앱을 종료 하시겠습니까?";

// The regular length stands twice, so two frames in five have it.
constexpr double frameLengths[] = {Driver::frameSeconds, Driver::frameSeconds, 0.1, 0.25, 0.5};
constexpr float longestPauseSeconds = 4;
constexpr int framesInPause = 4;
constexpr int mostMovesInDrag = 4;

constexpr long eventsBetweenProbes = 50;
/// Together a minute of the app's time, which is longer than anything may keep the user waiting.
constexpr int leastTries = 240;
constexpr double secondsBetweenTries = 0.25;
// Has to stay well above `patience`, because one event may wait through two checks; otherwise the
// watchdog would strike before `insist` can throw its complaint.
constexpr auto longestEvent = std::chrono::seconds(90);

// Progress bars and page controls count as taking no input, so a screen that has no other controls
// is not expected to answer touches.
bool takesInput(const qorvex::QVControl* control) {
    return control && control->isEnabled() && !qorvex::isKindOf<qorvex::QVProgressBar>(control) &&
           !qorvex::isKindOf<qorvex::QVPageControl>(control);
}

void collectControls(const Node* node, const Rect& screen, std::vector<Rect>& areas) {
    // An invisible node hides its whole subtree, whereas the children of a disabled control are
    // still searched.
    if (!node || !node->isVisible()) return;
    if (const auto* control = qorvex::kindCast<qorvex::QVControl>(node); takesInput(control)) {
        const Rect own{control->getAnchorOffset(), control->getContentSize()};
        // Clipping to the screen keeps random points inside it and drops controls that lie wholly
        // outside.
        const Rect area = control->getNodeToWorldTransform().apply(own).intersection(screen);
        if (area.size.width > 0 && area.size.height > 0) areas.push_back(area);
    }
    for (const Node* child : node->getChildren()) collectControls(child, screen, areas);
}

/// Where the enabled controls are, also those that something covers.
std::vector<Rect> controlAreas() {
    const Director* director = Director::getInstance();
    std::vector<Rect> areas;
    for (const Node* root : {static_cast<Node*>(director->getRunningScene()), director->getNotificationNode()}) {
        collectControls(root, {Vec2::ZERO, director->getWinSize()}, areas);
    }
    return areas;
}

/// Those of the last frame; `Driver::visibleTexts` would record another.
const std::vector<engine::VisibleText>& shownTexts() {
    return Renderer::getInstance()->visibleTexts();
}

bool showsTextOrControl() {
    return !shownTexts().empty() || !controlAreas().empty();
}

/// Since the last frame or the last call. It compares records, and makes no pixels.
bool pictureHasChanged() {
    Director::getInstance()->recordFrame();
    return Renderer::getInstance()->present();
}

bool asksToQuit(const std::optional<ShownDialog>& dialog) {
    return dialog && (dialog->message == qorvex::localized("MESSAGE_EXIT") || dialog->message == serviceQuitQuestion);
}

}  // namespace

void Monkey::play(long events) {
    Watchdog watchdog(longestEvent);
    for (long left = events; left > 0 && !driver_.host().wantsExit(); --left) {
        act();
        ++eventCount_;
        expectSomethingToSee();
        if (eventCount_ % eventsBetweenProbes == 0) expectAnswerToTouches();
        watchdog.feed();
    }
    closeDialogs();
}

// What it does

void Monkey::act() {
    // The percentages have to add up to 100, or the search below could run past the last habit.
    constexpr struct {
        size_t percent;
        void (Monkey::*act)();
    } habits[] = {{57, &Monkey::tap},    {6, &Monkey::tapTwice},       {3, &Monkey::hold},
                  {16, &Monkey::drag},   {3, &Monkey::interruptTouch}, {2, &Monkey::type},
                  {4, &Monkey::goBack},  {7, &Monkey::pause},          {1, &Monkey::visitBackground},
                  {1, &Monkey::pickFile}};

    // While a text field owns the keyboard, two acts in five go to it: 8 percent compose and 32
    // percent type.
    if (Keyboard::getInstance()->getOwner() && below(5) < 2) {
        below(5) == 0 ? compose() : type();
    } else {
        size_t draw = below(100);
        const auto* habit = habits;
        // A draw of 60 is not below 57, so 3 is left for the next habit; that is below 6, and
        // `tapTwice` is chosen.
        for (; draw >= habit->percent; ++habit) draw -= habit->percent;
        (this->*habit->act)();
    }
    runSomeFrame();
}

void Monkey::tap() {
    driver_.touch.down(someTarget());
    if (below(4) == 0) runFrame(Driver::frameSeconds);
    driver_.touch.up();
}

void Monkey::tapTwice() {
    const Vec2 first = someTarget();
    // Both places are chosen before the first tap, so the second may aim at something that the
    // first has just taken away.
    const Vec2 second = below(2) == 0 ? first : someTarget();
    driver_.touch.down(first);
    driver_.touch.up();
    // Without a frame in between, the second tap meets a screen that is already on its way out.
    if (below(2) == 0 || driver_.dialog()) runFrame(Driver::frameSeconds);
    driver_.touch.down(second);
    driver_.touch.up();
}

void Monkey::hold() {
    driver_.touch.down(someTarget());
    pause();
    driver_.touch.up();
}

void Monkey::drag() {
    const Vec2 from = someTarget();
    Vec2 to = somePoint();
    // A third of the drags are vertical, a third horizontal, and the rest go in any direction.
    if (below(3) > 0) below(2) == 0 ? to.x = from.x : to.y = from.y;

    driver_.touch.down(from);
    const size_t moves = 1 + below(mostMovesInDrag);
    // The last step has the fraction 1, so the drag ends exactly at `to`; four moves go by
    // quarters.
    for (size_t move = 1; move <= moves; ++move) {
        if (below(2) == 0) runSomeFrame();
        driver_.touch.move(from + (to - from) * static_cast<float>(move) / static_cast<float>(moves));
    }
    driver_.touch.up();
}

void Monkey::interruptTouch() {
    constexpr void (Monkey::*interruptions[])() = {&Monkey::goBack, &Monkey::type, &Monkey::visitBackground};
    driver_.touch.down(someTarget());
    if (below(2) == 0) driver_.touch.move(somePoint());
    (this->*interruptions[below(std::size(interruptions))])();
    runSomeFrame();
    below(3) == 0 ? driver_.touch.cancel() : driver_.touch.up();
}

void Monkey::type() {
    driver_.type(words[below(std::size(words))]);
}

void Monkey::compose() {
    driver_.host().setComposition(compositions[below(std::size(compositions))]);
}

void Monkey::goBack() {
    driver_.host().backKey(true);
    driver_.host().backKey(false);
}

void Monkey::pause() {
    const double seconds = fraction() * longestPauseSeconds;
    // A fraction of 0.5 makes 2 seconds, run as four frames of half a second.
    for (int frame = 0; frame < framesInPause; ++frame) runFrame(seconds / framesInPause);
}

void Monkey::visitBackground() {
    driver_.enterBackground();
    runSomeFrame();
    driver_.enterForeground();
}

void Monkey::pickFile() {
    driver_.supplyFile(FileUtils::bundlePath() + files[below(std::size(files))]);
    tap();
}

// What it checks

template <class Attempt>
void Monkey::insist(const std::string& complaint, Attempt attempt) {
    // Both limits must be used up before it throws. The tries give the app 240 * 0.25 = 60 seconds
    // of its own time, which may pass in a moment; `patience` gives other threads real time. The
    // first attempt comes before any frame, so a healthy screen costs no extra time.
    const auto end = std::chrono::steady_clock::now() + patience;
    for (int tries = 0; !attempt(); ++tries) {
        if (tries >= leastTries && std::chrono::steady_clock::now() >= end) {
            std::string message = "after event " + std::to_string(eventCount_) + " " + complaint;
            for (const std::string& text : driver_.texts()) message += ' ' + CommandLine::quote(text);
            throw std::runtime_error(message);
        }
        runFrame(secondsBetweenTries);
    }
}

void Monkey::expectSomethingToSee() {
    insist("the screen stays blank", showsTextOrControl);
}

void Monkey::expectAnswerToTouches() {
    insist("the screen takes no touches; it shows", [this] {
        // Repeated on each try, since a dialog may open in the frames between. A screen without
        // controls passes, as it has nothing to answer with.
        closeDialogs();
        return controlAreas().empty() || answersATouch();
    });
}

/// The clock stands still meanwhile, so that an animation, such as the spinner of an endless wait, is no answer.
bool Monkey::answersATouch() {
    // The result is dropped: this call only sets the state that the next one compares with, so
    // that earlier changes do not pass for an answer.
    pictureHasChanged();
    driver_.touch.down(someTarget());
    bool answered = pictureHasChanged();
    if (!answered && below(3) == 0) {
        driver_.touch.move(somePoint());
        driver_.touch.move(somePoint());
    }
    // An answer to the press is enough, and cancelling avoids setting off the control's action.
    // Otherwise the release itself may bring the answer.
    answered ? driver_.touch.cancel() : driver_.touch.up();
    answered = answered || pictureHasChanged();
    // Lets the app handle the touch without moving the clock, and backs out if the touch has
    // raised the question about quitting.
    runFrame(0);
    return answered;
}

// Time and chance

void Monkey::runFrame(double seconds) {
    Clock::advance(seconds);
    driver_.host().runFrame();
    while (asksToQuit(driver_.dialog())) driver_.back();
}

void Monkey::runSomeFrame() {
    runFrame(frameLengths[below(std::size(frameLengths))]);
}

void Monkey::closeDialogs() {
    while (driver_.dialog()) driver_.back();
}

float Monkey::fraction() {
    constexpr size_t steps = 10000;
    // Runs from 0 to 0.9999 and does not reach 1, which keeps `somePointIn` off the far edges.
    return static_cast<float>(below(steps)) / steps;
}

Vec2 Monkey::somePointIn(const Rect& area) {
    return area.origin + Vec2{fraction() * area.size.width, fraction() * area.size.height};
}

Vec2 Monkey::somePoint() {
    return somePointIn({Vec2::ZERO, driver_.windowSize()});
}

Vec2 Monkey::someTarget() {
    const auto& texts = shownTexts();
    if (const std::optional<ShownDialog> dialog = driver_.dialog(); dialog && below(4) > 0) {
        const std::string& button = dialog->buttons[below(dialog->buttons.size())];
        // Searched from the back, so that of several equal texts the one recorded last is hit. If
        // the label is not shown, the choice goes on as without a dialog.
        const auto label = std::ranges::find(texts.rbegin(), texts.rend(), button, &engine::VisibleText::text);
        if (label != texts.rend()) return label->bounds.center();
    }

    // 0 and 1 aim at a text, 2 and 3 at a control, 4 anywhere. Without texts the first two try the
    // controls, and without controls any point will do.
    const size_t aim = below(5);
    if (aim < 2 && !texts.empty()) return texts[below(texts.size())].bounds.center();
    const std::vector<Rect> controls = aim < 4 ? controlAreas() : std::vector<Rect>();
    return controls.empty() ? somePoint() : somePointIn(controls[below(controls.size())]);
}

}  // namespace drive
