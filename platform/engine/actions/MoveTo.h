#pragma once

#include "platform/engine/actions/TimedAction.h"
#include "platform/engine/base/Geometry.h"

namespace engine {

/// Moves from wherever the node is when the action's turn comes. A move that begins later on the same node takes over:
/// this one then only lets its time pass.
class MoveTo : public TimedAction {
public:
    static MoveTo* create(float duration, Vec2 position) { return autoreleased(new MoveTo(duration, position)); }

    void start(Node* target) override;
    void seek(float progress) override;

private:
    MoveTo(float duration, Vec2 position) : TimedAction(duration), to_(position) {}

    Vec2 from_;
    Vec2 to_;
};

}  // namespace engine
