/*
 * Turns the engine's points into touches of the host, keeping the last point so that lifting or
 * cancelling happens where the finger was.
 */
#include "tools/drive/Finger.h"

#include <algorithm>
#include <cmath>

#include "platform/desktop/Host.h"
#include "platform/engine/app/Director.h"
#include "tools/drive/Driver.h"

namespace drive {

using namespace engine;

namespace {

void send(Driver& driver, TouchPhase phase, Vec2 point) {
    driver.host().touch(phase, Director::getInstance()->convertToView(point));
}

}  // namespace

void Finger::down(Vec2 point) {
    send(driver_, TouchPhase::Began, point_ = point);
}

void Finger::move(Vec2 point) {
    send(driver_, TouchPhase::Moved, point_ = point);
}

void Finger::up() {
    send(driver_, TouchPhase::Ended, point_);
}

void Finger::cancel() {
    send(driver_, TouchPhase::Cancelled, point_);
}

void Finger::tap(Vec2 point) {
    down(point);
    // Lets a frame see the finger down before it lifts.
    driver_.runFrames();
    up();
    driver_.runFrames();
}

void Finger::drag(Vec2 from, Vec2 to, double seconds) {
    // A quarter of a second makes 15 steps. At least one is taken, so that a drag of no duration
    // still moves.
    const long steps = std::max(1L, std::lround(seconds / Driver::frameSeconds));
    down(from);
    for (long stepsLeft = steps - 1; stepsLeft >= 0; --stepsLeft) {
        driver_.runFrames();
        // With 15 steps the first move leaves 14/15 of the way, and the last leaves none, so it
        // lands exactly on `to`.
        move(to + (from - to) * static_cast<float>(stepsLeft) / static_cast<float>(steps));
    }
    up();
    driver_.runFrames();
}

}  // namespace drive
