#pragma once

#include <functional>

#include "platform/engine/input/EventListener.h"
#include "platform/engine/input/Touch.h"

namespace engine {

/// Hears the touches of an event all at once: after every one-by-one listener, and without those that were swallowed.
class TouchSetListener : public EventListener {
public:
    static TouchSetListener* create() { return autoreleased(new TouchSetListener); }

    std::function<void(const Touches&)> onTouchesBegan;
    std::function<void(const Touches&)> onTouchesMoved;
    std::function<void(const Touches&)> onTouchesEnded;
    std::function<void(const Touches&)> onTouchesCancelled;
};

}  // namespace engine
