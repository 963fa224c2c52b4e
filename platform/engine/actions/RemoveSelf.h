#pragma once

#include "platform/engine/actions/TimedAction.h"

namespace engine {

/// Takes the target from its parent with clean-up, which stops all its actions: in a sequence it comes last.
class RemoveSelf : public TimedAction {
public:
    static RemoveSelf* create() { return autoreleased(new RemoveSelf); }

    void seek(float progress) override;

private:
    RemoveSelf() : TimedAction(0) {}
};

}  // namespace engine
