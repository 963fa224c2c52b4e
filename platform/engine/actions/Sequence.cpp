/*
 * Turns the overall progress into a time and gives the current action what lies past its own
 * start. Actions that are over by then are finished and stopped in order, and the next one starts
 * when its turn comes.
 */
#include "platform/engine/actions/Sequence.h"

#include <algorithm>

namespace engine {

namespace {

float totalDuration(const std::vector<TimedAction*>& actions) {
    float total = 0;
    for (const TimedAction* action : actions) total += action->getDuration();
    return total;
}

}  // namespace

Sequence::Sequence(const std::vector<TimedAction*>& actions)
    : TimedAction(totalDuration(actions)), actions_(actions.begin(), actions.end()) {}

void Sequence::start(Node* target) {
    TimedAction::start(target);
    current_ = 0;
    currentStartTime_ = 0;
}

void Sequence::stop() {
    if (current_ < actions_.size()) actions_[current_]->stop();
    TimedAction::stop();
}

void Sequence::seek(float progress) {
    const float time = progress * getDuration();
    // An action may stop the whole sequence; that clears the target and ends the loop.
    while (getTarget() && current_ < actions_.size()) {
        TimedAction& action = *actions_[current_];
        if (!action.getTarget()) action.start(getTarget());

        const float share = (time - currentStartTime_) / action.getDuration();
        // With lengths 1 and 2, progress 0.5 is time 1.5: the first action ends and the second
        // gets 0.25. Progress 1 finishes all that remain, whatever the rounding.
        if (progress < 1 && action.getDuration() > 0 && share < 1) return action.seek(std::max(share, 0.0f));

        action.seek(1);
        action.stop();
        currentStartTime_ += action.getDuration();
        ++current_;
    }
}

}  // namespace engine
