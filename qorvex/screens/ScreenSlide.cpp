#include "qorvex/screens/ScreenSlide.h"

#include <utility>

#include "platform/engine/actions/CallFunction.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/app/Director.h"
#include "platform/engine/app/Scheduler.h"
#include "platform/engine/scene/Node.h"

namespace qorvex {

using namespace engine;

void ScreenSlide::start(Node* layer, TimedAction* movement, std::function<void()> endStep, Ref* held) {
    auto* action = Sequence::create({movement, CallFunction::create([this, held = RefPtr(held)] { finish(); })});
    cancel();
    layer_ = layer;
    action_ = action;
    endStep_ = std::move(endStep);
    layer->runAction(action);

    Director::getInstance()->getScheduler()->scheduleUpdate(this, [this](float) {
        if (action_.expired()) finish();
    });
}

void ScreenSlide::finish() {
    // The action may be all that keeps the owner alive.
    const RefPtr<Action> action = action_.lock();
    const auto endStep = endStep_;
    cancel();
    if (endStep) endStep();
}

void ScreenSlide::cancel() {
    const auto endStep = std::exchange(endStep_, nullptr);
    if (!endStep) return;

    Director::getInstance()->getScheduler()->unscheduleUpdate(this);
    const RefPtr<Node> layer = layer_.lock();
    const RefPtr<Action> action = action_.lock();
    if (layer && action) layer->stopAction(action);
}

}  // namespace qorvex
