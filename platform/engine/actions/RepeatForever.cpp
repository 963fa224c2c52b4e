/*
 * Plays a timed action round after round, carrying leftover time into the next.
 */
#include "platform/engine/actions/RepeatForever.h"

#include <cmath>

namespace engine {

void RepeatForever::start(Node* target) {
    Action::start(target);
    action_->start(target);
    timeInRound_ = 0;
}

void RepeatForever::stop() {
    action_->stop();
    Action::stop();
}

bool RepeatForever::advance(float seconds) {
    timeInRound_ += seconds;
    // Without a target, the round's last step has stopped this action, and it must not start
    // again.
    if (!action_->advance(seconds) || !getTarget()) return false;

    const float duration = action_->getDuration();
    // With rounds of 0.5 s, 0.6 s leaves 0.1 s for the new round. A length of 0 never reaches the
    // division.
    timeInRound_ = duration > 0 && timeInRound_ > duration ? std::fmod(timeInRound_, duration) : 0;
    action_->stop();
    action_->start(getTarget());
    if (timeInRound_ > 0) action_->advance(timeInRound_);
    return false;
}

}  // namespace engine
