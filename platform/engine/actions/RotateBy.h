/*
 * Declares a timed turn that is relative to the node's rotation at the start.
 */
#pragma once

#include "platform/engine/actions/TimedAction.h"

namespace engine {

/// Turns by an angle, in clockwise degrees.
class RotateBy : public TimedAction {
public:
    static RotateBy* create(float duration, float degrees) { return autoreleased(new RotateBy(duration, degrees)); }

    void start(Node* target) override;
    void seek(float progress) override;

private:
    RotateBy(float duration, float degrees) : TimedAction(duration), angle_(degrees) {}

    float from_ = 0;
    // Negative turns anticlockwise; it is not reduced to one circle.
    float angle_;
};

}  // namespace engine
