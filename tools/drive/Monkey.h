#pragma once

#include <chrono>
#include <cstdint>
#include <random>
#include <string>

#include "platform/engine/base/Geometry.h"

namespace drive {

class Driver;

/// A user who taps, drags, types, goes back and pauses at random, and who notices when the app has broken. The same
/// seed gives the same user, though replies from other threads may reach the app at other moments.
///
/// Its frames are few and uneven, as on a slow phone. That is cheap, and lets input arrive in the midst of animations.
class Monkey {
public:
    Monkey(Driver& driver, uint32_t seed) : driver_(driver), random_(seed) {}

    /// Throws `std::runtime_error` at a screen that stays blank or whose controls stop answering, and aborts at a hang.
    /// Blank means without a text or a control.
    /// It never agrees to quit, and leaves no dialog open. Ends early only when the app asks the host to exit.
    void play(long events);

    long eventCount() const { return eventCount_; }

    /// The real time that other threads get to revive a screen before it counts as blank or dead.
    std::chrono::seconds patience{15};

private:
    void act();
    void tap();
    void tapTwice();
    void hold();
    void drag();
    void interruptTouch();
    void type();
    void compose();
    void goBack();
    void pause();
    void visitBackground();
    /// For the next file chooser.
    void pickFile();

    void expectSomethingToSee();
    void expectAnswerToTouches();
    bool answersATouch();
    /// Lets time pass between tries, and throws the complaint when none has succeeded in the end.
    template <class Attempt>
    void insist(const std::string& complaint, Attempt attempt);

    void runFrame(double seconds);
    void runSomeFrame();
    void closeDialogs();

    size_t below(size_t bound) { return random_() % bound; }
    float fraction();
    engine::Vec2 somePointIn(const engine::Rect& area);
    engine::Vec2 somePoint();
    /// Mostly on a text or a control.
    engine::Vec2 someTarget();

    Driver& driver_;
    std::mt19937 random_;
    long eventCount_ = 0;
};

}  // namespace drive
