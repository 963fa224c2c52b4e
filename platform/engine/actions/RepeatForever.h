#pragma once

#include "platform/engine/actions/Action.h"
#include "platform/engine/actions/TimedAction.h"

namespace engine {

/// Starts an action again each time it ends, at most once in a frame.
class RepeatForever : public Action {
public:
    static RepeatForever* create(TimedAction* action) { return autoreleased(new RepeatForever(action)); }

    void start(Node* target) override;
    void stop() override;
    bool advance(float seconds) override;

private:
    explicit RepeatForever(TimedAction* action) : action_(action) {}

    RefPtr<TimedAction> action_;
    float timeInRound_ = 0;
};

}  // namespace engine
