/*
 * Gives all its actions the same moment, scaled to the length of each. One that is through is
 * stopped and so loses its target, which marks it as done for later seeks.
 */
#include "platform/engine/actions/Spawn.h"

#include <algorithm>

namespace engine {

namespace {

float longestDuration(const std::vector<TimedAction*>& actions) {
    float longest = 0;
    for (const TimedAction* action : actions) longest = std::max(longest, action->getDuration());
    return longest;
}

}  // namespace

Spawn::Spawn(const std::vector<TimedAction*>& actions)
    : TimedAction(longestDuration(actions)), actions_(actions.begin(), actions.end()) {}

void Spawn::start(Node* target) {
    TimedAction::start(target);
    for (TimedAction* action : actions_) action->start(target);
}

void Spawn::stop() {
    for (TimedAction* action : actions_) action->stop();
    TimedAction::stop();
}

void Spawn::seek(float progress) {
    const float time = progress * getDuration();
    for (TimedAction* action : actions_) {
        // This also passes over the rest once an action has stopped the whole group.
        if (!action->getTarget()) continue;
        // With lengths 1 and 4, progress 0.5 is time 2, which gives shares of 1 and 0.5. A length
        // of 0 is never divided by.
        const float share = time < action->getDuration() ? time / action->getDuration() : 1;
        action->seek(share);
        if (share == 1) action->stop();
    }
}

}  // namespace engine
