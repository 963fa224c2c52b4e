#include "platform/engine/actions/Ease.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Ease::start(Node* target) {
    TimedAction::start(target);
    action_->start(target);
}

void Ease::stop() {
    action_->stop();
    TimedAction::stop();
}

void Ease::seek(float progress) {
    // A progress just short of 1 must not be rounded up, or the action would end twice.
    action_->seek(progress < 1 ? std::min(std::pow(progress, exponent_), std::nextafter(1.0f, 0.0f)) : 1);
}

}  // namespace engine
