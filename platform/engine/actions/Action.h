#pragma once

#include "platform/engine/base/RefPtr.h"

namespace engine {

class Node;

/// Something that happens to a node over time. An action runs on one node at a time, and starts afresh each time it is
/// run. Every `create` gives an autoreleased action.
class Action : public Ref {
public:
    /// Null unless the action is under way.
    Node* getTarget() const { return target_; }

    virtual void start(Node* target) { target_ = target; }
    virtual void stop() { target_ = nullptr; }

    /// Answers whether the action has come to its end.
    virtual bool advance(float seconds) = 0;

private:
    friend class ActionRunner;

    Node* target_ = nullptr;
    const Node* queuedOn_ = nullptr;  // the node that it was last given to; only ever compared
};

}  // namespace engine
