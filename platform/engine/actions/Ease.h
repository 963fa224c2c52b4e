#pragma once

#include "platform/engine/actions/TimedAction.h"

namespace engine {

/// Runs another action at an uneven pace.
class Ease : public TimedAction {
public:
    /// Starts slowly: the progress is raised to the power of `rate`.
    static Ease* in(TimedAction* action, float rate) { return autoreleased(new Ease(action, rate)); }
    /// Ends slowly: the progress is raised to the power of 1 / `rate`.
    static Ease* out(TimedAction* action, float rate) { return autoreleased(new Ease(action, 1 / rate)); }

    void start(Node* target) override;
    void stop() override;
    void seek(float progress) override;

private:
    Ease(TimedAction* action, float exponent)
        : TimedAction(action->getDuration()), action_(action), exponent_(exponent) {}

    RefPtr<TimedAction> action_;
    float exponent_;
};

}  // namespace engine
