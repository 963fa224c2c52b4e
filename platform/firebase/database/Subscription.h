#pragma once

#include <optional>
#include <utility>

#include "platform/firebase/database/Query.h"

namespace firebase::database {

/// A listener on a query, with what it was last told.
class Subscription {
public:
    Subscription(Query query, ValueListener* listener) : query_(std::move(query)), valueListener_(listener) {}
    Subscription(Query query, ChildListener* listener) : query_(std::move(query)), childListener_(listener) {}

    /// Whether both have the same query and the same listener.
    bool matches(const Subscription& other) const;

    /// Tells the listener how the tree differs from the last one that it saw.
    void update(const TreeNode& root);
    void cancel(Error error, const char* message);

    /// The listener hears nothing more, even of an update that is under way.
    void end();
    bool hasEnded() const { return !valueListener_ && !childListener_; }

private:
    void reportChildren(const TreeNode& before, const TreeNode& after);

    Query query_;
    ValueListener* valueListener_ = nullptr;
    ChildListener* childListener_ = nullptr;
    std::optional<TreeNode> seen_;
};

}  // namespace firebase::database
