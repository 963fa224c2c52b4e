#pragma once

#include "platform/engine/actions/TimedAction.h"

namespace engine {

/// Lets time pass in a sequence.
class Delay : public TimedAction {
public:
    static Delay* create(float duration) { return autoreleased(new Delay(duration)); }

    void seek(float) override {}

private:
    explicit Delay(float duration) : TimedAction(duration) {}
};

}  // namespace engine
