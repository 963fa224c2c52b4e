#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/actions/Action.h"

namespace engine {

/// Steps the running actions in the order they were started. It retains the actions and not their nodes, which take
/// theirs away as they die; an action waits while its node is off scene.
class ActionRunner {
public:
    /// An action that is already running is taken from where it ran.
    void add(Action* action, Node* target);
    /// Does nothing unless the action runs on that target.
    void remove(Action* action, const Node* target);
    void removeAll(const Node* target);
    size_t count(const Node* target) const;

    /// An action starts with its first step, which is never in the update that added it, and gets none of the time
    /// that passed before it was added.
    void update(float seconds);

private:
    struct Run {
        RefPtr<Action> action;  // null once the run is over
        Node* target;
        double addedAt;
        bool hasBegun = false;
    };
    using Runs = std::vector<std::shared_ptr<Run>>;

    void step(Run& run, float seconds, double now);

    std::unordered_map<const Node*, Runs> runsByTarget_;
    Runs order_;
};

}  // namespace engine
