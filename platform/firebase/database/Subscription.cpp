/*
 * Compares what a query selects now with what its listener last saw, and reports the difference.
 * `update` remembers the new selection and then calls the value listener, or lets `reportChildren`
 * split the change into events for single children. A null listener marks the end of a
 * subscription, whether it was cancelled or removed.
 */
#include "platform/firebase/database/Subscription.h"

#include <algorithm>

namespace firebase::database {
namespace {

// `key` must be among `keys`. The caller asks only about children that were there before.
std::string keyBefore(const std::vector<std::string>& keys, const std::string& key) {
    const auto found = std::ranges::find(keys, key);
    return found == keys.begin() ? "" : *(found - 1);
}

}  // namespace

bool Subscription::matches(const Subscription& other) const {
    return query_ == other.query_ && valueListener_ == other.valueListener_ && childListener_ == other.childListener_;
}

void Subscription::update(const TreeNode& root) {
    if (!query_.is_valid()) return cancel(Error::InvalidPath, "the path is not valid");

    const TreeNode selection = query_.select(root);
    // `seen_` is unset before the first update, so even an empty selection is reported to a value
    // listener once. Priorities are compared too, so a new priority alone counts as a difference.
    if (seen_ == selection) return;
    const auto before = std::exchange(seen_, selection);

    if (valueListener_) valueListener_->OnValueChanged({query_.key(), selection});
    // The first time, the empty node stands for the past, and every child is reported as added.
    if (childListener_) reportChildren(before.value_or(TreeNode()), selection);
}

void Subscription::cancel(Error error, const char* message) {
    // The pointer is cleared before the call, so the subscription has already ended if the
    // listener removes itself in it.
    if (auto* listener = std::exchange(valueListener_, nullptr)) listener->OnCancelled(error, message);
    if (auto* listener = std::exchange(childListener_, nullptr)) listener->OnCancelled(error, message);
}

void Subscription::end() {
    valueListener_ = nullptr;
    childListener_ = nullptr;
}

// Any call may remove the listener, so each looks again whether it is still there.
void Subscription::reportChildren(const TreeNode& before, const TreeNode& after) {
    const auto oldKeys = query_.orderedKeys(before);
    const auto newKeys = query_.orderedKeys(after);

    for (const auto& key : oldKeys) {
        if (childListener_ && !after.children.contains(key)) childListener_->OnChildRemoved({key, before.at({key})});
    }

    std::string previousKey;
    for (const auto& key : newKeys) {
        const TreeNode& old = before.at({key});
        const TreeNode& child = after.at({key});
        if (!old.exists()) {
            if (childListener_) childListener_->OnChildAdded({key, child}, previousKey.c_str());
        } else if (old != child) {
            // Only a child whose own node differs gets here. If a new priority for `c` turns a, b,
            // c into c, a, b, then `c` has moved, as `b` no longer comes before it. `a` now
            // follows `c`, but is not reported.
            const bool hasMoved = keyBefore(oldKeys, key) != previousKey;
            const bool hasChanged = old.value() != child.value();
            if (childListener_ && hasMoved) childListener_->OnChildMoved({key, child}, previousKey.c_str());
            if (childListener_ && hasChanged) childListener_->OnChildChanged({key, child}, previousKey.c_str());
        }
        // Set for unreported children as well, so that the next event names its true neighbour.
        previousKey = key;
    }
}

}  // namespace firebase::database
