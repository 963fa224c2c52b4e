#pragma once

#include <vector>

#include "platform/engine/actions/TimedAction.h"

namespace engine {

/// Runs actions side by side, and lasts as long as the longest.
class Spawn : public TimedAction {
public:
    static Spawn* create(const std::vector<TimedAction*>& actions) { return autoreleased(new Spawn(actions)); }

    void start(Node* target) override;
    void stop() override;
    void seek(float progress) override;

private:
    explicit Spawn(const std::vector<TimedAction*>& actions);

    std::vector<RefPtr<TimedAction>> actions_;
};

}  // namespace engine
