#include "tools/drive/Monkey.h"

#include <string_view>

#include "platform/desktop/Host.h"
#include "tools/drive/Driver.h"

namespace drive {
namespace {

constexpr std::string_view words[] = {
    "a",  "Kim",         "0",         "7",
    "-1", "99999999999", " ",         "사다리",
    "😀",  "%s%n",        "<b>&\"'\\", "../x",
    "\b", "\b\b\b\b",    "\n",        "a name that is much too long for the place where it has to be shown"};
constexpr float longestDragSeconds = 0.4f;
constexpr float longestPauseSeconds = 1;

}  // namespace

void Monkey::play(long events) {
    constexpr struct {
        size_t percent;
        void (Monkey::*act)();
    } habits[] = {{32, &Monkey::tapAnywhere},   {30, &Monkey::tapSomeText}, {15, &Monkey::drag},
                  {10, &Monkey::type},          {4, &Monkey::goBack},       {8, &Monkey::pause},
                  {1, &Monkey::visitBackground}};

    for (long event = 0; event < events && !driver_.host().wantsExit(); ++event) {
        size_t draw = below(100);
        const auto* habit = habits;
        for (; draw >= habit->percent; ++habit) draw -= habit->percent;
        (this->*habit->act)();
    }
}

void Monkey::tapAnywhere() {
    driver_.touch.tap(somePoint());
}

void Monkey::tapSomeText() {
    const std::vector<VisibleText> texts = driver_.visibleTexts();
    driver_.touch.tap(texts.empty() ? somePoint() : texts[below(texts.size())].center);
}

void Monkey::drag() {
    const engine::Vec2 from = somePoint();
    const engine::Vec2 to = somePoint();
    driver_.touch.drag(from, to, fraction() * longestDragSeconds);
}

void Monkey::type() {
    driver_.type(words[below(std::size(words))]);
}

void Monkey::goBack() {
    const bool hadDialog = driver_.dialog().has_value();
    driver_.back();
    // A dialog that Back raises asks whether to exit, and a yes would end the run.
    driver_.runFrames();
    if (!hadDialog && driver_.dialog()) driver_.back();
}

void Monkey::pause() {
    driver_.advance(fraction() * longestPauseSeconds);
}

void Monkey::visitBackground() {
    driver_.enterBackground();
    pause();
    driver_.enterForeground();
}

float Monkey::fraction() {
    constexpr size_t steps = 10000;
    return static_cast<float>(below(steps)) / steps;
}

engine::Vec2 Monkey::somePoint() {
    const engine::Size size = driver_.windowSize();
    return {fraction() * size.width, fraction() * size.height};
}

}  // namespace drive
