#pragma once

#include "platform/engine/base/Geometry.h"

namespace drive {

class Driver;

/// Real touches, by the way that the mouse takes. Points are the engine's: the origin is at the bottom left.
class Finger {
public:
    explicit Finger(Driver& driver) : driver_(driver) {}

    /// These four send one event each, and run no frame.
    void down(engine::Vec2 point);
    void move(engine::Vec2 point);
    void up();
    void cancel();

    /// Down, a frame, up, a frame.
    void tap(engine::Vec2 point);

    /// Down, one move in each frame at an even speed, up, a frame.
    void drag(engine::Vec2 from, engine::Vec2 to, double seconds = 0.25);

private:
    Driver& driver_;
    engine::Vec2 point_;
};

}  // namespace drive
