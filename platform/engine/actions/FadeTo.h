#pragma once

#include <cstdint>

#include "platform/engine/actions/TimedAction.h"

namespace engine {

/// Fades from whatever opacity the node has when the action's turn comes.
class FadeTo : public TimedAction {
public:
    static FadeTo* create(float duration, uint8_t opacity) { return autoreleased(new FadeTo(duration, opacity)); }
    static FadeTo* fadeIn(float duration) { return create(duration, 255); }
    static FadeTo* fadeOut(float duration) { return create(duration, 0); }

    void start(Node* target) override;
    void seek(float progress) override;

private:
    FadeTo(float duration, uint8_t opacity) : TimedAction(duration), to_(opacity) {}

    uint8_t from_ = 0;
    uint8_t to_;
};

}  // namespace engine
