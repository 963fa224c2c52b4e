#pragma once

#include <cstdint>
#include <random>

#include "platform/engine/base/Geometry.h"

namespace drive {

class Driver;

/// A user who taps, drags, types, goes back and pauses at random. The same seed gives the same user.
class Monkey {
public:
    Monkey(Driver& driver, uint32_t seed) : driver_(driver), random_(seed) {}

    /// Ends early only when the app asks the host to exit.
    void play(long events);

private:
    void tapAnywhere();
    void tapSomeText();
    void drag();
    void type();
    void goBack();
    void pause();
    void visitBackground();

    size_t below(size_t bound) { return random_() % bound; }
    float fraction();
    engine::Vec2 somePoint();

    Driver& driver_;
    std::mt19937 random_;
};

}  // namespace drive
