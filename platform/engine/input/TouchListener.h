#pragma once

#include <functional>

#include "platform/engine/input/EventListener.h"
#include "platform/engine/input/Touch.h"

namespace engine {

/// Hears touches one by one, and follows those that it claims.
class TouchListener : public EventListener {
public:
    static TouchListener* create() { return autoreleased(new TouchListener); }

    /// Whether a claimed touch is kept from the listeners behind this one. Off at first.
    bool swallowsTouches() const { return swallowsTouches_; }
    void setSwallowsTouches(bool swallows) { swallowsTouches_ = swallows; }

    /// True claims the touch.
    std::function<bool(Touch*)> onTouchBegan;
    std::function<void(Touch*)> onTouchMoved;
    std::function<void(Touch*)> onTouchEnded;
    std::function<void(Touch*)> onTouchCancelled;

private:
    bool swallowsTouches_ = false;
};

}  // namespace engine
