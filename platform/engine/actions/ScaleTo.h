#pragma once

#include "platform/engine/actions/TimedAction.h"
#include "platform/engine/base/Geometry.h"

namespace engine {

/// Scales from whatever the node has when the action's turn comes.
class ScaleTo : public TimedAction {
public:
    static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(float duration, float x, float y) { return autoreleased(new ScaleTo(duration, {x, y})); }

    void start(Node* target) override;
    void seek(float progress) override;

private:
    ScaleTo(float duration, Vec2 scale) : TimedAction(duration), to_(scale) {}

    Vec2 from_;
    Vec2 to_;
};

}  // namespace engine
