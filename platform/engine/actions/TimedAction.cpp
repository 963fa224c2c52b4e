#include "platform/engine/actions/TimedAction.h"

namespace engine {
namespace {

// Frame times are rounded, so their sum can fall just short of a duration that is a whole number of frames.
constexpr double tolerance = 1e-5;

}  // namespace

void TimedAction::start(Node* target) {
    Action::start(target);
    elapsed_ = 0;
}

bool TimedAction::advance(float seconds) {
    elapsed_ += seconds;
    const bool isOver = elapsed_ + tolerance >= duration_;
    seek(isOver ? 1 : static_cast<float>(elapsed_ / duration_));
    return isOver;
}

}  // namespace engine
