#pragma once

#include <vector>

#include "platform/engine/actions/TimedAction.h"

namespace engine {

/// Runs actions one after another. A long frame skips none of them; once the sequence is stopped, no more follow.
class Sequence : public TimedAction {
public:
    static Sequence* create(const std::vector<TimedAction*>& actions) { return autoreleased(new Sequence(actions)); }

    void start(Node* target) override;
    void stop() override;
    void seek(float progress) override;

private:
    explicit Sequence(const std::vector<TimedAction*>& actions);

    std::vector<RefPtr<TimedAction>> actions_;
    size_t current_ = 0;
    float currentStartTime_ = 0;
};

}  // namespace engine
