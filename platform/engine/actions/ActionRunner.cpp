/*
 * Files each run twice: under its node, for finding and removing, and in one overall list that
 * sets the order of stepping. Both share the same `Run`, so a removal takes out the node's entry
 * and empties the action pointer, and the ordered entry stays as a husk until `update` sweeps it.
 * Callbacks can therefore add and remove actions in the middle of an update.
 */
#include "platform/engine/actions/ActionRunner.h"

#include <algorithm>

#include "platform/engine/base/Clock.h"
#include "platform/engine/scene/Node.h"

namespace engine {

void ActionRunner::add(Action* action, Node* target) {
    if (!action) return;
    // The new run takes hold of the action before the old run lets go, or a move between nodes
    // could destroy it.
    const auto run = std::make_shared<Run>(Run{action, target, Clock::monotonic()});
    remove(action, action->queuedOn_);
    runsByTarget_[target].push_back(run);
    order_.push_back(run);
    action->queuedOn_ = target;
}

void ActionRunner::remove(Action* action, const Node* target) {
    const auto found = runsByTarget_.find(target);
    if (found == runsByTarget_.end()) return;
    Runs& runs = found->second;
    const auto run = std::ranges::find_if(runs, [action](const auto& each) { return each->action == action; });
    if (run == runs.end()) return;

    // Released last: what a dying action has captured may come back here.
    const RefPtr<Action> held = std::move((*run)->action);
    runs.erase(run);
    if (runs.empty()) runsByTarget_.erase(found);
    action->stop();
}

void ActionRunner::removeAll(const Node* target) {
    const auto entry = runsByTarget_.extract(target);
    if (!entry) return;
    for (const auto& run : entry.mapped()) run->action->stop();
    for (const auto& run : entry.mapped()) run->action.reset();
}

size_t ActionRunner::count(const Node* target) const {
    const auto found = runsByTarget_.find(target);
    return found != runsByTarget_.end() ? found->second.size() : 0;
}

void ActionRunner::update(float seconds) {
    const double now = Clock::monotonic();
    // By index, because callbacks append; what they append waits for the next update.
    for (size_t index = 0, end = order_.size(); index < end; ++index) step(*order_[index], seconds, now);
    std::erase_if(order_, [](const auto& run) { return !run->action; });
}

void ActionRunner::step(Run& run, float seconds, double now) {
    if (!run.action || !run.target->isRunning()) return;
    // Both are held for the whole step, since a callback may drop the last other reference to
    // either.
    const RefPtr<Node> target(run.target);
    const RefPtr<Action> action = run.action;
    if (!std::exchange(run.hasBegun, true)) {
        action->start(target);
        // An action added 0.01 s before the end of a 0.05 s frame advances by 0.01 s.
        seconds = std::min(seconds, static_cast<float>(now - run.addedAt));
    }
    // An empty `run.action` means that a callback has removed the action or added it anew;
    // removing it here would then end the new run.
    if (action->advance(seconds) && run.action) remove(action, target);
}

}  // namespace engine
