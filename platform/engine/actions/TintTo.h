#pragma once

#include "platform/engine/actions/TimedAction.h"
#include "platform/engine/base/Color.h"

namespace engine {

/// Tints from whatever colour the node has when the action's turn comes. The opacity is left alone.
class TintTo : public TimedAction {
public:
    static TintTo* create(float duration, Color color) { return autoreleased(new TintTo(duration, color)); }

    void start(Node* target) override;
    void seek(float progress) override;

private:
    TintTo(float duration, Color color) : TimedAction(duration), to_(color) {}

    Color from_;
    Color to_;
};

}  // namespace engine
