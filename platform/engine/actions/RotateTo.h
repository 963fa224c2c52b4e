#pragma once

#include "platform/engine/actions/TimedAction.h"

namespace engine {

/// Turns the shorter way round to an angle, in clockwise degrees.
class RotateTo : public TimedAction {
public:
    static RotateTo* create(float duration, float degrees) { return autoreleased(new RotateTo(duration, degrees)); }

    void start(Node* target) override;
    void seek(float progress) override;

private:
    RotateTo(float duration, float degrees) : TimedAction(duration), to_(degrees) {}

    float from_ = 0;
    float to_;
};

}  // namespace engine
